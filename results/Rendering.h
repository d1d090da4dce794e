// SPDX-License-Identifier: MIT
// The three text forms in which selected results leave the program: tab-delimited, formatted
// (space-aligned columns) and XML, each as UTF-8 bytes with CR LF line ends, written to a device
// row by row as they are made.
#pragma once

#include "results/ListedRows.h"
#include "results/ReportDescription.h"
#include "results/ResultColumns.h"
#include "results/RowSource.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qm::results {

// What write puts on a device, in memory: for the clipboard and for the tests.
QByteArray Rendered(const std::function<void(QIODevice&)>& write);

// The selected rows, top to bottom. Tab-delimited: every cell followed by a TAB, every line by
// CR LF, trailing white space cut from the end of the whole text. Formatted: every cell padded
// with spaces to its column's text width plus 3 display columns, every line ended by CR LF.
// The widths are those of all rows of the list, not only the selected ones. Empty when no row
// is selected.
void WriteText(RowSource& selectedRows,
               const std::array<std::uint16_t, ColumnCount>& textWidths,
               bool tabDelimited,
               QIODevice& output);
QByteArray RenderText(const std::vector<RowTexts>& selectedRows,
                      const std::array<std::uint16_t, ColumnCount>& textWidths,
                      bool tabDelimited);

// The lines that head the tab-delimited and formatted forms where the window copies or saves
// them: the query summary, the project and the database the rows were found with, each after its
// name (a TAB between them in the tab-delimited form), then an empty line.
QByteArray RenderHeading(const ReportDescription& description, bool tabDelimited);

// The selected rows as RESULTS with the query summary and one RESULT per row (name, path,
// version, user, date and comment; not the label). "&", "<" and ">" become entities, and the
// characters XML forbids (C0 controls other than TAB, LF and CR) become U+FFFD, so that any
// comment gives a well-formed document. Empty when no row is selected.
void WriteXml(RowSource& selectedRows, const QString& querySummary, QIODevice& output);
QByteArray RenderXml(const std::vector<RowTexts>& selectedRows, const QString& querySummary);

} // namespace qm::results
