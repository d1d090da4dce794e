// SPDX-License-Identifier: MIT
// The snapshot of a query: the window's bounds by calendar day, every text trimmed.
#include "query/ReportQuery.h"
#include "tests/query/FixedQueryClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace qm::query {
namespace {

// Checks how MakeReportQuery turns an editable QueryDefinition into the ReportQuery snapshot that
// a report works from. One test fills all the bounds and switches the window, to see which bounds
// are taken, cut to midnight and trimmed. Another fixes the clock and the time zone, because a
// window of the last days is turned into a plain date bound counted from the current day. That
// test changes TZ for the whole process and has to put it back at its end.
OleDate At(int year, int month, int day, int hour = 0, int minute = 0)
{
    return OleDate::FromDateAndTime(QDate(year, month, day), QTime(hour, minute));
}

// Day zero is a valid date, December 30, 1899 at midnight, so IsValid cannot tell an unset bound
// from a set one.
TEST(ReportQueryTest, NewSnapshotHoldsDayZeroAndEmptyTexts)
{
    ReportQuery query;
    EXPECT_EQ(query.AfterDate, OleDate(0.0));
    EXPECT_EQ(query.BeforeDate, OleDate(0.0));
    EXPECT_TRUE(query.AfterDate.IsValid());
    EXPECT_TRUE(query.AfterLabel.isEmpty());
    EXPECT_TRUE(query.MatchLabel.isEmpty());
}

// One definition holds a different value in every bound, so a bound taken from the wrong field
// shows up as a wrong label number or day. Bounds that the window does not use must stay as a
// default OleDate and an empty text.
TEST(ReportQueryTest, EachWindowTakesItsOwnBoundsAtTheStartOfTheirDay)
{
    QueryDefinition definition(At(2026, 12, 22, 9, 30));
    definition.FindFilter = FindKind::AllVersions;
    definition.UserFilter = UserKind::AnotherCoder;
    definition.OtherUser = QStringLiteral(" qa lead\t");
    definition.MatchLabel = QStringLiteral(" Release ");
    // Not just 0 or 1, to show that the stored number is copied as it is.
    definition.RegExp = 5;
    definition.TypeFilter = BoundKind::Label; // the dates are taken all the same
    definition.AfterLabel = QStringLiteral(" Build 1 ");
    definition.BeforeLabel = QStringLiteral(" Build 2 ");
    definition.BetweenLabelAfter = QStringLiteral(" Build 3 ");
    definition.BetweenLabelBefore = QStringLiteral(" Build 4 ");
    definition.DateAfter = At(2006, 3, 14, 17, 45);
    definition.DateBefore = At(2006, 3, 31, 23, 59);
    // Cut to its day this is -1.0, still December 29. Rounding down would give -2.0, a day too
    // early.
    definition.DateBetweenAfter = OleDate(-1.25); // 1899-12-29 06:00
    definition.DateBetweenBefore = At(2006, 4, 2, 2, 30);

    struct Row
    {
        const char* name;
        DateWindow dateFilter;
        OleDate afterDate;
        OleDate beforeDate;
        QString afterLabel;
        QString beforeLabel;
    };
    // The unknown window, 7, is passed on unchanged in DateFilter but fills no bound at all.
    const Row rows[] = {
        {"after", DateWindow::After, At(2006, 3, 14), OleDate(), QStringLiteral("Build 1"), QString()},
        {"before", DateWindow::Before, OleDate(), At(2006, 3, 31), QString(), QStringLiteral("Build 2")},
        {"between",
         DateWindow::Between,
         OleDate(-1.0),
         At(2006, 4, 2),
         QStringLiteral("Build 3"),
         QStringLiteral("Build 4")},
        {"window out of range", static_cast<DateWindow>(7), OleDate(), OleDate(), QString(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the window changes between rows; the other fields keep the values set above.
        definition.DateFilter = row.dateFilter;
        ReportQuery query = MakeReportQuery(definition);
        EXPECT_EQ(query.TypeFilter, BoundKind::Label);
        EXPECT_EQ(query.UserFilter, UserKind::AnotherCoder);
        EXPECT_EQ(query.DateFilter, row.dateFilter);
        EXPECT_EQ(query.FindFilter, FindKind::AllVersions);
        EXPECT_EQ(query.AfterDate, row.afterDate);
        EXPECT_EQ(query.BeforeDate, row.beforeDate);
        EXPECT_EQ(query.AfterLabel, row.afterLabel);
        EXPECT_EQ(query.BeforeLabel, row.beforeLabel);
        EXPECT_EQ(query.OtherUser, QStringLiteral("qa lead"));
        EXPECT_EQ(query.MatchLabel, QStringLiteral("Release"));
        EXPECT_EQ(query.RegExp, 5);
    }
}

} // namespace
} // namespace qm::query

namespace qm::query {
namespace {

// Whole local days back from the report's start, today the first of them: across a month's end
// and across the spring and autumn clock changes of Europe/Berlin.
TEST(ReportQueryTest, LastDaysWindowStartsAtMidnightOfItsFirstDay)
{
    // A null result means TZ was not set, which differs from set but empty; the restore below
    // relies on this.
    const QByteArray previousZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read the changed TZ; it keeps its own copy of the zone's rules.
    tzset();
    struct Row
    {
        const char* name;
        OleDate now;
        int days;
        QDate firstDay;
    };
    // Today counts as the first day, so 7 days back from March 2 are March 2 and 1 and February 28
    // to 24. March 29, 2026 has 23 hours: taking 48 hours from midnight on March 31 would land at
    // 23:00 on March 28. October 25 has 25 hours, so 24 hours before the next midnight is 01:00,
    // not midnight.
    const Row rows[] = {
        {"today alone", At(2026, 12, 22, 9, 30), 1, QDate(2026, 12, 22)},
        {"across a month's end", At(2026, 3, 2, 0, 5), 7, QDate(2026, 2, 24)},
        {"across the spring change", At(2026, 3, 31, 1, 0), 3, QDate(2026, 3, 29)},
        {"across the autumn change", At(2026, 10, 26, 23, 59), 2, QDate(2026, 10, 25)},
        {"no days reads as today", At(2026, 12, 22, 9, 30), 0, QDate(2026, 12, 22)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::FixedQueryClock clock(row.now);
        // The year 2000 is far from every row's day, so a window counted from this date instead of
        // the clock would fail.
        QueryDefinition definition(At(2000, 1, 1));
        definition.TypeFilter = BoundKind::LastDays;
        // The opposite of what must come out: the snapshot turns LastDays into an After window
        // with a Date bound, whatever window was stored.
        definition.DateFilter = DateWindow::Before;
        definition.WithinDays = row.days;
        const ReportQuery query = MakeReportQuery(definition);
        EXPECT_EQ(query.TypeFilter, BoundKind::Date);
        EXPECT_EQ(query.DateFilter, DateWindow::After);
        EXPECT_EQ(query.AfterDate.Date(), row.firstDay);
        EXPECT_EQ(query.AfterDate.Time(), QTime(0, 0));
    }
    // The checks above are EXPECT, which carries on after a failure, so this restore still runs.
    // An ASSERT would return early and leave later tests in the Berlin zone.
    if (previousZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previousZone);
    tzset();
}

} // namespace
} // namespace qm::query
