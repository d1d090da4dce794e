// SPDX-License-Identifier: MIT
#include "results/ResultsFilter.h"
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
const TestRow FilterRows[] = {
    // Name          Path            Ver  Label     User     Date     Comment                Kind
    {"main.cpp",    "$/Proj/src",    12,  "",       "ann",   38797.0, "Fixed the crash",     ActionKind::CheckedIn},
    {"README.TXT",  "$",              1,  "Beta 2", "bob",   38798.0, "",                    ActionKind::Created},
    {"old.h",       "$/Proj/R&D",     0,  "",       "",          0.0, "",                    ActionKind::DeletedItem},
    {"Änderung.txt","$/Proj",         9,  "",       "Ødegård", 38799.0, "straße gesperrt",   ActionKind::Labeled},
    {"misc.bin",    "$/Proj/src",     2,  "",       "dee",   38796.0, "main loop: 2 fixes",  ActionKind::Other},
};
// clang-format on

// The names of the rows shown, top to bottom.
std::vector<QString> ShownNames(const ResultsStore& store, const ResultsFilter& filter)
{
    std::vector<QString> names;
    for (int row = 0; row < filter.ShownCount(); ++row)
        names.push_back(store.Record(filter.StoreRow(row)).Name);
    return names;
}

class ResultsFilterTest : public testing::Test
{
protected:
    void SetUp() override { test::AppendRows(Store, FilterRows); }

    ResultsStore Store{QLocale(QLocale::English, QLocale::UnitedStates)};
    ResultsFilter Filter{Store};
};

