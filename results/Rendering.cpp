#include "results/Rendering.h"

#include "common/Text.h"
#include "results/DisplayWidth.h"
#include "results/MarkupEscape.h"

#include <QDir>

namespace qm::results {

namespace {

const QString LineEnd = QStringLiteral("\r\n");

QByteArray RenderTabDelimited(const std::vector<RowTexts>& rows)
{
    // Sized once: a report of a million rows is a text of a hundred million characters.
    qsizetype size = 0;
    for (const RowTexts& row : rows) {
        for (const QString& cell : row)
            size += cell.size() + 1;
        size += LineEnd.size();
    }
    QString text;
    text.reserve(size);
    for (const RowTexts& row : rows) {
        for (const QString& cell : row) {
            text += cell;
            text += u'\t';
        }
        text += LineEnd;
    }
    return TrimEnd(std::move(text)).toUtf8();
}

QByteArray RenderFormatted(const std::vector<RowTexts>& rows, const std::array<std::uint16_t, ColumnCount>& textWidths)
{
    qsizetype lineWidth = LineEnd.size();
    for (std::uint16_t width : textWidths)
        lineWidth += width + 3;
    QString text;
    text.reserve(static_cast<qsizetype>(rows.size()) * lineWidth);
    for (const RowTexts& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            const QString& cell = row[column];
            text += cell;
            qsizetype padding = textWidths[column] + 3 - DisplayWidth(cell);
            if (padding > 0)
                text += QString(padding, u' ');
        }
        text += LineEnd;
    }
    return text.toUtf8();
}

} // namespace

QByteArray RenderText(const std::vector<RowTexts>& selectedRows,
                      const std::array<std::uint16_t, ColumnCount>& textWidths,
                      bool tabDelimited)
{
    if (selectedRows.empty())
        return {};
    return tabDelimited ? RenderTabDelimited(selectedRows) : RenderFormatted(selectedRows, textWidths);
}

QByteArray RenderHeading(const ReportDescription& description, bool tabDelimited)
{
    const QString lines[][2] = {{QStringLiteral("Query:"), description.Summary},
                                {QStringLiteral("Project:"), description.ProjectPath},
                                {QStringLiteral("Database:"), QDir::toNativeSeparators(description.DatabasePath)}};
    QString heading;
    for (const auto& [name, value] : lines) {
        heading += tabDelimited ? name + u'\t' : name.leftJustified(10);
        heading += value + LineEnd;
    }
    return (heading + LineEnd).toUtf8();
}

QByteArray RenderXml(const std::vector<RowTexts>& selectedRows, const QString& querySummary)
{
    if (selectedRows.empty())
        return {};
    struct Field
    {
        QString tag;
        std::size_t column;
    };
    // The label column and the image column are not written.
    const Field fields[] = {{QStringLiteral("FILE"), 1},
                            {QStringLiteral("PATH"), 2},
                            {QStringLiteral("VERSION"), 3},
                            {QStringLiteral("USER"), 5},
                            {QStringLiteral("DATE"), 6},
                            {QStringLiteral("COMMENT"), 7}};
    QString xml = QStringLiteral("<RESULTS>") + LineEnd;
    xml +=
        QStringLiteral("\t<QUERY>") + EscapeForMarkup(querySummary, Markup::Xml) + QStringLiteral("</QUERY>") + LineEnd;
    for (const RowTexts& row : selectedRows) {
        xml += QStringLiteral("\t<RESULT>") + LineEnd;
        for (const Field& field : fields)
            xml += QStringLiteral("\t\t<") + field.tag + u'>' + EscapeForMarkup(row[field.column], Markup::Xml) +
                   QStringLiteral("</") + field.tag + u'>' + LineEnd;
        xml += QStringLiteral("\t</RESULT>") + LineEnd;
    }
    xml += QStringLiteral("</RESULTS>") + LineEnd;
    return xml.toUtf8();
}

} // namespace qm::results
