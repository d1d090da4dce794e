#include "common/DateFormats.h"

#include "common/FormatRuns.h"

namespace qm {

QString ShortDateFormat(const QLocale& locale)
{
    return RewriteFormatRuns(locale.dateFormat(QLocale::ShortFormat), [](QChar c, qsizetype run) {
        return c == u'y' && run == 2 ? QStringLiteral("yyyy") : QString(run, c);
    });
}

QString TimeFormat(const QLocale& locale)
{
    const QString format = RewriteFormatRuns(locale.timeFormat(QLocale::LongFormat), [](QChar c, qsizetype run) {
        return c == u't' ? QString() : QString(run, c);
    });
    return format.trimmed();
}

} // namespace qm
