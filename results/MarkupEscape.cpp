// SPDX-License-Identifier: MIT
#include "results/MarkupEscape.h"

namespace qm::results {

namespace {

// Judges one UTF-16 unit alone and passes surrogates as allowed: EscapeForMarkup settles pairs and
// lone halves before it asks.
bool IsForbidden(char16_t c, Markup markup)
{
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    return c == 0xFFFE || c == 0xFFFF || (markup == Markup::Html && c == 0x7F);
}

} // namespace

QString EscapeForMarkup(QStringView text, Markup markup)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is copied whole and the index moves past its low half; otherwise the test
        // below would turn each half into U+FFFD. A high surrogate at the very end fails the bound
        // check and is replaced there.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            escaped += c;
            escaped += text[++i];
            continue;
        }
        if (c.isSurrogate() || IsForbidden(c.unicode(), markup)) {
            escaped += QChar(QChar::ReplacementCharacter);
            continue;
        }
        // The input is read in one pass, so the ampersand of an entity just written is not escaped
        // again.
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
        case u'"':
            escaped += markup == Markup::Html ? QStringLiteral("&quot;") : QStringLiteral("\"");
            break;
        case u'\'':
            escaped += markup == Markup::Html ? QStringLiteral("&#39;") : QStringLiteral("'");
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

} // namespace qm::results
