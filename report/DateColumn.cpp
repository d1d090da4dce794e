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

template <typename Key, typename Make>
static const QString& KeptText(QHash<Key, QString>& texts, qsizetype limit, Key key, Make make)
{
    auto kept = texts.constFind(key);
    if (kept != texts.constEnd())
        return *kept;
    if (texts.size() >= limit)
        texts.clear();
    return *texts.insert(key, make());
}

QString DateColumn::Text(const OleDate& date) const
{
    const QDate day = date.Date();
    const QTime time = date.Time();
    const QString& dayText =
        KeptText(m_DayTexts, KeptTextLimit, day.toJulianDay(), [&] { return m_Locale.toString(day, m_DateFormat); });
    const QString& timeText =
        KeptText(m_TimeTexts, KeptTextLimit, time.isValid() ? time.msecsSinceStartOfDay() : -1, [&] {
            return m_Locale.toString(time, m_TimeFormat);
        });
    return dayText + QStringLiteral(" (") + timeText + u')';
}

} // namespace qm::report
