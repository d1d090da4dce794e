// SPDX-License-Identifier: MIT
#include "common/Text.h"

#include <algorithm>
#include <utility>

namespace qm {

bool IsTrimmedSpace(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\r':
    case u'\n':
    case u'\v':
    case u'\f':
        return true;
    default:
        return false;
    }
}

QString Trim(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsTrimmedSpace(text[begin]))
        ++begin;
    while (end > begin && IsTrimmedSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

static qsizetype TrimmedEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && IsTrimmedSpace(text[end - 1]))
        --end;
    return end;
}

QString TrimEnd(const QString& text)
{
    return text.left(TrimmedEnd(text));
}

QString TrimEnd(QString&& text)
{
    text.truncate(TrimmedEnd(text));
    return std::move(text);
}

QString ToUpperForMatching(const QString& text)
{
    // Nearly every action, label and comment is ASCII, whose upper case needs no look at the
    // Unicode tables; that look took a third of a report's time.
    if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toUpper();
    QString upper(text.size(), Qt::Uninitialized);
    QChar* out = upper.data();
    for (const QChar c : text)
        *out++ = c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    return upper;
}

} // namespace qm
