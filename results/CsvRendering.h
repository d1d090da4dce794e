// Rows as comma-separated values (RFC 4180): a header row with the eight column names, then one
// line per row; a field is quoted when it holds a comma, a quote or a line break, and its
// quotes are doubled. UTF-8 without a byte order mark, CR LF line ends.
#pragma once

#include "results/ResultColumns.h"

#include <QByteArray>

#include <vector>

namespace qm::results {

// The cells are those of the tab-delimited form, column 0 (the image) included, so that both
// forms read back to the same table. Only the header row when no row is given.
QByteArray RenderCsv(const std::vector<RowTexts>& rows);

} // namespace qm::results
