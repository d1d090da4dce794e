// SPDX-License-Identifier: MIT
// The day count converts exactly to and from dates and times, wall clocks and local moments.
#include "common/OleDate.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace qm {
namespace {

// Local moments are those of New York, whose clocks change twice a year.
class OleDateTest : public testing::Test
{
protected:
    // Runs once, before the first test of the suite. The C library may already have read the zone,
    // so tzset() is needed to make it read TZ again. The local-time expectations below, such as
    // 15:30 for 20:30 UTC, hold only with this zone in place.
    static void SetUpTestSuite()
    {
        qputenv("TZ", "America/New_York");
        tzset();
    }
};

TEST_F(OleDateTest, KnownDaysConvertBothWays)
{
    struct Row
    {
        const char* name;
        QDate date;
        QTime time;
        double days;
    };
    // The whole part of a count picks the day and the size of its fraction picks the time, also
    // below zero. So -1.25 is day -1, 29 December, plus a quarter of a day, 06:00, and not six
    // hours before 29 December. That is why the evening of 1 January 100 lies below -657434.0.
    const Row rows[] = {
        {"day zero", QDate(1899, 12, 30), QTime(0, 0), 0.0},
        {"next day", QDate(1899, 12, 31), QTime(0, 0), 1.0},
        {"noon of day zero", QDate(1899, 12, 30), QTime(12, 0), 0.5},
        {"day before, morning", QDate(1899, 12, 29), QTime(6, 0), -1.25},
        {"two days before, evening", QDate(1899, 12, 28), QTime(18, 0), -2.75},
        {"1900", QDate(1900, 1, 1), QTime(0, 0), 2.0},
        {"unix epoch", QDate(1970, 1, 1), QTime(0, 0), 25569.0},
        {"last second before 1970", QDate(1969, 12, 31), QTime(23, 59, 59), 25569.0 - 1.0 / 86400},
        {"stored query date", QDate(2006, 3, 14), QTime(15, 30), 38790.0 + 15.5 / 24},
        {"first day of the range", QDate(100, 1, 1), QTime(0, 0), -657434.0},
        {"first day of the range, evening", QDate(100, 1, 1), QTime(23, 59, 59), -657434.0 - 86399.0 / 86400},
        {"last second of the range", QDate(9999, 12, 31), QTime(23, 59, 59), 2958465.0 + 86399.0 / 86400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OleDate date = OleDate::FromDateAndTime(row.date, row.time);
        EXPECT_TRUE(date.IsValid());
        // Most fractions of 86400 have no exact binary form, so the counts are compared with a
        // tolerance. 1e-9 of a day is under a tenth of a millisecond, far finer than the second.
        EXPECT_NEAR(date.Days(), row.days, 1e-9);
        // The way back starts from the row's own number, so an error in FromDateAndTime cannot
        // cancel out one in Date() or Time().
        OleDate exact(row.days);
        EXPECT_EQ(exact.Date(), row.date);
        EXPECT_EQ(exact.Time(), row.time);
        // For -2.75 the date part must still be 28 December at midnight, which is -2.0. Rounding
        // down to -3.0 would name the day before.
        EXPECT_EQ(exact.DatePart().Date(), row.date);
        EXPECT_EQ(exact.DatePart().Time(), QTime(0, 0));
    }
}

// Every whole second from 1800 to 2100, sampled with a prime step, survives both ways and
// names the same wall clock as a zone-free calendar does.
TEST_F(OleDateTest, WholeSecondsConvertExactlyBeforeAndAfter1970And1899)
{
    const std::int64_t first = QDateTime(QDate(1800, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const std::int64_t last = QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    int failures = 0;
    // 9973 shares no factor with 86400, so the samples drift through the times of day instead of
    // repeating a few of them. That gives about 949,000 samples, and the loop ends after five
    // failures to keep the log short.
    for (std::int64_t seconds = first; seconds < last && failures < 5; seconds += 9973) {
        OleDate date = OleDate::FromWallClockSeconds(seconds);
        QDateTime expected = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
        // Both factories must agree as well: the count built from seconds has to compare equal to
        // the one built from the calendar date and time.
        bool exact = date.ToWallClockSeconds() == seconds && date.Date() == expected.date() &&
                     date.Time() == expected.time() &&
                     OleDate::FromDateAndTime(expected.date(), expected.time()) == date;
        if (!exact) {
            ADD_FAILURE() << "wall clock " << seconds << " (" << expected.toString(Qt::ISODate).toStdString()
                          << ") came back as " << date.ToWallClockSeconds();
            ++failures;
        }
    }
}

TEST_F(OleDateTest, TimeRoundsToTheSecondAndCarriesIntoTheNextCalendarDay)
{
    struct Row
    {
        const char* name;
        double days;
        QDate date;
        QTime time;
    };
    // The first row is 55799.97 seconds into its day and rounds to 55800, which is 15:30. The
    // count -1.9999999 is 29 December, 8.64 ms short of midnight, so the carry leads forward to 30
    // December although the count is negative.
    const Row rows[] = {
        {"six decimals of 15:30", 38790.645833, QDate(2006, 3, 14), QTime(15, 30)},
        {"just before midnight", 0.9999999, QDate(1899, 12, 31), QTime(0, 0)},
        {"just before midnight, before day zero", -1.9999999, QDate(1899, 12, 30), QTime(0, 0)},
        {"half a second up", 0.5 + 0.6 / 86400, QDate(1899, 12, 30), QTime(12, 0, 1)},
        {"negative zero", -0.0, QDate(1899, 12, 30), QTime(0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OleDate date(row.days);
        EXPECT_EQ(date.Date(), row.date);
        EXPECT_EQ(date.Time(), row.time);
    }
}

// Every minute of the days on which New York's clocks change, in 2006 and under the rules
// of 2007: each moment gives its wall clock, and the wall clock gives the moment back.
TEST_F(OleDateTest, LocalMomentsConvertExactlyAcrossClockChanges)
{
    for (QDate day : {QDate(2006, 4, 2), QDate(2006, 10, 29), QDate(2007, 3, 11), QDate(2007, 11, 4)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const std::int64_t start = QDateTime(day, QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
        const std::int64_t end = QDateTime(day.addDays(1), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch();
        // The spring days last 82800 seconds and the autumn days 90000. A day of 86400 would mean
        // the zone did not take effect, and the loop would never meet a clock change.
        ASSERT_NE(end - start, 86400) << "the local zone is not New York's";
        int failures = 0;
        for (std::int64_t moment = start; moment < end && failures < 5; moment += 60) {
            QDateTime local = QDateTime::fromSecsSinceEpoch(moment);
            OleDate date = OleDate::FromDateTime(local);
            QDateTime back = date.ToDateTime();
            // Dates and times are compared, not epoch seconds. In autumn 01:30 comes twice, and a
            // count that holds only the wall clock cannot tell the two moments apart.
            bool exact = date.Date() == local.date() && date.Time() == local.time() && back.isValid() &&
                         back.date() == local.date() && back.time() == local.time();
            if (!exact) {
                ADD_FAILURE() << local.toString(Qt::ISODateWithMs).toStdString() << " came back as "
                              << back.toString(Qt::ISODateWithMs).toStdString();
                ++failures;
            }
        }
    }
}

TEST_F(OleDateTest, WallClockTimeSkippedBySpringChangeBecomesTheTimeAfterTheGap)
{
    // On this day the clocks go from 02:00 straight to 03:00, so 02:30 never shows on them. The
    // count can still hold it, and only the conversion to a moment has to move it.
    OleDate skipped = OleDate::FromDateAndTime(QDate(2006, 4, 2), QTime(2, 30));
    QDateTime local = skipped.ToDateTime();
    ASSERT_TRUE(local.isValid());
    EXPECT_EQ(local.date(), QDate(2006, 4, 2));
    EXPECT_EQ(local.time(), QTime(3, 30));
}

TEST_F(OleDateTest, AnotherDayKeepsTheTimeOfDayExactly)
{
    struct Case
    {
        const char* Name;
        double Days;
        QDate Day;
        double Expected;
    };
    // Crossing day zero turns the sign of the fraction: 2.25 is 06:00, and 06:00 on 28 December
    // 1899 is -2 - 0.25 = -2.25.
    const Case cases[] = {
        {"later day, a fraction finer than a second", 38790.6458333333, QDate(2006, 3, 20), 38796.6458333333},
        {"onto the spring change, inside its gap", 38790.104166, QDate(2006, 4, 2), 38809.104166},
        {"from before day zero to after it", -1.25, QDate(1900, 1, 1), 2.25},
        {"from after day zero to before it", 2.25, QDate(1899, 12, 28), -2.25},
        {"onto day zero", 5.5, QDate(1899, 12, 30), 0.5},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        const OleDate moved = OleDate(row.Days).WithDate(row.Day);
        EXPECT_TRUE(moved.IsValid());
        // In the second row the time is about 0.06 seconds short of 02:30. Rounding it to the
        // second would shift the count by 6.7e-7 of a day, which this tolerance does not let pass.
        EXPECT_NEAR(moved.Days(), row.Expected, 1e-9);
        EXPECT_EQ(moved.Date(), row.Day);
        EXPECT_EQ(moved.Time(), OleDate(row.Days).Time());
    }
    EXPECT_FALSE(OleDate(3.5).WithDate(QDate()).IsValid());
}

TEST_F(OleDateTest, MomentsGivenInOtherZonesAreReadOnTheLocalClock)
{
    // New York is still five hours behind UTC on this day, as its clocks change on 2 April in
    // 2006.
    QDateTime utc(QDate(2006, 3, 14), QTime(20, 30), QTimeZone::utc());
    OleDate date = OleDate::FromDateTime(utc);
    EXPECT_EQ(date.Date(), QDate(2006, 3, 14));
    EXPECT_EQ(date.Time(), QTime(15, 30));
}

TEST_F(OleDateTest, InvalidAndOutOfRangeCountsGiveNoDateAndNoCrash)
{
    EXPECT_EQ(OleDate::FromDateTime(QDateTime()).GetStatus(), OleDate::Status::Invalid);
    EXPECT_EQ(OleDate::FromDateAndTime(QDate(), QTime(0, 0)).GetStatus(), OleDate::Status::Invalid);
    // The status outweighs the number: 38790.5 alone would be noon on 14 March 2006.
    EXPECT_FALSE(OleDate(38790.5, OleDate::Status::Null).ToDateTime().isValid());

    struct Row
    {
        const char* name;
        double days;
    };
    // The first two rows are one whole day past either end of the range, whose end days are
    // 2958465 and -657434.
    const Row rows[] = {
        {"after 9999", 2958466.0},
        {"before 0100", -657435.0},
        {"huge", 1e300},
        {"infinite", std::numeric_limits<double>::infinity()},
        {"not a number", std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OleDate date(row.days);
        EXPECT_FALSE(date.Date().isValid());
        EXPECT_FALSE(date.Time().isValid());
        EXPECT_FALSE(date.ToDateTime().isValid());
    }
    // Seconds have no invalid value to return, so a count that is too large gives the last second
    // of 9999.
    EXPECT_EQ(OleDate(1e300).ToWallClockSeconds(), OleDate(2958465.0 + 86399.0 / 86400).ToWallClockSeconds());
}

TEST_F(OleDateTest, CurrentDateTimeIsTheLocalClockToTheSecond)
{
    QDateTime before = QDateTime::currentDateTime();
    OleDate now = OleDate::CurrentDateTime();
    QDateTime after = QDateTime::currentDateTime();
    ASSERT_TRUE(now.IsValid());
    QDateTime read = now.ToDateTime();
    // The comparison is in whole seconds because the count drops the milliseconds. A full
    // comparison could find the reading earlier than the moment taken before it.
    EXPECT_GE(read.toSecsSinceEpoch(), before.toSecsSinceEpoch());
    EXPECT_LE(read.toSecsSinceEpoch(), after.toSecsSinceEpoch());
}

} // namespace
} // namespace qm
