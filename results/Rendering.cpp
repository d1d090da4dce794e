// SPDX-License-Identifier: MIT
#include "results/Rendering.h"

#include "results/DisplayWidth.h"
#include "results/MarkupEscape.h"
#include "results/Utf8Output.h"

#include <QBuffer>
#include <QDir>

namespace qm::results {

namespace {

const QString LineEnd = QStringLiteral("\r\n");
// The bytes of LineEnd for Utf8Output::Ascii, while the heading is built as a QString; the two
// must stay equal.
constexpr std::string_view LineEndBytes = "\r\n";

void WriteTabDelimited(RowSource& rows, QIODevice& output)
{
    // Trailing white space is cut from the end of the whole text, not of each line.
    Utf8Output text(output, Utf8Output::Ends::Trimmed);
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        for (std::size_t column = 0; column < ColumnCount; ++column) {
            text.Text(rows.Cell(row, column));
            // Empty cells get their TAB too, so that a column keeps its place in every line.
            text.Ascii("\t");
        }
        text.Ascii(LineEndBytes);
    }
}

void WriteFormatted(RowSource& rows, const std::array<std::uint16_t, ColumnCount>& textWidths, QIODevice& output)
{
    Utf8Output text(output);
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        for (std::size_t column = 0; column < ColumnCount; ++column) {
            const QStringView cell = rows.Cell(row, column);
            text.Text(cell);
            // In a column of text width 12, a cell 5 display columns wide gets 12 + 3 - 5 = 10
            // spaces, and one of width 12 gets 3. A width smaller than a cell of its column would
            // put the columns out of line.
            text.Spaces(textWidths[column] + 3 - DisplayWidth(cell));
        }
        text.Ascii(LineEndBytes);
    }
}

} // namespace

// The device is already open when write gets it and closes as soon as write returns, so write must
// not keep it for later.
QByteArray Rendered(const std::function<void(QIODevice&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    buffer.close();
    return bytes;
}

void WriteText(RowSource& selectedRows,
               const std::array<std::uint16_t, ColumnCount>& textWidths,
               bool tabDelimited,
               QIODevice& output)
{
    if (selectedRows.Count() == 0)
        return;
    if (tabDelimited)
        WriteTabDelimited(selectedRows, output);
    else
        WriteFormatted(selectedRows, textWidths, output);
}

QByteArray RenderText(const std::vector<RowTexts>& selectedRows,
                      const std::array<std::uint16_t, ColumnCount>& textWidths,
                      bool tabDelimited)
{
    // ListedRows keeps only a reference to the vector, which is enough here because the rendering
    // ends before this call returns.
    ListedRows rows(selectedRows);
    return Rendered([&](QIODevice& output) { WriteText(rows, textWidths, tabDelimited, output); });
}

QByteArray RenderHeading(const ReportDescription& description, bool tabDelimited)
{
    const QString lines[][2] = {{QStringLiteral("Query:"), description.Summary},
                                {QStringLiteral("Project:"), description.ProjectPath},
                                {QStringLiteral("Database:"), QDir::toNativeSeparators(description.DatabasePath)}};
    QString heading;
    for (const auto& [name, value] : lines) {
        // The padded form needs every name shorter than 10 characters to keep a space before the
        // value: "Database:" has 9 and gets one, "Query:" has 6 and gets four.
        heading += tabDelimited ? name + u'\t' : name.leftJustified(10);
        heading += value + LineEnd;
    }
    // The last value has its own line end already, so this second one makes the empty line.
    return (heading + LineEnd).toUtf8();
}

void WriteXml(RowSource& selectedRows, const QString& querySummary, QIODevice& output)
{
    // With no rows even the RESULTS element and the query summary are left out, so the output is
    // empty and not an XML document.
    if (selectedRows.Count() == 0)
        return;
    struct Field
    {
        std::string_view tag;
        std::size_t column;
    };
    // The label column and the image column are not written.
    constexpr Field fields[] = {{"FILE", 1}, {"PATH", 2}, {"VERSION", 3}, {"USER", 5}, {"DATE", 6}, {"COMMENT", 7}};
    Utf8Output xml(output);
    xml.Ascii("<RESULTS>\r\n\t<QUERY>");
    xml.Text(EscapeForMarkup(querySummary, Markup::Xml));
    xml.Ascii("</QUERY>\r\n");
    for (std::size_t row = 0; row < selectedRows.Count(); ++row) {
        xml.Ascii("\t<RESULT>\r\n");
        // The order of the fields table is the order of the elements, and an empty cell still
        // gives its element, with nothing between the tags.
        for (const Field& field : fields) {
            xml.Ascii("\t\t<");
            xml.Ascii(field.tag);
            xml.Ascii(">");
            // Cells and the summary must pass through the escaping, as Text gets them for use
            // between tags; the tags are fixed ASCII and go out as they are.
            xml.Text(EscapeForMarkup(selectedRows.Cell(row, field.column), Markup::Xml));
            xml.Ascii("</");
            xml.Ascii(field.tag);
            xml.Ascii(">\r\n");
        }
        xml.Ascii("\t</RESULT>\r\n");
    }
    xml.Ascii("</RESULTS>\r\n");
}

QByteArray RenderXml(const std::vector<RowTexts>& selectedRows, const QString& querySummary)
{
    ListedRows rows(selectedRows);
    return Rendered([&](QIODevice& output) { WriteXml(rows, querySummary, output); });
}

} // namespace qm::results
