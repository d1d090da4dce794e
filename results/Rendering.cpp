#include "results/Rendering.h"

#include "common/Text.h"
#include "results/DisplayWidth.h"

namespace qm::results {

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// Characters that XML 1.0 allows nowhere, escaped or not: the C0 controls but TAB, LF and CR,
// U+FFFE and U+FFFF. A comment can hold such bytes, and one of them would make the document
// unreadable to every parser.
bool IsForbiddenInXml(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

QString EscapeForXml(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            escaped += c;
            escaped += text[++i];
            continue;
        }
        if (c.isSurrogate() || IsForbiddenInXml(c.unicode())) {
            escaped += QChar(QChar::ReplacementCharacter);
            continue;
        }
        switch (c.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

QByteArray RenderTabDelimited(const std::vector<RowTexts>& rows)
{
    QString text;
    for (const RowTexts& row : rows) {
        for (const QString& cell : row) {
            text += cell;
            text += u'\t';
        }
        text += LineEnd;
    }
    return TrimEnd(text).toUtf8();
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
    xml += QStringLiteral("\t<QUERY>") + EscapeForXml(querySummary) + QStringLiteral("</QUERY>") + LineEnd;
    for (const RowTexts& row : selectedRows) {
        xml += QStringLiteral("\t<RESULT>") + LineEnd;
        for (const Field& field : fields)
            xml += QStringLiteral("\t\t<") + field.tag + u'>' + EscapeForXml(row[field.column]) + QStringLiteral("</") +
                   field.tag + u'>' + LineEnd;
        xml += QStringLiteral("\t</RESULT>") + LineEnd;
    }
    xml += QStringLiteral("</RESULTS>") + LineEnd;
    return xml.toUtf8();
}

} // namespace qm::results
