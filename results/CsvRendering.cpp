/*
 * Turns rows of cells into CSV text: RenderCsv feeds the header and then each row to AppendLine,
 * which joins the cells after CsvField has quoted those that need it.
 */
#include "results/CsvRendering.h"

namespace qm::results {

namespace {

QString CsvField(const QString& cell)
{
    const bool needsQuotes = cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\r') || cell.contains(u'\n');
    if (!needsQuotes)
        return cell;
    QString quoted = cell;
    // Inner quotes are doubled before the outer pair is added: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void AppendLine(QString& text, const RowTexts& cells)
{
    for (std::size_t column = 0; column < cells.size(); ++column) {
        if (column > 0)
            text += u',';
        text += CsvField(cells[column]);
    }
    text += QStringLiteral("\r\n");
}

} // namespace

QByteArray RenderCsv(const std::vector<RowTexts>& rows)
{
    QString text;
    RowTexts header;
    for (std::size_t column = 0; column < header.size(); ++column)
        header[column] = QString::fromUtf8(ColumnHeaderTexts[column]);
    // The header obeys the same quoting as the rows.
    AppendLine(text, header);
    for (const RowTexts& row : rows)
        AppendLine(text, row);
    return text.toUtf8();
}

} // namespace qm::results
