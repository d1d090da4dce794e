// SPDX-License-Identifier: MIT
#include "common/FormatRuns.h"

namespace qm {

// Walks the format once from left to right, copying quoted stretches and passing the rest,
// separators included, to rewrite run by run.
QString RewriteFormatRuns(const QString& format, const std::function<QString(QChar, qsizetype)>& rewrite)
{
    QString result;
    result.reserve(format.size() + 2);
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'\'') {
            qsizetype end = i + 1;
            while (end < format.size() && format[end] != u'\'')
                ++end;
            // Without a closing quote, mid stops at the end of the format and the loop ends.
            result += format.mid(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        result += rewrite(c, run);
        i += run;
    }
    return result;
}

} // namespace qm
