// SPDX-License-Identifier: MIT
// The active query as its editor holds it: loaded and summarised on construction, stored only
// when told; the start-up summary and each report's snapshot come from a fresh one.
#include "query/ActiveQuery.h"
#include "query/QueryPersistence.h"
#include "tests/query/FixedQueryClock.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace qm::query {
namespace {

// Fixed, so that the long dates in the summaries read the same whatever the locale of the machine.
const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);
const QString Settings = QStringLiteral("Settings");

TEST(ActiveQueryTest, ConstructionLoadsAndComposesButStoresNothing)
{
    test::TemporarySettings settings;
    test::WriteProfileInt(settings.Store(), Settings, QStringLiteral("TypeFilter"), static_cast<int>(BoundKind::Date));
    // Day 38790 counted from 30 December 1899 is March 14, 2006, and the fraction is about 15:30.
    // The summary names the day alone.
    test::WriteProfileString(settings.Store(), Settings, QStringLiteral("DateAfter"), QStringLiteral("38790.645833"));
    {
        // The inner block destroys the query before the keys are listed, so that a write from its
        // destructor would be noticed as well.
        ActiveQuery query(settings.Store(), UnitedStates);
        EXPECT_EQ(query.Definition().TypeFilter, BoundKind::Date);
        EXPECT_EQ(query.Summary(),
                  QStringLiteral("Find all files last modified by anyone after (and including) Tuesday, March 14, "
                                 "2006."));
    }
    settings.Settings().beginGroup(Settings);
    // Exactly the two keys written above: a default stored during loading would appear as a third.
    EXPECT_EQ(settings.Settings().childKeys(), QStringList({"DateAfter", "TypeFilter"}));
    settings.Settings().endGroup();
}

TEST(ActiveQueryTest, EditedQueryIsSummarisedAgainAndStoredWhenTold)
{
    test::TemporarySettings settings;
    ActiveQuery query(settings.Store(), UnitedStates);
    // Edits go straight into the definition the query holds. ComposeSummary then builds the text
    // anew, and Summary hands out the same text afterwards.
    query.Definition().FindFilter = FindKind::CommentsContaining;
    query.Definition().MatchLabel = QStringLiteral(" issue 123 ");
    EXPECT_EQ(query.ComposeSummary(),
              QStringLiteral("Find all file modifications with comments containing 'issue 123'."));
    EXPECT_EQ(query.Summary(), QStringLiteral("Find all file modifications with comments containing 'issue 123'."));
    // The report gets the label trimmed, while the definition and the store further down keep its
    // blanks.
    EXPECT_EQ(query.MakeReportQuery().MatchLabel, QStringLiteral("issue 123"));

    // This reads the store and not the edited object. Nothing is stored yet, so it still describes
    // the query of a first start.
    EXPECT_EQ(GetActiveQuerySummary(settings.Store(), UnitedStates),
              QStringLiteral("Find all files last modified by anyone after (and including) Monday, January 1, 1990."));
    query.StoreQuery(settings.Store());
    EXPECT_EQ(test::GetProfileString(settings.Store(), Settings, QStringLiteral("MatchLabel"), QString()),
              QStringLiteral(" issue 123 "));
    EXPECT_EQ(GetActiveQuerySummary(settings.Store(), UnitedStates), query.Summary());
}

TEST(ActiveQueryTest, EveryReportTakesASnapshotOfTheStoreAsItIsThen)
{
    // Holds the current time still, so that defaults taken from it do not depend on the day of the
    // run.
    test::FixedQueryClock clock(OleDate::FromDateAndTime(QDate(2026, 12, 22), QTime(9, 30)));
    test::TemporarySettings settings;
    // The ActiveQuery is a temporary that is gone after this statement; the report query has to
    // stand on its own.
    ReportQuery first = ActiveQuery(settings.Store()).MakeReportQuery();
    EXPECT_EQ(first.TypeFilter, BoundKind::Date);
    EXPECT_EQ(first.AfterDate, OleDate::FromDateAndTime(QDate(1990, 1, 1), QTime(0, 0)));

    // One stored key is enough for the store to count as holding a query. TypeFilter, which is not
    // written, then falls back to Label instead of the Date of a first start.
    test::WriteProfileInt(
        settings.Store(), Settings, QStringLiteral("DateFilter"), static_cast<int>(DateWindow::Before));
    test::WriteProfileString(settings.Store(), Settings, QStringLiteral("BeforeLabel"), QStringLiteral(" Build 7 "));
    test::WriteProfileString(settings.Store(), Settings, QStringLiteral("DateBefore"), QStringLiteral("38790.645833"));
    ReportQuery second = ActiveQuery(settings.Store()).MakeReportQuery();
    EXPECT_EQ(second.DateFilter, DateWindow::Before);
    EXPECT_EQ(second.BeforeLabel, QStringLiteral("Build 7"));
    // The time of day is cut off: 38790.645833 becomes 38790.0, the start of March 14, 2006.
    EXPECT_EQ(second.BeforeDate, OleDate(38790.0));
    // With the window Before, the lower bound stays at its default and does not take over the 1990
    // date of the first report.
    EXPECT_EQ(second.AfterDate, OleDate());
    EXPECT_EQ(second.TypeFilter, BoundKind::Label) << "a stored query is kept as stored";
}

} // namespace
} // namespace qm::query
