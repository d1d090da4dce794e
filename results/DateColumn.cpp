// SPDX-License-Identifier: MIT
#include "results/DateColumn.h"

#include "common/DateFormats.h"
#include "results/DisplayWidth.h"

#include <algorithm>
#include <limits>

namespace qm::results {

DateColumn::DateColumn(QLocale locale, DateForm form)
    : m_Locale(std::move(locale)), m_Form(form),
      m_DateFormat(form == DateForm::Iso ? QStringLiteral("yyyy-MM-dd") : ShortDateFormat(m_Locale)),
      m_TimeFormat(form == DateForm::Iso ? QStringLiteral("HH:mm:ss") : TimeFormat(m_Locale))
{
}

DateColumn::Kept DateColumn::Made(const QString& text) const
{
    return {text, DisplayWidth(text)};
}

std::pair<const DateColumn::Kept*, const DateColumn::Kept*>
DateColumn::Parts(const QDate& day, const QTime& time, Kept& timeText) const
{
    // Rows come in runs of one day often enough that the last day is worth a look first.
    if (day.toJulianDay() != m_LastDay || m_LastDayText == nullptr) {
        auto kept = m_DayTexts.constFind(day.toJulianDay());
        if (kept == m_DayTexts.constEnd()) {
            if (m_DayTexts.size() >= KeptDayLimit)
                m_DayTexts.clear();
            kept = m_DayTexts.insert(
                day.toJulianDay(),
                Made(m_Form == DateForm::Iso ? day.toString(Qt::ISODate) : m_Locale.toString(day, m_DateFormat)));
        }
        m_LastDay = day.toJulianDay();
        // Valid until the next insertion, which comes only here.
        m_LastDayText = &*kept;
    }
    const Kept* const dayText = m_LastDayText;
    const auto timeString = [&] {
        return m_Form == DateForm::Iso ? time.toString(m_TimeFormat) : m_Locale.toString(time, m_TimeFormat);
    };
    const int milliseconds = time.isValid() ? time.msecsSinceStartOfDay() : -1;
    if (milliseconds < 0 || milliseconds % 1000 != 0) {
        timeText = Made(timeString());
        return {dayText, nullptr};
    }
    if (m_TimeTexts.empty())
        m_TimeTexts.resize(SecondsPerDay);
    Kept& keptTime = m_TimeTexts[static_cast<std::size_t>(milliseconds / 1000)];
    if (keptTime.Text.isNull())
        keptTime = Made(timeString());
    return {dayText, &keptTime};
}

void DateColumn::AppendText(const OleDate& date, QString& text) const
{
    const QDate day = date.Date();
    const QTime time = date.Time();
    if (m_Form == DateForm::Iso && (!day.isValid() || !time.isValid()))
        return;
    Kept unkeptTime;
    const auto [dayText, keptTime] = Parts(day, time, unkeptTime);
    const QString& timeText = keptTime != nullptr ? keptTime->Text : unkeptTime.Text;
    if (m_Form == DateForm::Iso) {
        text += dayText->Text;
        text += u'T';
        text += timeText;
        return;
    }
    text += dayText->Text;
    text += u" (";
    text += timeText;
    text += u')';
}

QString DateColumn::Text(const OleDate& date) const
{
    // One allocation for the row's text: joined by operator+, it took three.
    QString text;
    text.reserve(32);
    AppendText(date, text);
    return text;
}

std::uint16_t DateColumn::Width(const OleDate& date) const
{
    const QDate day = date.Date();
    const QTime time = date.Time();
    if (m_Form == DateForm::Iso && (!day.isValid() || !time.isValid()))
        return 0;
    Kept unkeptTime;
    const auto [dayText, keptTime] = Parts(day, time, unkeptTime);
    const qsizetype width =
        dayText->Width + (keptTime != nullptr ? keptTime->Width : unkeptTime.Width) + (m_Form == DateForm::Iso ? 1 : 3);
    return static_cast<std::uint16_t>(std::min<qsizetype>(width, std::numeric_limits<std::uint16_t>::max()));
}

} // namespace qm::results
