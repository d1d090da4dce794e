// SPDX-License-Identifier: MIT
#include "common/OleDate.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {
constexpr std::int64_t SecondsPerDay = 86400;
// Julian day of 1899-12-30, day 0 of the count.
constexpr qint64 EpochJulianDay = 2415019;
// Day count of 1970-01-01.
constexpr std::int64_t UnixEpochDays = 25569;
// The dates a day count can name, as the automation date type allows: 0100-01-01 to
// 9999-12-31 (before day 0 the fraction counts away from zero, so 0100-01-01 ends near -657435).
constexpr double BeforeFirstDay = -657435.0;
constexpr double AfterLastDay = 2958466.0;
// The first and last whole seconds of that range.
constexpr double FirstSecond = -657434.0 - 86399.0 / SecondsPerDay;
constexpr double LastSecond = 2958465.0 + 86399.0 / SecondsPerDay;

bool InDateRange(double days)
{
    return days > BeforeFirstDay && days < AfterLastDay;
}
} // namespace

// A negative day count keeps its time of day as a positive fraction: -1.25 is 1899-12-29 06:00.
static double ComposeDays(std::int64_t day, std::int64_t secondsOfDay)
{
    double fraction = static_cast<double>(secondsOfDay) / SecondsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

// Splits a day count into its calendar day and the seconds of that day, rounding to the
// second. A count outside the date range is first brought to its nearest end (NaN to 0) so
// that no conversion overflows. Rounding up to midnight moves to the next calendar day, also
// before 1899-12-30: -1.9999999 is 1899-12-29 23:59:59.99, which rounds to 1899-12-30 00:00.
static void SplitDays(double days, std::int64_t& day, std::int64_t& secondsOfDay)
{
    if (std::isnan(days))
        days = 0.0;
    days = std::clamp(days, FirstSecond, LastSecond);
    double whole = std::trunc(days);
    day = static_cast<std::int64_t>(whole);
    secondsOfDay = std::llround(std::fabs(days - whole) * SecondsPerDay);
    if (secondsOfDay >= SecondsPerDay) {
        secondsOfDay -= SecondsPerDay;
        ++day;
    }
}

OleDate OleDate::FromDateAndTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return OleDate(0.0, Status::Invalid);
    std::int64_t day = date.toJulianDay() - EpochJulianDay;
    return OleDate(ComposeDays(day, time.msecsSinceStartOfDay() / 1000));
}

OleDate OleDate::FromDateTime(const QDateTime& localDateTime)
{
    if (!localDateTime.isValid())
        return OleDate(0.0, Status::Invalid);
    QDateTime local = localDateTime.toLocalTime();
    return FromDateAndTime(local.date(), local.time());
}

OleDate OleDate::FromWallClockSeconds(std::int64_t seconds)
{
    std::int64_t day = seconds / SecondsPerDay;
    std::int64_t rest = seconds % SecondsPerDay;
    if (rest < 0) {
        rest += SecondsPerDay;
        --day;
    }
    return OleDate(ComposeDays(day + UnixEpochDays, rest));
}

OleDate OleDate::CurrentDateTime()
{
    return FromDateTime(QDateTime::currentDateTime());
}

QDate OleDate::Date() const
{
    if (!InDateRange(m_Days))
        return {};
    std::int64_t day = 0;
    std::int64_t seconds = 0;
    SplitDays(m_Days, day, seconds);
    return QDate::fromJulianDay(EpochJulianDay + day);
}

QTime OleDate::Time() const
{
    if (!InDateRange(m_Days))
        return {};
    std::int64_t day = 0;
    std::int64_t seconds = 0;
    SplitDays(m_Days, day, seconds);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(seconds * 1000));
}

QDateTime OleDate::ToDateTime() const
{
    if (!IsValid() || !InDateRange(m_Days))
        return {};
    QDateTime local(Date(), Time(), Qt::LocalTime);
    if (local.isValid())
        return local;
    // The wall clock skips this time (the spring change): read it with the offset that held
    // before the change, as a clock not yet put forward would, which lands after the gap.
    std::int64_t wallClock = ToWallClockSeconds();
    int offsetBefore = QDateTime::fromSecsSinceEpoch(wallClock - SecondsPerDay).offsetFromUtc();
    return QDateTime::fromSecsSinceEpoch(wallClock - offsetBefore).toLocalTime();
}

std::int64_t OleDate::ToWallClockSeconds() const
{
    std::int64_t day = 0;
    std::int64_t seconds = 0;
    SplitDays(m_Days, day, seconds);
    return (day - UnixEpochDays) * SecondsPerDay + seconds;
}

OleDate OleDate::DatePart() const
{
    return OleDate(std::trunc(m_Days), m_Status);
}

OleDate OleDate::WithDate(const QDate& date) const
{
    if (!date.isValid())
        return OleDate(0.0, Status::Invalid);
    const double fraction = std::isfinite(m_Days) ? std::fabs(m_Days - std::trunc(m_Days)) : 0.0;
    const auto day = static_cast<double>(date.toJulianDay() - EpochJulianDay);
    return OleDate(day >= 0 ? day + fraction : day - fraction, m_Status);
}

} // namespace qm
