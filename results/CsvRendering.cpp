// SPDX-License-Identifier: MIT
#include "results/CsvRendering.h"

#include "results/Rendering.h"
#include "results/Utf8Output.h"

namespace qm::results {

namespace {

// The characters a spreadsheet takes as the start of a formula, or passes over before one.
bool StartsAFormula(QStringView cell)
{
    return !cell.isEmpty() && QStringView(u"=+-@\t\r").contains(cell.front());
}

void WriteField(Utf8Output& text, QStringView cell, CsvCells cells)
{
    const bool guarded = cells == CsvCells::Guarded && StartsAFormula(cell);
    const bool needsQuotes = cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\r') || cell.contains(u'\n');
    if (needsQuotes)
        text.Ascii("\"");
    if (guarded)
        text.Ascii("'");
    if (!needsQuotes) {
        text.Text(cell);
        return;
    }
    // Each quote doubled.
    for (qsizetype quote = cell.indexOf(u'"'); quote >= 0; quote = cell.indexOf(u'"')) {
        text.Text(cell.first(quote + 1));
        text.Ascii("\"");
        cell = cell.sliced(quote + 1);
    }
    text.Text(cell);
    text.Ascii("\"");
}

template <typename CellOf> void WriteLine(Utf8Output& text, CellOf cellOf, CsvCells cells)
{
    for (std::size_t column = 0; column < ColumnCount; ++column) {
        if (column > 0)
            text.Ascii(",");
        WriteField(text, cellOf(column), cells);
    }
    text.Ascii("\r\n");
}

} // namespace

void WriteCsv(RowSource& rows, CsvCells cells, QIODevice& output)
{
    Utf8Output text(output);
    WriteLine(
        text, [](std::size_t column) { return QString::fromUtf8(ColumnHeaderTexts[column]); }, cells);
    for (std::size_t row = 0; row < rows.Count(); ++row)
        WriteLine(
            text, [&](std::size_t column) { return rows.Cell(row, column); }, cells);
}

QByteArray RenderCsv(const std::vector<RowTexts>& rows, CsvCells cells)
{
    ListedRows listed(rows);
    return Rendered([&](QIODevice& output) { WriteCsv(listed, cells, output); });
}

} // namespace qm::results
