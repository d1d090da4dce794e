// SPDX-License-Identifier: MIT
// The query survives the settings store: fifteen values under their field names, strings as
// typed, dates as day counts with six decimals.
#include "query/QueryPersistence.h"
#include "tests/query/FixedQueryClock.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"

#include <QLocale>
#include <QSettings>

#include <gtest/gtest.h>

namespace qm::query {
namespace {

// Checks how a query moves between QueryDefinition and a settings store through LoadQuery,
// StoreQuery, HoldsQuery and FormatDateText. Each test works on its own TemporarySettings, either
// written by StoreQuery or seeded key by key under this group name, and then compares what
// LoadQuery yields. Tests that expect "now" in a date fix the query clock first, since dates
// without stored text take their value from it. An empty store and a partly filled one follow
// different defaults, so several tests seed a single key just to reach the second case.
const QString Settings = QStringLiteral("Settings");

// Builds a date from calendar parts; leaving out the time gives midnight, so the day count has no
// fraction.
OleDate At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return OleDate::FromDateAndTime(QDate(year, month, day), QTime(hour, minute, second));
}

// With nothing stored, loading must give the same query as FirstStartQuery, which differs from a
// plain QueryDefinition(now) in two fields: a date bound instead of a label bound, and 1990-01-01
// as DateAfter.
TEST(QueryPersistenceTest, EmptyStoreGivesTheLastVersionOfEveryFileAfter1990)
{
    const OleDate now = At(2026, 12, 22, 9, 30, 15);
    // The clock has to be fixed before the query is created and loaded, or its dates would come
    // from the real time and the comparisons with now would fail.
    test::FixedQueryClock clock(now);
    test::TemporarySettings settings;
    QueryDefinition definition;
    LoadQuery(definition, settings.Store());

    QueryDefinition expected(now);
    expected.TypeFilter = BoundKind::Date;
    expected.DateAfter = At(1990, 1, 1);
    EXPECT_EQ(definition, expected);
    EXPECT_EQ(definition, FirstStartQuery());
    EXPECT_EQ(definition.FindFilter, FindKind::LastModified);
    EXPECT_EQ(definition.UserFilter, UserKind::Anyone);
    EXPECT_EQ(definition.DateFilter, DateWindow::After);
    EXPECT_EQ(definition.RegExp, 0);
    EXPECT_TRUE(definition.MatchLabel.isEmpty());
    EXPECT_TRUE(definition.AfterLabel.isEmpty());
    // Only DateAfter gets the 1990 start; the other three dates stay at the fixed now.
    for (const OleDate& date : {definition.DateBefore, definition.DateBetweenBefore, definition.DateBetweenAfter})
        EXPECT_EQ(date, now);
    EXPECT_FALSE(HoldsQuery(settings.Store())) << "loading stores nothing";
}

// One stored key is enough to leave the first-start case. A missing TypeFilter then loads as a
// label bound and a missing DateAfter as now, not as 1990-01-01.
TEST(QueryPersistenceTest, AStoredQueryIsKeptAsStoredWhateverItLacks)
{
    const OleDate now = At(2026, 12, 22, 9, 30, 15);
    test::FixedQueryClock clock(now);
    struct Row
    {
        const char* Name;
        // A null pointer marks the row that stores a whole default query; otherwise this is the
        // one key to write.
        const char* Value;
        QVariant Stored;
    };
    // Any one of the fifteen values stored makes the rest take their own defaults: a label bound,
    // now in every date.
    const Row rows[] = {
        {"the defaults stored whole", nullptr, QVariant()},
        {"a label", "AfterLabel", QStringLiteral("Build 100")},
        {"a find kind", "FindFilter", static_cast<int>(FindKind::AllVersions)},
        {"an empty date text", "DateBefore", QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        test::TemporarySettings settings;
        if (row.Value == nullptr)
            StoreQuery(QueryDefinition(now), settings.Store());
        else
            settings.Settings().setValue(Settings + u'/' + QString::fromLatin1(row.Value), row.Stored);
        // Being an ASSERT, a failure here ends the whole test, so the remaining rows do not run.
        ASSERT_TRUE(HoldsQuery(settings.Store()));
        QueryDefinition definition;
        LoadQuery(definition, settings.Store());
        EXPECT_EQ(definition.TypeFilter, BoundKind::Label);
        EXPECT_EQ(definition.DateAfter.Date(), now.Date());
    }
}

// The longest numeric prefix counts and the rest is ignored: leading white space is skipped,
// "2,75" stops at the comma and gives 2, and "2e+" drops the incomplete exponent. Text without a
// number gives 0, which is 1899-12-30, and is still a valid date.
TEST(QueryPersistenceTest, DateTextsLoadAsAtofReadsThem)
{
    struct Row
    {
        const char* name;
        QString text;
        QDate date;
        QTime time;
    };
    // The whole part counts days from 1899-12-30, so 2 is 1900-01-01. The fraction is a time of
    // day taken by its size even below zero: -1.25 is day -1, 1899-12-29, plus a quarter day,
    // 06:00. In the first row 0.645833 of a day is 55799.97 seconds, which has to round up to
    // reach 15:30:00.
    const Row rows[] = {
        {"six decimals", QStringLiteral("38790.645833"), QDate(2006, 3, 14), QTime(15, 30)},
        {"letters", QStringLiteral("yesterday"), QDate(1899, 12, 30), QTime(0, 0)},
        {"leading white space, trailing letters", QStringLiteral(" \t\n38790.5pm"), QDate(2006, 3, 14), QTime(12, 0)},
        {"spaces only", QStringLiteral("   "), QDate(1899, 12, 30), QTime(0, 0)},
        {"before day zero", QStringLiteral("-1.25"), QDate(1899, 12, 29), QTime(6, 0)},
        {"plus sign", QStringLiteral("+2"), QDate(1900, 1, 1), QTime(0, 0)},
        {"no integer part", QStringLiteral(".5"), QDate(1899, 12, 30), QTime(12, 0)},
        {"no fraction digits", QStringLiteral("3."), QDate(1900, 1, 2), QTime(0, 0)},
        {"exponent", QStringLiteral("3.87905e4"), QDate(2006, 3, 14), QTime(12, 0)},
        {"exponent without digits", QStringLiteral("2e+"), QDate(1900, 1, 1), QTime(0, 0)},
        {"comma ends the number", QStringLiteral("2,75"), QDate(1900, 1, 1), QTime(0, 0)},
        {"a lone point", QStringLiteral("."), QDate(1899, 12, 30), QTime(0, 0)},
        {"a lone sign", QStringLiteral("-"), QDate(1899, 12, 30), QTime(0, 0)},
        {"hexadecimal is not a day count", QStringLiteral("0x10"), QDate(1899, 12, 30), QTime(0, 0)},
        {"infinity is not a day count", QStringLiteral("inf"), QDate(1899, 12, 30), QTime(0, 0)},
    };
    const OleDate now = At(2026, 12, 22, 9, 30);
    test::FixedQueryClock clock(now);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::TemporarySettings settings;
        test::WriteProfileString(settings.Store(), Settings, QStringLiteral("DateAfter"), row.text);
        QueryDefinition definition;
        LoadQuery(definition, settings.Store());
        EXPECT_TRUE(definition.DateAfter.IsValid());
        EXPECT_EQ(definition.DateAfter.Date(), row.date);
        EXPECT_EQ(definition.DateAfter.Time(), row.time);
        // DateBefore has no stored text in these rows, so it keeps the fixed now whatever
        // DateAfter reads as.
        EXPECT_EQ(definition.DateBefore, now);
    }
}

// An empty text is treated like a missing one and keeps now, unlike blanks or letters, which read
// as day zero. Comparing the whole object also shows that the four empty keys count as a stored
// query, since the first-start bound does not appear.
TEST(QueryPersistenceTest, EmptyDateTextKeepsNow)
{
    const OleDate now = At(2026, 12, 22, 9, 30, 15);
    test::FixedQueryClock clock(now);
    test::TemporarySettings settings;
    for (const char* name : {"DateBefore", "DateAfter", "DateBetweenBefore", "DateBetweenAfter"})
        test::WriteProfileString(settings.Store(), Settings, QString::fromLatin1(name), QString());
    QueryDefinition definition;
    LoadQuery(definition, settings.Store());
    EXPECT_EQ(definition, QueryDefinition(now));
}

TEST(QueryPersistenceTest, StoredDateTextLoadsAndStoresBackUnchanged)
{
    test::TemporarySettings settings;
    test::WriteProfileString(
        settings.Store(), Settings, QStringLiteral("DateBetweenAfter"), QStringLiteral("38790.645833"));
    QueryDefinition definition;
    LoadQuery(definition, settings.Store());
    EXPECT_EQ(definition.DateBetweenAfter.Date(), QDate(2006, 3, 14));
    EXPECT_EQ(definition.DateBetweenAfter.Time(), QTime(15, 30));

    StoreQuery(definition, settings.Store());
    EXPECT_EQ(test::GetProfileString(settings.Store(), Settings, QStringLiteral("DateBetweenAfter"), QString()),
              QStringLiteral("38790.645833"));
}

// The text needs a point as decimal sign and no digit grouping, because reading stops at a comma:
// "38790,645833" would lose its time of day.
TEST(QueryPersistenceTest, DateTextIsFixedPointWithSixDecimalsWhateverTheLocale)
{
    struct Row
    {
        const char* name;
        double days;
        QString text;
    };
    const Row rows[] = {
        {"day zero", 0.0, QStringLiteral("0.000000")},
        {"an afternoon", 38790.0 + 15.5 / 24, QStringLiteral("38790.645833")},
        {"before day zero", -1.25, QStringLiteral("-1.250000")},
        {"no grouping", 2958465.5, QStringLiteral("2958465.500000")},
        {"rounded to six decimals", 1.0000006, QStringLiteral("1.000001")},
    };
    // A default-constructed QLocale copies the current default, which is put back after the loop.
    // The checks in between are EXPECTs, so a failing row still reaches that restore.
    const QLocale previous;
    // German formatting uses a decimal comma and groups digits with points, so any dependence on
    // the default locale would show in the rows.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatDateText(OleDate(row.days)), row.text);
        // The status plays no part in the text; an invalid date is written with the same day
        // count.
        EXPECT_EQ(FormatDateText(OleDate(row.days, OleDate::Status::Invalid)), row.text);
    }
    QLocale::setDefault(previous);
}

