// SPDX-License-Identifier: MIT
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
    // Some locales' formats (zh_TW's "Bh:mm:ss [t]") name the day period by CLDR's "B", which
    // Qt does not know and would write as a letter: it is the morning or afternoon, which Qt
    // writes for "AP". The zone goes, with the brackets that held it.
    QString format = RewriteFormatRuns(locale.timeFormat(QLocale::LongFormat), [](QChar c, qsizetype run) {
        if (c == u't')
            return QString();
        return c == u'B' ? QStringLiteral("AP") : QString(run, c);
    });
    format.remove(QStringLiteral("[]"));
    return format.trimmed();
}

} // namespace qm
