#include "common/Text.h"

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

QString TrimEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && IsTrimmedSpace(text[end - 1]))
        --end;
    return text.left(end);
}

QString ToUpperForMatching(const QString& text)
{
    return text.toUpper();
}

} // namespace qm
