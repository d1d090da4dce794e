#include "common/OleDate.h"

#include <cmath>

namespace qm {

namespace {
constexpr std::int64_t SecondsPerDay = 86400;
// Julian day of 1899-12-30, day 0 of the count.
const qint64 EpochJulianDay = QDate(1899, 12, 30).toJulianDay();
// Day count of 1970-01-01.
constexpr std::int64_t UnixEpochDays = 25569;
} // namespace

// A negative day count keeps its time of day as a positive fraction: -1.25 is 1899-12-29 06:00.
static double ComposeDays(std::int64_t day, std::int64_t secondsOfDay)
{
    double fraction = static_cast<double>(secondsOfDay) / SecondsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

// Splits a day count into whole days and the seconds of the day, rounding to the second.
static void SplitDays(double days, std::int64_t& day, std::int64_t& secondsOfDay)
{
    double whole = std::trunc(days);
    day = static_cast<std::int64_t>(whole);
    secondsOfDay = std::llround(std::fabs(days - whole) * SecondsPerDay);
    if (secondsOfDay >= SecondsPerDay) {
        secondsOfDay -= SecondsPerDay;
        day += day >= 0 ? 1 : -1;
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
    std::int64_t day = 0;
    std::int64_t seconds = 0;
    SplitDays(m_Days, day, seconds);
    return QDate::fromJulianDay(EpochJulianDay + day);
}

QTime OleDate::Time() const
{
    std::int64_t day = 0;
    std::int64_t seconds = 0;
    SplitDays(m_Days, day, seconds);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(seconds * 1000));
}

QDateTime OleDate::ToDateTime() const
{
    if (!IsValid())
        return {};
    return QDateTime(Date(), Time(), Qt::LocalTime);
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

} // namespace qm