TEST_F(ResultsFilterTest, ShowsTheRowsWithTheTextInAnyCellIgnoringCase)
{
    struct Case
    {
        const char* Text;
        std::vector<QString> Names;
    };
    const Case cases[] = {
        {"", {"main.cpp", "README.TXT", "old.h", "Änderung.txt", "misc.bin"}},
        {"MAIN", {"main.cpp", "misc.bin"}},     // the name, and a comment
        {"readme.txt", {"README.TXT"}},         // a whole cell, its case changed
        {"proj/src", {"main.cpp", "misc.bin"}}, // the path
        {"r&d", {"old.h"}},                     // an ampersand is itself
        {"9", {"Änderung.txt"}},                // the version's text
        {"beta", {"README.TXT"}},               // the label
        {"BOB", {"README.TXT"}},                // the user
        {"3/23/2006 (12", {"Änderung.txt"}},    // the date's text, as the locale writes it
        {"the crash", {"main.cpp"}},            // a space is part of the text
        {"äNDERUNG", {"Änderung.txt"}},         // letters beyond ASCII, either case
        {"øDEGÅRD", {"Änderung.txt"}},
        {"STRASSE", {}}, // one letter is one letter: ß is not "ss"
        {"STRAßE", {"Änderung.txt"}},
        {"fixed  the", {}}, // two spaces are not one
        {"no row holds this", {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Text);
        ResultsFilter fresh(Store);
        fresh.SetText(QString::fromUtf8(row.Text));
        EXPECT_EQ(fresh.Active(), row.Text[0] != '\0');
        EXPECT_EQ(ShownNames(Store, fresh), row.Names);
    }
}

TEST(ResultsFilter, HoldsIgnoresCaseAsQtDoes)
{
    const char16_t* const cells[] = {u"",
                                     u"main.cpp",
                                     u"MAIN.CPP",
                                     u"Fixed the crash",
                                     u"r&d [x]",
                                     u"12",
                                     u"straße",
                                     u"\u212Aelvin",
                                     u"K\u00E9vin",
                                     u"aaab",
                                     u"\u017Fs"};
    const char16_t* const texts[] = {u"",
                                     u"main",
                                     u"CPP",
                                     u"d the c",
                                     u"&D [",
                                     u"2",
                                     u"12 ",
                                     u"aab",
                                     u"ab",
                                     u"kelvin",
                                     u"K",
                                     u"ss",
                                     u"S",
                                     u"é",
                                     u"\u00C9"};
    for (const char16_t* cell : cells) {
        for (const char16_t* text : texts) {
            const QString cellText = QString::fromUtf16(cell);
            const QString filterText = QString::fromUtf16(text);
            SCOPED_TRACE(cellText.toStdString() + " / " + filterText.toStdString());
            EXPECT_EQ(ResultsFilter::Holds(cellText, filterText), cellText.contains(filterText, Qt::CaseInsensitive));
        }
    }
}

TEST_F(ResultsFilterTest, TypingAndErasingShowWhatAFreshFilterShows)
{
    // Each text narrows, widens or replaces the one before; the rows shown are always those a
    // filter given the text alone shows.
    const char* texts[] = {"m", "ma", "mai", "main", "main.", "main", "MAI", "i", "", "e", "fixes", "ann", "a", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Filter.SetText(QString::fromUtf8(text));
        ResultsFilter fresh(Store);
        fresh.SetText(QString::fromUtf8(text));
        EXPECT_EQ(ShownNames(Store, Filter), ShownNames(Store, fresh));
        EXPECT_EQ(Filter.ShownCount(), fresh.ShownCount());
    }
}

TEST_F(ResultsFilterTest, RowsAddedSortedAndClearedKeepTheFilter)
{
    Filter.SetText(QStringLiteral("proj"));
    EXPECT_EQ(ShownNames(Store, Filter), (std::vector<QString>{"main.cpp", "old.h", "Änderung.txt", "misc.bin"}));

    // Rows added are tested as they come, and shown after the others.
    const TestRow added[] = {
        {"added.cpp", "$/Proj", 1, "", "eve", 38800.0, "", ActionKind::Created},
        {"other.cpp", "$/Web", 1, "", "eve", 38800.0, "", ActionKind::Created},
    };
    test::AppendRows(Store, added);
    Filter.RowsAppended();
    EXPECT_EQ(ShownNames(Store, Filter),
              (std::vector<QString>{"main.cpp", "old.h", "Änderung.txt", "misc.bin", "added.cpp"}));

    // Sorted, the rows shown take the store's new order.
    Store.SetSortColumn(static_cast<int>(Column::Name), SortDirection::Descending);
    Store.SortResults();
    Filter.RowsReordered();
    EXPECT_EQ(ShownNames(Store, Filter),
              (std::vector<QString>{"old.h", "misc.bin", "main.cpp", "Änderung.txt", "added.cpp"}));
    for (int row = 0; row < Filter.ShownCount(); ++row)
        EXPECT_GT(Filter.StoreRow(row), row == 0 ? -1 : Filter.StoreRow(row - 1)) << "top to bottom";

    // The text outlives the rows: the next rows are filtered by it too.
    Store.ClearResults();
    Filter.Cleared();
    EXPECT_EQ(Filter.ShownCount(), 0);
    EXPECT_EQ(Filter.Text(), QStringLiteral("proj"));
    test::AppendRows(Store, added);
    Filter.RowsAppended();
    EXPECT_EQ(ShownNames(Store, Filter), std::vector<QString>{"added.cpp"});

    Filter.SetText(QString());
    EXPECT_FALSE(Filter.Active());
    EXPECT_EQ(Filter.ShownCount(), 2);
    EXPECT_EQ(Filter.StoreRow(1), 1);
}

TEST_F(ResultsFilterTest, ManyRowsAreTestedInPartsAsOne)
{
    // Enough rows for the test to be split between threads: the parts meet without a gap.
    ResultsStore store;
    const TestRow rows[] = {
        {"a.cpp", "$/x", 1, "", "u", 38797.0, "keep", ActionKind::CheckedIn},
        {"b.cpp", "$/x", 1, "", "u", 38797.0, "drop", ActionKind::CheckedIn},
        {"c.cpp", "$/x", 1, "", "u", 38797.0, "KEEP", ActionKind::CheckedIn},
    };
    for (int round = 0; round < 40000; ++round)
        test::AppendRows(store, rows);
    ResultsFilter filter(store);
    filter.SetText(QStringLiteral("keep"));
    ASSERT_EQ(filter.ShownCount(), 80000);
    for (int row = 0; row < filter.ShownCount(); ++row) {
        const int expected = row / 2 * 3 + (row % 2 == 0 ? 0 : 2);
        if (filter.StoreRow(row) != expected)
            FAIL() << "shown row " << row << " is store row " << filter.StoreRow(row) << ", not " << expected;
    }
    filter.SetText(QStringLiteral("kee"));
    EXPECT_EQ(filter.ShownCount(), 80000);
    filter.SetText(QStringLiteral("d"));
    EXPECT_EQ(filter.ShownCount(), 40000);
}

} // namespace
} // namespace qm::results