// Every field gets a value that could be damaged on the way: enum numbers outside the named range,
// outer blanks, a tab, a comma, quotes, a non-ASCII letter, a negative day and times one second
// from midnight.
TEST(QueryPersistenceTest, AllSixteenValuesRoundTripUntrimmedUnderTheirNames)
{
    test::TemporarySettings settings;
    QueryDefinition stored(At(2000, 1, 1));
    stored.FindFilter = static_cast<query::FindKind>(9); // out of range, kept as it is
    stored.MatchLabel = QStringLiteral(" Release ");
    stored.RegExp = 1;
    stored.DateFilter = DateWindow::Between;
    stored.TypeFilter = BoundKind::Date;
    stored.AfterLabel = QStringLiteral(" Build 1");
    stored.BeforeLabel = QStringLiteral("Build 2 ");
    stored.BetweenLabelAfter = QStringLiteral("\tBuild, 3");
    stored.BetweenLabelBefore = QString::fromUtf8("Ausgabe \"4\" ü");
    stored.UserFilter = static_cast<query::UserKind>(-3);
    stored.OtherUser = QStringLiteral("  bob  ");
    stored.DateBefore = At(2006, 3, 31, 23, 59, 59);
    stored.DateAfter = At(2006, 3, 14, 15, 30);
    stored.DateBetweenBefore = At(1899, 12, 29, 6);
    stored.DateBetweenAfter = At(1970, 1, 1, 0, 0, 1);
    stored.WithinDays = 30;
    StoreQuery(stored, settings.Store());
    // Writes pending changes to the file before a second QSettings opens it by path.
    settings.Settings().sync();

    QSettings reopenedSettings(settings.FilePath(), QSettings::IniFormat);
    reopenedSettings.beginGroup(Settings);
    QStringList names = reopenedSettings.childKeys();
    reopenedSettings.endGroup();
    // Sorting makes the comparison independent of the order in which childKeys returns the names.
    names.sort();
    EXPECT_EQ(names,
              QStringList({"AfterLabel",
                           "BeforeLabel",
                           "BetweenLabelAfter",
                           "BetweenLabelBefore",
                           "DateAfter",
                           "DateBefore",
                           "DateBetweenAfter",
                           "DateBetweenBefore",
                           "DateFilter",
                           "FindFilter",
                           "MatchLabel",
                           "OtherUser",
                           "RegExp",
                           "TypeFilter",
                           "UserFilter",
                           "WithinDays"}));

    SettingsStore reopened(reopenedSettings);
    EXPECT_EQ(test::GetProfileString(reopened, Settings, QStringLiteral("OtherUser"), QString()),
              QStringLiteral("  bob  "));
    // Starts from a date used in none of the stored fields, so a date that failed to load would
    // not match by chance.
    QueryDefinition loaded(At(2030, 6, 1));
    LoadQuery(loaded, reopened);
    EXPECT_EQ(static_cast<int>(loaded.FindFilter), 9);
    EXPECT_EQ(loaded.MatchLabel, stored.MatchLabel);
    EXPECT_EQ(loaded.RegExp, 1);
    EXPECT_EQ(loaded.DateFilter, stored.DateFilter);
    EXPECT_EQ(loaded.TypeFilter, stored.TypeFilter);
    EXPECT_EQ(loaded.AfterLabel, stored.AfterLabel);
    EXPECT_EQ(loaded.BeforeLabel, stored.BeforeLabel);
    EXPECT_EQ(loaded.BetweenLabelAfter, stored.BetweenLabelAfter);
    EXPECT_EQ(loaded.BetweenLabelBefore, stored.BetweenLabelBefore);
    EXPECT_EQ(static_cast<int>(loaded.UserFilter), -3);
    EXPECT_EQ(loaded.OtherUser, stored.OtherUser);
    EXPECT_EQ(loaded.WithinDays, 30);
    const std::pair<OleDate, OleDate> dates[] = {{loaded.DateBefore, stored.DateBefore},
                                                 {loaded.DateAfter, stored.DateAfter},
                                                 {loaded.DateBetweenBefore, stored.DateBetweenBefore},
                                                 {loaded.DateBetweenAfter, stored.DateBetweenAfter}};
    // Dates are compared by day and time instead of as whole values, because six decimals change
    // the day count slightly. One step is 0.0864 seconds, so the second survives: 00:00:01 is
    // stored as .000012, which is 1.04 seconds and rounds back to 1.
    for (const auto& [back, original] : dates) {
        EXPECT_EQ(back.Date(), original.Date());
        EXPECT_EQ(back.Time(), original.Time());
    }
}

