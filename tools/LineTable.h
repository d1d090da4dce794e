// SPDX-License-Identifier: MIT
// LineTable: the table of a file's lines that the built-in viewers show: read-only, in the fixed
// font, one whole row selected at a time, lines neither wrapped nor gridded, rows as high as the
// font. Its heads, in the headers' own font, are left-aligned, shortened to their sections and
// mark the selection's columns.
#pragma once

#include <QTableView>

class QAbstractItemModel;

namespace qm::tools {

// The table over the model, with an ElidingHeaderView as its horizontal header.
QTableView* CreateLineTable(QAbstractItemModel& model, QWidget* parent);

} // namespace qm::tools
