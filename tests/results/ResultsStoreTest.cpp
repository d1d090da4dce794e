// SPDX-License-Identifier: MIT
#include "results/ResultsStore.h"
#include "tests/results/ResultsTestRows.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <vector>

namespace qm::results {
namespace {

using results::ActionKind;
using test::TestRow;

// clang-format off
const TestRow SortRows[] = {
    // Name         Path    Ver  Label  User    Date     Comment  Kind
    {"beta.cpp",   "$/b",   10,  "",    "zoe",  38800.0, "fix",   ActionKind::CheckedIn},
    {"Alpha.cpp",  "$/a",    9,  "v1",  "Adam", 38801.0, "add",   ActionKind::Created},
    {"gamma.cpp",  "$/C",    2,  "rc",  "mia",  38799.0, "Boost", ActionKind::Labeled},
    {"delta.cpp",  "$",      0,  "",    "",         0.0, "",      ActionKind::DeletedItem},
    {"eps.cpp",    "$/d",    1,  "x",   "bob",  38790.0, "c",     ActionKind::Other},
    // Equal to the first row in every column but the label, which equals the second's, as a
    // column sorts it: its texts differ only in case, its date only in the time of day.
    {"BETA.cpp",   "$/B",   10,  "V1",  "ZOE",  38800.7, "FIX",   ActionKind::CheckedIn},
};
// clang-format on

std::vector<int> RecordsInRowOrder(const ResultsStore& store)
{
    // Element r is the index of the record shown at row r: {4, 1, ...} means that row 0 shows
    // record 4, "eps.cpp", and row 1 shows record 1.
    return store.RowOrder();
}

// Reads through Record(), which takes a row and so follows the current sort, unlike RecordAt(),
// which takes the record's fixed index.
std::vector<QString> NamesInRowOrder(const ResultsStore& store)
{
    std::vector<QString> names;
    for (int row = 0; row < store.RowCount(); ++row)
        names.push_back(store.Record(row).Name);
    return names;
}

// Sorts the same six rows by each column in both directions, and checks the row order as well as
// that CompareRows agrees with it.
TEST(ResultsStore, SortsEveryColumnByItsRecordValue)
{
    struct Case
    {
        const char* name;
        int column;
        bool ascending;
        // Expected record indices from the top row down, as RowOrder() returns them.
        std::vector<int> records;
    };
    // Rows that compare equal keep the order they had, in either direction.
    const Case cases[] = {
        {"kind ascending: Other, Created, CheckedIn, Labeled, DeletedItem", 0, true, {4, 1, 0, 5, 2, 3}},
        {"kind descending", 0, false, {3, 2, 0, 5, 1, 4}},
        {"name ignores case", 1, true, {1, 0, 5, 3, 4, 2}},
        {"name descending", 1, false, {2, 4, 3, 0, 5, 1}},
        {"path ignores case, the root first", 2, true, {3, 1, 0, 5, 2, 4}},
        {"path descending", 2, false, {4, 2, 0, 5, 1, 3}},
        {"version as a number: 9 before 10", 3, true, {3, 4, 2, 1, 0, 5}},
        {"version descending", 3, false, {0, 5, 1, 2, 4, 3}},
        {"label, empty ones first in their order", 4, true, {0, 3, 2, 1, 5, 4}},
        {"label descending", 4, false, {4, 1, 5, 2, 0, 3}},
        {"user", 5, true, {3, 1, 4, 2, 0, 5}},
        {"user descending", 5, false, {0, 5, 2, 4, 1, 3}},
        {"date as a day number", 6, true, {3, 4, 2, 0, 5, 1}},
        {"date descending", 6, false, {1, 0, 5, 2, 4, 3}},
        {"comment ignores case", 7, true, {3, 1, 2, 4, 0, 5}},
        {"comment descending", 7, false, {0, 5, 4, 2, 1, 3}},
    };
    // The window sorts on a thread of its own, to the same order.
    for (const bool onThread : {false, true})
        for (const Case& row : cases) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(onThread ? "on a thread" : "in place");
            // Each case needs a fresh store. Ties keep their earlier order, so rows left sorted by
            // the previous case could change where records 0 and 5 land.
            ResultsStore store(QLocale(QLocale::English, QLocale::UnitedStates));
            test::AppendRows(store, SortRows);
            store.SetSortColumn(row.column, row.ascending ? SortDirection::Ascending : SortDirection::Descending);
            // The overload that takes a callable must also be finished when it returns: Sorting()
            // and the row order are checked straight afterwards with no wait in between.
            if (onThread)
                store.SortResults([] {});
            else
                store.SortResults();
            EXPECT_FALSE(store.Sorting());
            // Descending is not the ascending list read backwards. By kind, records 0 and 5 are
            // both CheckedIn, so 0 stands before 5 in {4, 1, 0, 5, 2, 3} and in {3, 2, 0, 5, 1,
            // 4}.
            EXPECT_EQ(RecordsInRowOrder(store), row.records);
            // The records themselves never move.
            EXPECT_EQ(store.RecordAt(1).Name, "Alpha.cpp");
            // CompareRows takes row positions, not record indices, and applies the current
            // direction, so neighbours must never compare greater, even in a descending sort.
            for (int r = 0; r + 1 < store.RowCount(); ++r)
                EXPECT_LE(store.CompareRows(r, r + 1), 0) << "rows " << r << " and " << r + 1;
        }
}

// Rows 0 and 1 differ in case and in time of day (38800.25 and 38800.95) but share the day 38800.
// Row 2 differs from them in the last letter of its name and falls on day 38801.
TEST(ResultsStore, ComparesNamesWithoutCaseAndDatesByWholeDay)
{
    // clang-format off
    const TestRow rows[] = {
        {"readme.txt", "$/a", 3, "", "ann", 38800.25, "", ActionKind::CheckedIn},
        {"README.TXT", "$/a", 4, "", "ann", 38800.95, "", ActionKind::CheckedIn},
        {"readme.txu", "$/a", 4, "", "ann", 38801.00, "", ActionKind::CheckedIn},
    };
    // clang-format on
    ResultsStore store(QLocale(QLocale::English, QLocale::UnitedStates));
    test::AppendRows(store, rows);
    store.SetSortColumn(1, SortDirection::Ascending);
    // No sort has run yet, so rows and records still have the same numbers here.
    EXPECT_EQ(store.CompareRows(0, 1), 0);
    EXPECT_LT(store.CompareRows(1, 2), 0);
    store.SetSortColumn(6, SortDirection::Ascending);
    EXPECT_EQ(store.CompareRows(0, 1), 0);
    EXPECT_LT(store.CompareRows(1, 2), 0);
    store.SetSortColumn(6, SortDirection::Descending);
    // Descending flips the sign of the result: day 38800 against day 38801 was negative and is now
    // positive.
    EXPECT_GT(store.CompareRows(1, 2), 0);

    // A sort compares the same way through its collation keys.
    store.SetSortColumn(1, SortDirection::Descending);
    store.SortResults();
    // "readme.txu" is the greatest name and comes first. The two spellings of "readme.txt" tie and
    // stay in the order 0, 1.
    EXPECT_EQ(RecordsInRowOrder(store), (std::vector<int>{2, 0, 1}));
    // After the sort, rows 1 and 2 show records 0 and 1, the equal pair.
    EXPECT_EQ(store.CompareRows(1, 2), 0);
}

// Valid columns run from 0 to 7, so the cases take one value below the range, the first one above
// it and one far beyond.
TEST(ResultsStore, SortColumnOutsideTheColumnsComparesAllRowsEqual)
{
    for (const int column : {-1, 8, 99}) {
        SCOPED_TRACE(column);
        ResultsStore store;
        test::AppendRows(store, SortRows);
        store.SetSortColumn(column, SortDirection::Ascending);
        store.SortResults();
        // With every pair equal, a sort that keeps ties in place leaves the rows as they were
        // appended.
        EXPECT_EQ(RecordsInRowOrder(store), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        for (int a = 0; a < store.RowCount(); ++a)
            for (int b = 0; b < store.RowCount(); ++b)
                EXPECT_EQ(store.CompareRows(a, b), 0);
        // No header shows a sort image, because none of them is the sort column.
        for (int header = 0; header < ColumnCount; ++header)
            EXPECT_EQ(store.HeaderImage(header), -1) << "header " << header;
    }
}

// Toggle reverses the direction only when the column is already the sort column; a new column
// takes over the current direction. An explicit direction is applied as given, whether or not the
// column changes.
TEST(ResultsStore, SetSortColumnStartsANewColumnInThePreviousDirection)
{
    struct Step
    {
        const char* name;
        int column;
        SortDirection direction;
        int expectedColumn;
        bool expectedAscending;
    };
    // The steps run on one store and build on each other, so reordering or removing one changes
    // what later ones should expect. For instance, column 3 starts descending only because the
    // step before left column 1 descending.
    const Step steps[] = {
        {"a new column keeps ascending", 1, SortDirection::Toggle, 1, true},
        {"the same column again reverses", 1, SortDirection::Toggle, 1, false},
        {"another column keeps descending", 3, SortDirection::Toggle, 3, false},
        {"an explicit direction on the same column", 3, SortDirection::Ascending, 3, true},
        {"an explicit direction on a new column", 5, SortDirection::Descending, 5, false},
        {"the same explicit direction again", 5, SortDirection::Descending, 5, false},
        {"a column outside the list", 9, SortDirection::Toggle, 9, false},
        {"back to the image column", 0, SortDirection::Toggle, 0, false},
        {"the image column reversed", 0, SortDirection::Toggle, 0, true},
    };
    ResultsStore store;
    test::AppendRows(store, SortRows);
    // A new store starts on column 0, ascending, before any call to SetSortColumn.
    EXPECT_EQ(store.SortColumn(), 0);
    EXPECT_TRUE(store.SortAscending());
    EXPECT_EQ(store.HeaderImage(0), 1);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        store.SetSortColumn(step.column, step.direction);
        EXPECT_EQ(store.SortColumn(), step.expectedColumn);
        EXPECT_EQ(store.SortAscending(), step.expectedAscending);
        for (int header = 0; header < ColumnCount; ++header) {
            // The sort column's header has image 1 for ascending and 0 for descending, the others
            // -1. At the step with column 9 no header matches, so all of them expect -1.
            const int expected = header == step.expectedColumn ? (step.expectedAscending ? 1 : 0) : -1;
            EXPECT_EQ(store.HeaderImage(header), expected) << "header " << header;
        }
        // Setting the sort state does not sort.
        EXPECT_EQ(RecordsInRowOrder(store), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

TEST(ResultsStore, AppendsAtTheEndAndKeepsTheLongestTextPerColumn)
{
    ResultsStore store(QLocale(QLocale::English, QLocale::UnitedStates));
    // The value-initialized array is all zeros, the widths of a store without rows.
    EXPECT_EQ(store.TextWidths(), (std::array<std::uint16_t, ColumnCount>{}));
    test::AppendRows(store, SortRows);
    // Name "Alpha.cpp", Path "$/a", Ver "10", Label "v1", User "Adam", Date "3/25/2006 (12:00:00 AM)",
    // Comment "Boost".
    EXPECT_EQ(store.TextWidths(), (std::array<std::uint16_t, ColumnCount>{0, 9, 3, 2, 2, 4, 23, 5}));

    store.SetSortColumn(1, SortDirection::Ascending);
    store.SortResults();
    const TestRow late = {"a.c", "$/a/much/longer", 7, "", "", 1.0, "", ActionKind::CheckedIn};
    // A row appended after a sort goes to the end and is not sorted in: "a.c" gets row 6 although
    // it would come before "Alpha.cpp" by name.
    EXPECT_EQ(store.AppendRow(test::RecordOf(late)), 6);
    EXPECT_EQ(store.Record(6).Name, "a.c");
    EXPECT_EQ(store.CellText(6, 2), "$/a/much/longer");
    // The image column, a column past the last one and a row past the last one each give an empty
    // text. With seven rows, row 7 is the first that does not exist.
    EXPECT_EQ(store.CellText(6, 0), "");
    EXPECT_EQ(store.CellText(6, 8), "");
    EXPECT_EQ(store.CellText(7, 1), "");
    EXPECT_EQ(store.TextWidths()[2], 15);
    // Row 0 shows record 1 since the sort by name, so these are the texts of "Alpha.cpp".
    const RowTexts texts = store.TextsOfRow(0);
    EXPECT_EQ(texts[0], "");
    EXPECT_EQ(texts[1], "Alpha.cpp");
    EXPECT_EQ(texts[7], "add");

    // Widths count display columns: a wide character takes two, a combining mark none.
    const TestRow wide = {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.txt", "$", 1, "", "", 1.0, "", ActionKind::CheckedIn};
    const TestRow combining = {"", "$", 1, "", "", 1.0, "cafe\xcc\x81 au lait du matin", ActionKind::CheckedIn};
    store.AppendRow(test::RecordOf(wide));
    store.AppendRow(test::RecordOf(combining));
    // Three wide characters at two columns each and four for ".txt" make 10, one more than
    // "Alpha.cpp", the longest name before.
    EXPECT_EQ(store.TextWidths()[1], 10);
    // The comment has 22 code points, but the combining accent takes no column, which leaves 21.
    EXPECT_EQ(store.TextWidths()[7], 21);

    // Clearing drops the records and sets the widths back to zero, so a long text from earlier
    // results no longer counts.
    store.ClearResults();
    EXPECT_EQ(store.RowCount(), 0);
    EXPECT_TRUE(store.ResultRecords().empty());
    EXPECT_EQ(store.TextWidths(), (std::array<std::uint16_t, ColumnCount>{}));
    // The sort state outlives the rows.
    EXPECT_EQ(store.SortColumn(), 1);
    // Row numbers start again at 0 after clearing.
    EXPECT_EQ(store.AppendRow(test::RecordOf(late)), 0);
}

TEST(ResultsStore, CollatesInTheGivenLocale)
{
    // clang-format off
    const TestRow rows[] = {
        {"zeta", "$", 1, "", "", 1.0, "", ActionKind::CheckedIn},
        {"\xc3\xa4rlig", "$", 1, "", "", 1.0, "", ActionKind::CheckedIn},
        {"Apa", "$", 1, "", "", 1.0, "", ActionKind::CheckedIn},
    };
    // clang-format on
    ResultsStore store(QLocale(QLocale::English, QLocale::UnitedStates));
    test::AppendRows(store, rows);
    store.SetSortColumn(1, SortDirection::Ascending);
    store.SortResults();
    // English sorts "ä" with "a", and the letter after it decides: "p" comes before "r", so "Apa"
    // precedes "ärlig".
    EXPECT_EQ(NamesInRowOrder(store), (std::vector<QString>{"Apa", QString::fromUtf8("\xc3\xa4rlig"), "zeta"}));

    // Swedish puts "ä" after "z".
    store.SetLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
    // The new order is checked after another sort, which has to use the new locale rather than
    // anything kept from the first one.
    store.SortResults();
    EXPECT_EQ(NamesInRowOrder(store), (std::vector<QString>{"Apa", "zeta", QString::fromUtf8("\xc3\xa4rlig")}));
}

// The C locale's collator keeps case in its sort keys; the text columns ignore it all the same.
TEST(ResultsStore, SortsCaseBlindInTheCLocaleToo)
{
    // clang-format off
    const TestRow rows[] = {
        {"readme.txt", "$/b", 1, "", "", 1.0, "", ActionKind::CheckedIn},
        {"Le.txt", "$/a", 1, "", "", 1.0, "", ActionKind::CheckedIn},
        {"README.TXT", "$/a", 1, "", "", 1.0, "", ActionKind::CheckedIn},
        {"clingBling.txt", "$/a", 1, "", "", 1.0, "", ActionKind::CheckedIn},
    };
    // clang-format on
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        // Names the locale in a failure message, since both passes run the same checks.
        SCOPED_TRACE(locale.name().toStdString());
        ResultsStore store(locale);
        test::AppendRows(store, rows);
        store.SetSortColumn(1, SortDirection::Ascending);
        store.SortResults();
        // Equal names keep the order they were found in.
        EXPECT_EQ(NamesInRowOrder(store),
                  (std::vector<QString>{"clingBling.txt", "Le.txt", "readme.txt", "README.TXT"}));
        EXPECT_EQ(store.CompareRows(2, 3), 0);
    }
}

// The handlers write into one list, so the test pins the order of the signals across kinds. They
// also read the store while handling a signal, which pins the state it must be in at that moment.
TEST(ResultsStore, SignalsEveryChangeOfTheRows)
{
    ResultsStore store;
    std::vector<QString> events;
    // The row must already be counted when this arrives: the first append reads "appended 0 of 1".
    QObject::connect(&store, &ResultsStore::RowAppended, [&](int row) {
        events.push_back(QStringLiteral("appended %1 of %2").arg(row).arg(store.RowCount()));
    });
    QObject::connect(&store, &ResultsStore::AboutToBeSorted, [&] { events.push_back(QStringLiteral("sort")); });
    QObject::connect(&store, &ResultsStore::Sorted, [&] { events.push_back(QStringLiteral("sorted")); });
    // The signal carries the previous sort column, while SortColumn() must already return the new
    // one.
    QObject::connect(&store, &ResultsStore::SortStateChanged, [&](int previous) {
        events.push_back(QStringLiteral("state %1 -> %2").arg(previous).arg(store.SortColumn()));
    });
    // Listeners can still see the rows here, as the count of 1 shows; by the time of Cleared it is
    // 0.
    QObject::connect(&store, &ResultsStore::AboutToBeCleared, [&] {
        events.push_back(QStringLiteral("clear %1").arg(store.RowCount()));
    });
    QObject::connect(
        &store, &ResultsStore::Cleared, [&] { events.push_back(QStringLiteral("cleared %1").arg(store.RowCount())); });
    store.AppendRow(test::RecordOf(SortRows[0]));
    store.SetSortColumn(2, SortDirection::Toggle);
    store.SortResults();
    store.ClearResults();
    // Setting the sort column signals only the state change. The pair "sort" and "sorted" comes
    // from the separate SortResults call.
    const std::vector<QString> expected = {"appended 0 of 1", "state 0 -> 2", "sort", "sorted", "clear 1", "cleared 0"};
    EXPECT_EQ(events, expected);
}

// Each distinct text is held once, and a test of a text is made once for all rows that have it.
TEST(ResultsStore, RowsShareTheirTextsAndATestOfThemIsMadeOncePerText)
{
    ResultsStore store(QLocale(QLocale::English, QLocale::UnitedStates));
    test::AppendRows(store, SortRows);
    // Appending the same rows again makes row r + 6 a copy of row r, which the index comparison
    // below relies on.
    test::AppendRows(store, SortRows);
    // These are the columns that keep shared texts: name, path, label, user and comment.
    for (const int column : {1, 2, 4, 5, 7}) {
        SCOPED_TRACE(column);
        const SharedTexts* texts = store.ColumnTexts(column);
        // An assertion that ends the test, because the pointer is used right below.
        ASSERT_NE(texts, nullptr);
        for (int row = 0; row < store.RowCount(); ++row)
            EXPECT_EQ(texts->Text(store.TextIndex(row, column)), store.CellText(row, column)) << row;
        // The second run of rows found every text there already.
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(store.TextIndex(row, column), store.TextIndex(row + 6, column)) << row;
    }
    // Texts are told apart by case even though sorting ignores it, so "beta.cpp" and "BETA.cpp"
    // count as two. The second run of rows adds none.
    EXPECT_EQ(store.ColumnTexts(1)->Count(), 7U) << "six names and the empty text";
    EXPECT_EQ(store.ColumnTexts(5)->Count(), 6U) << "zoe and ZOE are two texts, \"\" is always there";
    // Kind, version and date have no shared texts, nor does a column outside the list; callers
    // must expect null for these.
    for (const int column : {0, 3, 6, 8})
        EXPECT_EQ(store.ColumnTexts(column), nullptr) << column;

    // The result has one flag per distinct text, not per row, so it has to be looked up with
    // TextIndex. The match ignores case: "ETA" is found in "beta.cpp" and "BETA.cpp".
    const std::vector<bool> holds = store.ColumnTexts(1)->Containing(u"ETA");
    std::vector<QString> found;
    for (int row = 0; row < store.RowCount(); ++row) {
        if (holds[store.TextIndex(row, 1)])
            found.push_back(store.CellText(row, 1));
    }
    // Both spellings turn up once for each run of rows, in the order appended, since nothing was
    // sorted.
    EXPECT_EQ(found, (std::vector<QString>{"beta.cpp", "BETA.cpp", "beta.cpp", "BETA.cpp"}));
}

// The copy and difference commands take a row's version as a number, never from its Ver text.
TEST(ResultsStore, ARowCarriesItsVersionNumberExceptADeletedFilesRow)
{
    results::VersionRecord record;
    // The number stays 12 throughout, so only the kind can make the result differ.
    record.VersionNumber = 12;
    for (const results::ActionKind kind : {results::ActionKind::Created,
                                           results::ActionKind::CheckedIn,
                                           results::ActionKind::Labeled,
                                           results::ActionKind::Other}) {
        record.Kind = kind;
        EXPECT_EQ(results::VersionOf(record), 12);
    }
    record.Kind = results::ActionKind::DeletedItem;
    // A deleted item gives no value at all, even though its record still holds 12, so callers must
    // test the result before using it.
    EXPECT_EQ(results::VersionOf(record), std::nullopt);
}

} // namespace
} // namespace qm::results
