// SPDX-License-Identifier: MIT
// ElidingHeaderView: a header that shortens each section's text to the section's width itself,
// with its text elide mode. Qt 6's styles draw a head's label from a copy of the option that
// drops the elide mode, so a long text is only cut off at the section's edge.
#pragma once

#include <QHeaderView>

namespace qm::tools {

class ElidingHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit ElidingHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

} // namespace qm::tools
