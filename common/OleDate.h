// SPDX-License-Identifier: MIT
// OleDate: a day count since 1899-12-30 00:00 local time whose fraction is the time of day,
// with a validity status; the date type of queries, versions and result rows.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>

namespace qm {

class OleDate
{
public:
    enum class Status
    {
        Valid,
        Invalid,
        Null
    };

    // 0.0, that is 1899-12-30 00:00, valid: the value that stands for "none".
    OleDate() = default;
    explicit OleDate(double days, Status status = Status::Valid) : m_Days(days), m_Status(status) {}

    static OleDate FromDateTime(const QDateTime& localDateTime);
    static OleDate FromDateAndTime(const QDate& date, const QTime& time);
    // Seconds since 1970-01-01 00:00 counted on a wall clock, converted without any time zone.
    static OleDate FromWallClockSeconds(std::int64_t seconds);
    static OleDate CurrentDateTime();

    double Days() const { return m_Days; }
    Status GetStatus() const { return m_Status; }
    bool IsValid() const { return m_Status == Status::Valid; }

    // The calendar day, after rounding the time to the second; invalid outside 0100-01-01 to
    // 9999-12-31.
    QDate Date() const;
    // The time of day rounded to the nearest second; invalid where the date is.
    QTime Time() const;
    // Local date and time; invalid when the status is not valid or the date is out of range.
    // A wall-clock time that the local zone skips (the spring change) gives the moment after
    // the gap, 02:30 becoming 03:30.
    QDateTime ToDateTime() const;
    // Saturates at the ends of the date range.
    std::int64_t ToWallClockSeconds() const;
    // The same day at 00:00:00.
    OleDate DatePart() const;
    // Another calendar day at the same time of day, fraction and all. Counted on the wall clock,
    // never through the local zone, so that a time the zone skips on that day (the spring
    // change) stays as it was. Invalid for an invalid day.
    OleDate WithDate(const QDate& date) const;

    friend bool operator==(const OleDate&, const OleDate&) = default;

private:
    double m_Days = 0.0;
    Status m_Status = Status::Valid;
};

} // namespace qm
