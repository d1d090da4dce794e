// SPDX-License-Identifier: MIT
// How an accepted version becomes a row: the record, the seven texts the store makes of it, the
// count line.
#include "report/ResultRows.h"
#include "results/DateColumn.h"
#include "results/DisplayWidth.h"
#include "results/ResultsStore.h"
#include "tests/report/FakeReportHost.h"
#include "tests/report/ReportQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace qm::test {
namespace {

using report::ResultRows;
using results::ActionKind;
using results::DateColumn;
using results::DateForm;
using results::RowTexts;

// Follows an accepted version from the engine's fields to what the user reads. MakeRecord turns
// path, version and kind into a record, ResultsStore keeps records and gives back their cell
// texts, and DateColumn writes the dates. AddResultRow hands the row to the host and then updates
// the count. The locale is fixed here because date texts depend on it, and the expected strings
// must not change with the settings of the machine.
const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);

// All texts are filled with values that differ from each other, so an empty or swapped field in a
// result shows at once. A test clears the field whose absence it is about. An empty date gives a
// version without a date, since At returns a zero OleDate for it.
sourcesafe::SourceSafeVersion Version(int number, const QString& date)
{
    sourcesafe::SourceSafeVersion version;
    version.User = QStringLiteral("alice");
    version.VersionNumber = number;
    version.Action = QStringLiteral("Checked in $/Web/site");
    version.Date = At(date);
    version.Comment = QStringLiteral("Fixed crash");
    version.Label = QStringLiteral("Release 1.0");
    version.LabelComment = QStringLiteral("shipped");
    return version;
}

