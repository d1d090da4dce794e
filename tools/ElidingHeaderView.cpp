// SPDX-License-Identifier: MIT
#include "tools/ElidingHeaderView.h"

#include <QStyleOptionHeader>

namespace qm::tools {

ElidingHeaderView::ElidingHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

void ElidingHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (textElideMode() == Qt::ElideNone)
        return;
    // The label's room inside the section, which the option does not hold yet.
    QStyleOptionHeader section = *option;
    section.rect = orientation() == Qt::Horizontal ? QRect(0, 0, sectionSize(logicalIndex), height())
                                                   : QRect(0, 0, width(), sectionSize(logicalIndex));
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this).width();
    // A head of a section that holds the selection is drawn in bold.
    QFont font = this->font();
    font.setBold(font.bold() || option->state.testFlag(QStyle::State_On));
    option->text = QFontMetrics(font).elidedText(option->text, textElideMode(), room);
}

} // namespace qm::tools