// A key that is present but holds no number gives 0, cast to the enum without a fallback to the
// field's default; the number stored beside it still loads normally.
TEST(QueryPersistenceTest, UnreadableIntegersLoadAsZero)
{
    test::TemporarySettings settings;
    test::WriteProfileString(settings.Store(), Settings, QStringLiteral("FindFilter"), QStringLiteral("two"));
    test::WriteProfileInt(settings.Store(), Settings, QStringLiteral("UserFilter"), 2);
    QueryDefinition definition;
    LoadQuery(definition, settings.Store());
    EXPECT_EQ(static_cast<int>(definition.FindFilter), 0);
    EXPECT_EQ(static_cast<int>(definition.UserFilter), 2);
}

} // namespace
} // namespace qm::query

namespace qm::query {
namespace {

// A stored query without the WithinDays key keeps its date filter, bound kind and date, and
// WithinDays loads as 7.
TEST(QueryPersistenceTest, AStoreWrittenBeforeTheLastDaysWindowReadsAsBefore)
{
    test::TemporarySettings settings;
    QueryDefinition old(At(2000, 1, 1));
    old.DateFilter = DateWindow::Before;
    old.TypeFilter = BoundKind::Date;
    old.DateBefore = At(2006, 3, 31);
    StoreQuery(old, settings.Store());
    // The key is removed after storing, by its full group/name path, because StoreQuery writes
    // WithinDays along with the other fields.
    settings.Settings().remove(QStringLiteral("Settings/WithinDays"));

    QueryDefinition loaded(At(2030, 6, 1));
    LoadQuery(loaded, settings.Store());
    EXPECT_EQ(loaded.DateFilter, DateWindow::Before);
    EXPECT_EQ(loaded.TypeFilter, BoundKind::Date);
    EXPECT_EQ(loaded.DateBefore.Date(), QDate(2006, 3, 31));
    EXPECT_EQ(loaded.WithinDays, 7);
}

} // namespace
} // namespace qm::query
