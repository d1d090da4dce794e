#include "report/DateColumn.h"

#include "common/FormatRuns.h"

namespace qm::report {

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

DateColumn::DateColumn(QLocale locale)
    : m_Locale(std::move(locale)), m_DateFormat(ShortDateFormat(m_Locale)), m_TimeFormat(TimeFormat(m_Locale))
{
}

QString DateColumn::Text(const OleDate& date) const
{
    return QStringLiteral("%1 (%2)").arg(m_Locale.toString(date.Date(), m_DateFormat),
                                         m_Locale.toString(date.Time(), m_TimeFormat));
}

} // namespace qm::report
