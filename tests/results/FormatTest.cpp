// SPDX-License-Identifier: MIT
// The table of formats: every row reached by its name, its save filter in the form Qt reads, and
// each format's rows rendered by the renderer of its own form.
#include "results/CsvRendering.h"
#include "results/Format.h"
#include "results/HtmlRendering.h"
#include "results/JsonRendering.h"
#include "results/Rendering.h"
#include "tests/results/ResultsTestRows.h"

#include <gtest/gtest.h>

#include <iterator>

namespace qm::results {
namespace {

using test::TestRow;

TEST(FormatTest, EveryFormatIsFoundByItsNameAndNothingElseIs)
{
    for (const FormatRow& row : Formats()) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FormatNamed(QString::fromLatin1(row.Name)), row.Id);
        EXPECT_EQ(&RowOf(row.Id), &row);
    }
    for (const char* name : {"", "pdf", "TAB", "tab ", "Xml"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FormatNamed(QString::fromLatin1(name)), std::nullopt);
    }
}

TEST(FormatTest, FiltersListTheirPatternsTheWayQtReadsThem)
{
    struct Case
    {
        Format Id;
        const char* Filter;
        const char* Suffix;
    };
    const Case cases[] = {
        {Format::Tab, "Text Files (*.txt *.csv)", "txt"},
        {Format::Formatted, "Text Files (*.txt *.csv)", "txt"},
        {Format::Xml, "Xml Files (*.xml)", "xml"},
        {Format::Html, "Html Files (*.html)", "html"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(RowOf(row.Id).Name);
        EXPECT_STREQ(RowOf(row.Id).SaveFilter, row.Filter);
        EXPECT_STREQ(RowOf(row.Id).Suffix, row.Suffix);
    }
}

// clang-format off
const TestRow Rows[] = {
    // Name        Path       Ver  Label          User     Date (day) Comment           Kind
    {"main.cpp",  "$/Proj",    12, "",            "alice", 38796.5,   "Fixed <b>crash</b>", ActionKind::CheckedIn},
    {"util.h",    "$/Proj",     3, "Release 1.0", "bob",   38791.0,   "a, \"quoted\"",  ActionKind::Labeled},
    {"new.c",     "$",          1, "",            "alice", 38700.25,  "",               ActionKind::Created},
};
// clang-format on

TEST(FormatTest, EachFormatRendersTheGivenRowsInItsOwnForm)
{
    ResultsStore store{QLocale(QLocale::English, QLocale::UnitedStates)};
    test::AppendRows(store, Rows);
    ReportDescription description;
    description.Summary = QStringLiteral("Find all versions of files.");
    description.ProjectPath = QStringLiteral("$/Proj");
    // Two of the three rows, the last first: the renderers get exactly these.
    const std::vector<int> rows = {2, 0};
    const std::vector<RowTexts> texts = {store.TextsOfRow(2), store.TextsOfRow(0)};

    struct Case
    {
        Format Id;
        QByteArray Expected;
    };
    const Case cases[] = {
        {Format::Tab, RenderText(texts, store.TextWidths(), true)},
        {Format::Formatted, RenderText(texts, store.TextWidths(), false)},
        {Format::Xml, RenderXml(texts, description.Summary)},
        {Format::Csv, RenderCsv(texts)},
        {Format::Json, RenderJson(description, store, rows)},
        {Format::Html, RenderHtml(description, store, rows)},
    };
    ASSERT_EQ(std::size(cases), Formats().size());
    for (const Case& row : cases) {
        SCOPED_TRACE(RowOf(row.Id).Name);
        EXPECT_FALSE(row.Expected.isEmpty());
        EXPECT_EQ(Render(row.Id, description, store, rows), row.Expected);
    }
}

// The window heads the two text forms with what the rows were found with; the command line may
// ask for the CSV cells as they are. No other form changes with the options.
TEST(FormatTest, TheOptionsHeadTheTextFormsAndLeaveTheCsvCellsRaw)
{
    ResultsStore store{QLocale(QLocale::English, QLocale::UnitedStates)};
    test::AppendRows(store, Rows);
    ReportDescription description;
    description.Summary = QStringLiteral("Find all versions of files.");
    const std::vector<int> rows = {0, 1};
    const std::vector<RowTexts> texts = {store.TextsOfRow(0), store.TextsOfRow(1)};
    const RenderOptions headed{.Headed = true};
    EXPECT_EQ(Render(Format::Tab, description, store, rows, headed),
              RenderHeading(description, true) + RenderText(texts, store.TextWidths(), true));
    EXPECT_EQ(Render(Format::Formatted, description, store, rows, headed),
              RenderHeading(description, false) + RenderText(texts, store.TextWidths(), false));
    EXPECT_EQ(Render(Format::Tab, description, store, {}, headed), QByteArray()) << "no heading over no rows";
    EXPECT_EQ(Render(Format::Csv, description, store, rows, {.Cells = CsvCells::Raw}), RenderCsv(texts, CsvCells::Raw));
    for (const Format format : {Format::Xml, Format::Csv, Format::Json, Format::Html}) {
        SCOPED_TRACE(RowOf(format).Name);
        EXPECT_EQ(Render(format, description, store, rows, headed), Render(format, description, store, rows));
    }
}

} // namespace
} // namespace qm::results