// The slash itself belongs to neither part, so a file in the root gets the project "$" and not
// "$/". A path with no slash at all is taken as a name with an empty project.
TEST(ResultRowsTest, NameAndPathSplitAtTheLastSlash)
{
    const struct
    {
        const char* path;
        const char* name;
        const char* project;
    } rows[] = {
        {"$/Web/site/index.htm", "index.htm", "$/Web/site"},
        {"$/readme.txt", "readme.txt", "$"},
        {"loose.txt", "loose.txt", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const auto record = ResultRows::MakeRecord(row.path, Version(1, "2006-03-21"), ActionKind::Created);
        EXPECT_EQ(record.Name, row.name);
        EXPECT_EQ(record.Path, row.project);
    }
}

// The moment is kept twice: Date is cut to the day, while Moment keeps 14:02:07 for the text of
// the date column. Code that compares the two must expect them to differ.
TEST(ResultRowsTest, RecordKeepsTheWholeDayAndTheTextsKeepTheTime)
{
    const auto version = Version(12, "2006-03-21 14:02:07");
    const auto record = ResultRows::MakeRecord("$/Web/site/index.htm", version, ActionKind::CheckedIn);
    EXPECT_EQ(record.User, "alice");
    EXPECT_EQ(record.VersionNumber, 12);
    EXPECT_EQ(record.Date, At("2006-03-21"));
    EXPECT_EQ(record.Comment, "Fixed crash");
    EXPECT_EQ(record.Label, "Release 1.0");
    EXPECT_EQ(record.Kind, ActionKind::CheckedIn);
    EXPECT_EQ(record.Moment, version.Date);
}

// The label comment is used only when the version has no comment of its own. With both present, as
// in the test above, "Fixed crash" wins.
TEST(ResultRowsTest, ALabelCommentStandsInForAnEmptyComment)
{
    auto version = Version(3, "2006-03-21");
    version.Comment.clear();
    const auto record = ResultRows::MakeRecord("$/a.txt", version, ActionKind::Labeled);
    EXPECT_EQ(record.Comment, "shipped");
}

// The version passed in is fully filled, so each blank here comes from the kind DeletedItem and
// not from missing data. Number 0 and day 0.0 are what the store later shows as empty cells.
TEST(ResultRowsTest, ADeletedRowHoldsOnlyNameAndPath)
{
    const auto version = Version(12, "2006-03-21 14:02");
    const auto record = ResultRows::MakeRecord("$/Web/old.htm", version, ActionKind::DeletedItem);
    EXPECT_EQ(record.Name, "old.htm");
    EXPECT_EQ(record.Path, "$/Web");
    EXPECT_EQ(record.User, "");
    EXPECT_EQ(record.VersionNumber, 0);
    EXPECT_EQ(record.Date.Days(), 0.0);
    EXPECT_EQ(record.Comment, "");
    EXPECT_EQ(record.Label, "");
    EXPECT_EQ(record.Kind, ActionKind::DeletedItem);
}

// The store keeps a row as numbers and shared texts and makes its cell texts when asked: each
// column must read as the texts the rows held when they were made as they were added.
TEST(ResultRowsTest, TheStoreShowsEveryColumnAsTheRowsTextsWere)
{
    struct Case
    {
        const char* filePath;
        const char* fileName;
        sourcesafe::SourceSafeVersion version;
        ActionKind kind;
        DateForm form;
        // The first text is empty in every case; the other seven are name, project, version
        // number, label, user, date and comment, in that order.
        RowTexts texts;
    };
    auto noComment = Version(3, "2006-03-21 09:05:00");
    noComment.Comment.clear();
    // The last second of a year, to catch a date rounded into the next day, and a user name
    // outside ASCII.
    auto unlabelled = Version(7, "1999-12-31 23:59:59");
    unlabelled.Label.clear();
    unlabelled.User = QStringLiteral("Bj\u00f6rn");
    // Midnight must be written as 12:00:00 AM and not be left out as a missing time. The comment
    // holds wide characters and a line break, and the store has to give both back unchanged.
    auto wide = Version(100, "2006-03-22 00:00:00");
    wide.Comment = QStringLiteral("\u4fee\u6b63 line one\r\nline two");
    const Case cases[] = {
        {"$/Web/site/index.htm",
         "index.htm",
         Version(12, "2006-03-21 14:02:07"),
         ActionKind::CheckedIn,
         DateForm::Locale,
         {"", "index.htm", "$/Web/site", "12", "Release 1.0", "alice", "3/21/2006 (2:02:07 PM)", "Fixed crash"}},
        {"$/a.txt",
         "a.txt",
         noComment,
         ActionKind::Labeled,
         DateForm::Locale,
         {"", "a.txt", "$", "3", "Release 1.0", "alice", "3/21/2006 (9:05:00 AM)", "shipped"}},
        {"$/a.txt",
         "a.txt",
         unlabelled,
         ActionKind::Created,
         DateForm::Locale,
         {"", "a.txt", "$", "7", "", "Bj\u00f6rn", "12/31/1999 (11:59:59 PM)", "Fixed crash"}},
        {"$/Web/old.htm",
         "old.htm",
         Version(12, "2006-03-21 14:02"),
         ActionKind::DeletedItem,
         DateForm::Locale,
         {"", "old.htm", "$/Web", "", "", "", "", ""}},
        {"$/x/y/z.c",
         "z.c",
         wide,
         ActionKind::Other,
         DateForm::Locale,
         {"", "z.c", "$/x/y", "100", "Release 1.0", "alice", "3/22/2006 (12:00:00 AM)", wide.Comment}},
        {"$/Web/site/index.htm",
         "index.htm",
         Version(12, "2006-03-21 14:02:07"),
         ActionKind::CheckedIn,
         DateForm::Iso,
         {"", "index.htm", "$/Web/site", "12", "Release 1.0", "alice", "2006-03-21T14:02:07", "Fixed crash"}},
        {"$/Web/old.htm",
         "old.htm",
         Version(12, "2006-03-21 14:02"),
         ActionKind::DeletedItem,
         DateForm::Iso,
         {"", "old.htm", "$/Web", "", "", "", "", ""}},
    };
    // The form is set on the store as a whole, so each form gets its own store with only the cases
    // that expect it.
    for (const DateForm form : {DateForm::Locale, DateForm::Iso}) {
        // All rows in one store, so that the rows that share a text are seen to keep their own.
        results::ResultsStore store(UnitedStates);
        store.SetDateForm(form);
        std::vector<const Case*> added;
        for (const Case& c : cases) {
            if (c.form != form)
                continue;
            store.AppendRow(ResultRows::MakeRecord(QString::fromUtf8(c.filePath), c.version, c.kind));
            // Filled in step with the store, so that row n of the store belongs to added[n]. The
            // pointers stay good because the array of cases is not touched again.
            added.push_back(&c);
        }
        for (int row = 0; row < store.RowCount(); ++row) {
            const Case& c = *added[static_cast<std::size_t>(row)];
            SCOPED_TRACE(std::string(c.filePath) + (form == DateForm::Iso ? " in ISO" : ""));
            EXPECT_EQ(store.TextsOfRow(row), c.texts);
            // One string serves all the columns of a row, so each view is compared before the next
            // call is given the same string.
            QString scratch;
            for (int column = 0; column < results::ColumnCount; ++column) {
                EXPECT_EQ(store.CellText(row, column), c.texts[static_cast<std::size_t>(column)]) << column;
                EXPECT_EQ(store.CellView(row, column, scratch), c.texts[static_cast<std::size_t>(column)]) << column;
            }
            EXPECT_EQ(store.Record(row).Name, c.fileName);
        }
        // The widths are those of the longest texts the rows show.
        std::array<std::uint16_t, results::ColumnCount> widths{};
        // Worked out from the expected texts and not from the store's own, so a wrong text cannot
        // confirm a wrong width. In the locale form, for example, the version column is decided by
        // "100" against "12", "3" and "7".
        for (const Case* c : added) {
            for (std::size_t column = 0; column < widths.size(); ++column)
                widths[column] =
                    std::max(widths[column], static_cast<std::uint16_t>(results::DisplayWidth(c->texts[column])));
        }
        EXPECT_EQ(store.TextWidths(), widths);
    }
}

// The same moment is written by each locale's own rules for day order, separators and the 12- or
// 24-hour clock: 14:02 is 2:02:00 PM in the United States and stays 14:02:00 in Germany and the
// United Kingdom. The parentheses around the time are the column's own.
TEST(ResultRowsTest, DateColumnFollowsTheLocale)
{
    const OleDate date = At("2006-03-21 14:02:00");
    EXPECT_EQ(DateColumn(UnitedStates).Text(date), "3/21/2006 (2:02:00 PM)");
    EXPECT_EQ(DateColumn(UnitedStates).Text(At("2006-03-15 09:15:00")), "3/15/2006 (9:15:00 AM)");
    EXPECT_EQ(DateColumn(QLocale(QLocale::German, QLocale::Germany)).Text(date), "21.03.2006 (14:02:00)");
    EXPECT_EQ(DateColumn(QLocale(QLocale::English, QLocale::UnitedKingdom)).Text(date), "21/03/2006 (14:02:00)");
}

TEST(ResultRowsTest, DateColumnKeepsEachDayAndTimeApart)
{
    // One column for a whole run: days and times met before come back for their own rows only.
    const DateColumn dates(UnitedStates);
    // Each row shares a part with the first: the second its time, the third its day, the fourth
    // its day and month but not its year. A text remembered under too small a key would turn up in
    // the wrong row. The last repeats the first, to see a remembered text come back.
    const std::pair<const char*, const char*> rows[] = {
        {"2006-03-21 14:02:00", "3/21/2006 (2:02:00 PM)"},
        {"2006-03-22 14:02:00", "3/22/2006 (2:02:00 PM)"},
        {"2006-03-21 00:00:00", "3/21/2006 (12:00:00 AM)"},
        {"2007-03-21 14:02:01", "3/21/2007 (2:02:01 PM)"},
        {"2006-03-21 14:02:00", "3/21/2006 (2:02:00 PM)"},
    };
    for (const auto& [date, text] : rows)
        EXPECT_EQ(dates.Text(At(date)), text) << date;
}

// Version 1 of a.txt has no date, so it gives neither a row nor a step of the count, which goes
// from 1 straight to 2 with b.txt.
TEST(ResultRowsTest, EveryRowSetsTheCountAndDatelessVersionsGiveNone)
{
    const MemoryDatabase database{QString()};
    FakeReportHost host(database);
    ResultRows rows(host);
    rows.AddResultRow("$/a.txt", Version(2, "2006-03-21"), ActionKind::CheckedIn);
    rows.AddResultRow("$/a.txt", Version(1, ""), ActionKind::Created);
    rows.AddResultRow("$/b.txt", Version(1, "2006-03-20"), ActionKind::Created);
    EXPECT_EQ(
        host.Events,
        QStringList(
            {"row $/a.txt v2 CheckedIn", "found Files Found: 1", "row $/b.txt v1 Created", "found Files Found: 2"}));
}

// Only the count is left out; the rows still reach the host as before.
TEST(ResultRowsTest, AHostWithoutACountLineIsToldNoCount)
{
    const MemoryDatabase database{QString()};
    FakeReportHost host(database);
    host.ShowsCountLine = false;
    ResultRows rows(host);
    rows.AddResultRow("$/a.txt", Version(2, "2006-03-21"), ActionKind::CheckedIn);
    rows.AddResultRow("$/b.txt", Version(1, "2006-03-20"), ActionKind::Created);
    EXPECT_EQ(host.Events, QStringList({"row $/a.txt v2 CheckedIn", "row $/b.txt v1 Created"}));
}

// The host takes one row and refuses the second. The count is sent only for a row the host
// accepted, so it never runs ahead of the list.
TEST(ResultRowsTest, ARefusedRowLeavesTheCountAlone)
{
    const MemoryDatabase database{QString()};
    FakeReportHost host(database);
    host.RowLimit = 1;
    ResultRows rows(host);
    rows.AddResultRow("$/a.txt", Version(2, "2006-03-21"), ActionKind::CheckedIn);
    rows.AddResultRow("$/b.txt", Version(1, "2006-03-20"), ActionKind::Created);
    EXPECT_EQ(host.Events, QStringList({"row $/a.txt v2 CheckedIn", "found Files Found: 1"}));
}

} // namespace
} // namespace qm::test
