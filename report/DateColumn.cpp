#include "report/DateColumn.h"

#include <functional>

namespace qm::report {

// Rewrites the runs of one pattern letter of a date or time format, leaving quoted literals
// ('' standing for one quote) as they stand.
static QString RewriteRuns(const QString& format, const std::function<QString(QChar, qsizetype)>& rewrite)
{
    QString result;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'\'') {
            qsizetype end = i + 1;
            while (end < format.size() && format[end] != u'\'')
                ++end;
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

QString ShortDateFormat(const QLocale& locale)
{
    return RewriteRuns(locale.dateFormat(QLocale::ShortFormat), [](QChar c, qsizetype run) {
        return c == u'y' && run == 2 ? QStringLiteral("yyyy") : QString(run, c);
    });
}

QString TimeFormat(const QLocale& locale)
{
    const QString format = RewriteRuns(locale.timeFormat(QLocale::LongFormat),
                                       [](QChar c, qsizetype run) { return c == u't' ? QString() : QString(run, c); });
    return format.trimmed();
}

QString DateColumnText(const OleDate& date, const QLocale& locale)
{
    return QStringLiteral("%1 (%2)").arg(locale.toString(date.Date(), ShortDateFormat(locale)),
                                         locale.toString(date.Time(), TimeFormat(locale)));
}

} // namespace qm::report
