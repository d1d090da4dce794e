// SPDX-License-Identifier: MIT
// The header of the results list: draws the sort arrow of the sort column at the right of its
// text, or right-justified in a header without text.
#pragma once

#include <QHeaderView>
#include <QPixmap>

#include <array>

namespace qm::results {

class ResultsHeader : public QHeaderView
{
public:
    explicit ResultsHeader(QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    std::array<QPixmap, 2> m_Arrows;
};

} // namespace qm::results
