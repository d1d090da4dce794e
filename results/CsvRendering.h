// SPDX-License-Identifier: MIT
// Rows as comma-separated values (RFC 4180): a header row with the eight column names, then one
// line per row; a field is quoted when it holds a comma, a quote or a line break, and its
// quotes are doubled. UTF-8 without a byte order mark, CR LF line ends.
#pragma once

#include "results/ListedRows.h"
#include "results/ResultColumns.h"
#include "results/RowSource.h"

#include <QByteArray>
#include <QIODevice>

#include <vector>

namespace qm::results {

// How a cell that a spreadsheet would run as a formula is written.
enum class CsvCells
{
    // A cell that begins with "=", "+", "-", "@", a tab or a carriage return gets a leading
    // apostrophe, so that a check-in comment typed as a formula opens as text.
    Guarded,
    // Every cell as it is, for scripts that read the file back.
    Raw
};

// The cells are those of the tab-delimited form, column 0 (the image) included, so that both
// forms read back to the same table. Only the header row when no row is given.
void WriteCsv(RowSource& rows, CsvCells cells, QIODevice& output);
QByteArray RenderCsv(const std::vector<RowTexts>& rows, CsvCells cells = CsvCells::Guarded);

} // namespace qm::results
