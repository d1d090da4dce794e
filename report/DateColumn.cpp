/*
 * Writes a date-time as its day followed by its time in parentheses, in one locale's formats. Text
 * keeps the day and whole-second texts it has formatted, so later rows can reuse them. It fills
 * these caches although it is const, so calls on one object must not overlap.
 */
#include "report/DateColumn.h"

#include "common/DateFormats.h"

namespace qm::report {

DateColumn::DateColumn(QLocale locale)
    : m_Locale(std::move(locale)), m_DateFormat(ShortDateFormat(m_Locale)), m_TimeFormat(TimeFormat(m_Locale))
{
}

QString DateColumn::Text(const OleDate& date) const
{
    const QDate day = date.Date();
    const QTime time = date.Time();
    auto kept = m_DayTexts.constFind(day.toJulianDay());
    if (kept == m_DayTexts.constEnd()) {
        if (m_DayTexts.size() >= KeptDayLimit)
            m_DayTexts.clear();
        kept = m_DayTexts.insert(day.toJulianDay(), m_Locale.toString(day, m_DateFormat));
    }
    const QString& dayText = *kept;
    const int milliseconds = time.isValid() ? time.msecsSinceStartOfDay() : -1;
    // An invalid time (-1) or one between whole seconds has no slot in m_TimeTexts, so it is
    // formatted afresh.
    if (milliseconds < 0 || milliseconds % 1000 != 0)
        return Joined(dayText, m_Locale.toString(time, m_TimeFormat));
    if (m_TimeTexts.empty())
        m_TimeTexts.resize(SecondsPerDay);
    // 15:30:00 is 55,800,000 milliseconds, hence slot 55800.
    QString& timeText = m_TimeTexts[static_cast<std::size_t>(milliseconds / 1000)];
    if (timeText.isNull())
        timeText = m_Locale.toString(time, m_TimeFormat);
    return Joined(dayText, timeText);
}

QString DateColumn::Joined(const QString& dayText, const QString& timeText)
{
    // One allocation for the row's text: joined by operator+, it took three.
    QString text;
    // The 3 is for " (" and ")".
    text.reserve(dayText.size() + timeText.size() + 3);
    text += dayText;
    text += u" (";
    text += timeText;
    text += u')';
    return text;
}

} // namespace qm::report
