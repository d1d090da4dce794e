// SPDX-License-Identifier: MIT
#include "tools/LineTable.h"

#include "tools/ElidingHeaderView.h"

#include <QFontDatabase>

namespace qm::tools {

QTableView* CreateLineTable(QAbstractItemModel& model, QWidget* parent)
{
    auto* table = new QTableView(parent);
    // Made before the table's font is set, so that the heads keep the headers' font, not the
    // fixed one.
    auto* header = new ElidingHeaderView(Qt::Horizontal, table);
    header->setHighlightSections(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setHorizontalHeader(header);
    table->setModel(&model);
    table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setShowGrid(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 2);
    return table;
}

} // namespace qm::tools
