#include "results/CsvRendering.h"

namespace qm::results {

namespace {

// The characters a spreadsheet takes as the start of a formula, or passes over before one.
bool StartsAFormula(const QString& cell)
{
    return !cell.isEmpty() && QStringView(u"=+-@\t\r").contains(cell.front());
}

QString CsvField(QString cell, CsvCells cells)
{
    if (cells == CsvCells::Guarded && StartsAFormula(cell))
        cell.prepend(u'\'');
    const bool needsQuotes = cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\r') || cell.contains(u'\n');
    if (!needsQuotes)
        return cell;
    cell.replace(u'"', QStringLiteral("\"\""));
    return u'"' + cell + u'"';
}

void AppendLine(QString& text, const RowTexts& row, CsvCells cells)
{
    for (std::size_t column = 0; column < row.size(); ++column) {
        if (column > 0)
            text += u',';
        text += CsvField(row[column], cells);
    }
    text += QStringLiteral("\r\n");
}

} // namespace

QByteArray RenderCsv(const std::vector<RowTexts>& rows, CsvCells cells)
{
    QString text;
    RowTexts header;
    for (std::size_t column = 0; column < header.size(); ++column)
        header[column] = QString::fromUtf8(ColumnHeaderTexts[column]);
    AppendLine(text, header, cells);
    for (const RowTexts& row : rows)
        AppendLine(text, row, cells);
    return text.toUtf8();
}

} // namespace qm::results
