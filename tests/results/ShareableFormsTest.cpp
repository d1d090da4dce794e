// SPDX-License-Identifier: MIT
// The forms a report is handed on in: CSV for spreadsheets, JSON for scripts, an HTML page with a
// chart for people, each from rows whose texts can hold anything a comment can.
#include "results/CsvRendering.h"
#include "results/HtmlRendering.h"
#include "results/JsonRendering.h"
#include "results/MarkupEscape.h"
#include "results/VersionChart.h"
#include "tests/results/ResultsTestRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace qm::results {
namespace {

using results::ActionKind;
using test::TestRow;

// Checks the renderings of a report against exact bytes, page text and parsed values. The CSV
// tests feed RenderCsv bare cell texts, made here with a name in column 1 and a comment in column
// 7. The JSON and HTML tests share a fixture that fills a store from the Rows table and describes
// a query, and they render the row indices handed over beside it. The chart tests build records
// with Version and let ChartOf put them through a store of their own.
RowTexts WithComment(const char* comment)
{
    RowTexts row;
    row[1] = QStringLiteral("a.txt");
    row[7] = QString::fromUtf8(comment);
    return row;
}

TEST(CsvRendering, QuotesOnlyTheFieldsThatNeedItAndDoublesTheirQuotes)
{
    struct Case
    {
        const char* comment;
        const char* line;
    };
    // Eight columns make seven commas: an empty first cell, the name, five empty cells and the
    // comment. A comma, a quote or a line break puts the cell in quotes, so say "hi" becomes "say
    // ""hi""". Letters outside ASCII need no quotes and stay UTF-8.
    const Case cases[] = {
        {"plain words", ",a.txt,,,,,,plain words\r\n"},
        {"", ",a.txt,,,,,,\r\n"},
        {"one, two", ",a.txt,,,,,,\"one, two\"\r\n"},
        {"say \"hi\"", ",a.txt,,,,,,\"say \"\"hi\"\"\"\r\n"},
        {"line\r\nbreak", ",a.txt,,,,,,\"line\r\nbreak\"\r\n"},
        {"bare\nfeed", ",a.txt,,,,,,\"bare\nfeed\"\r\n"},
        {"caf\xc3\xa9 \xe4\xb8\xad", ",a.txt,,,,,,caf\xc3\xa9 \xe4\xb8\xad\r\n"},
    };
    const QByteArray header = ",Name,Path,Ver,Label,User,Date,Comment\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        EXPECT_EQ(RenderCsv({WithComment(c.comment)}), header + c.line);
    }
    // A report without rows is still a header line, not an empty file.
    EXPECT_EQ(RenderCsv({}), header);
}

// A cell that a spreadsheet would run as a formula opens as text: a check-in comment is typed by
// any user of the database. The raw form keeps every cell as it is, for scripts.
TEST(CsvRendering, GuardsTheCellsASpreadsheetWouldRunAndTheRawFormKeepsThem)
{
    struct Case
    {
        const char* comment;
        const char* guarded;
        const char* raw;
    };
    // A first character of =, +, -, @, tab or carriage return gets an apostrophe before it. The
    // guard is part of the cell, so it stands inside the quotes where the cell has them. Only the
    // first character counts: a=b and a space before = pass unchanged, and a text that already
    // starts with an apostrophe gets no second one.
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\",\"click\")",
         "\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\"",
         "\"=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\""},
        {"+1+2", "'+1+2", "+1+2"},
        {"-2+3", "'-2+3", "-2+3"},
        {"@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
        {"\t=1", "'\t=1", "\t=1"},
        {"\r=1", "\"'\r=1\"", "\"\r=1\""},
        {"'quoted", "'quoted", "'quoted"},
        {"a=b", "a=b", "a=b"},
        {" =1", " =1", " =1"},
        {"", "", ""},
    };
    const QByteArray header = ",Name,Path,Ver,Label,User,Date,Comment\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        EXPECT_EQ(RenderCsv({WithComment(c.comment)}), header + ",a.txt,,,,,," + c.guarded + "\r\n");
        EXPECT_EQ(RenderCsv({WithComment(c.comment)}, CsvCells::Raw), header + ",a.txt,,,,,," + c.raw + "\r\n");
    }
    // Every column is guarded, not only the comment.
    RowTexts row;
    // Cells 1 and 4 are the name and the label, which gives ,'=a.txt,,,'-label,,, with cells 2, 3
    // and 5 to 7 empty.
    row[1] = QStringLiteral("=a.txt");
    row[4] = QStringLiteral("-label");
    EXPECT_EQ(RenderCsv({row}), header + ",'=a.txt,,,'-label,,,\r\n");
}

// clang-format off
const TestRow Rows[] = {
    // Name         Path       Ver  Label          User     Date (day) Comment                      Kind
    {"main.cpp",   "$/Proj",    12, "",            "alice", 38796.5,   "Fixed <b>crash</b> & more", ActionKind::CheckedIn},
    {"util.h",     "$/Proj",     3, "Release 1.0", "bob",   38791.0,   "",                          ActionKind::Labeled},
    {"old.c",      "$/Proj",     0, "",            "",          0.0,   "",                          ActionKind::DeletedItem},
    {"new.c",      "$",          1, "",            "alice", 38700.25,  "x\x01y",                    ActionKind::Created},
};
// clang-format on

class ReportFormsTest : public testing::Test
{
protected:
    ReportFormsTest()
    {
        for (const TestRow& row : Rows) {
            m_Store.AppendRow(test::RecordOf(row));
        }
        // The indices run 0, 1, 2, 3 in the order of the table. The JSON rows follow this list and
        // not the store's sort column: by descending date new.c would come before old.c, yet the
        // JSON test finds the deleted old.c third.
        m_AllRows.resize(std::size(Rows));
        std::iota(m_AllRows.begin(), m_AllRows.end(), 0);
        m_Description.Summary = QStringLiteral("Find all versions <of> \"files\" & more.");
        m_Description.DatabasePath = QStringLiteral("/data/<db>/srcsafe.ini");
        m_Description.ProjectPath = QStringLiteral("$/Proj");
        m_Description.UserName = QStringLiteral("Admin");
        m_Description.Query.FindFilter = query::FindKind::AllVersions;
        m_Description.Query.DateFilter = query::DateWindow::Between;
        m_Description.Query.TypeFilter = query::BoundKind::Date;
        // Day 0 of an OLE date is 30 December 1899, so 38718.0 is 2006-01-01 at midnight and
        // 38800.75 is 2006-03-24 at 18:00, three quarters into the day. The JSON test expects
        // these two moments as text.
        m_Description.Query.DateBetweenAfter = OleDate(38718.0);
        m_Description.Query.DateBetweenBefore = OleDate(38800.75);
        m_Store.SetSortColumn(static_cast<int>(Column::Date), SortDirection::Descending);
    }

    ResultsStore m_Store{QLocale(QLocale::English, QLocale::UnitedStates)};
    std::vector<int> m_AllRows;
    ReportDescription m_Description;
};

// The document is written in pieces, not built as values: its layout, member order and escapes
// must still be those QJsonDocument gives the same values.
TEST_F(ReportFormsTest, JsonIsLaidOutAsQJsonDocumentLaysItOut)
{
    // All four rows, none, and the deleted row alone: {2} is a list holding the index 2, not two
    // elements. The empty list covers how an empty array is laid out, the last one a row with null
    // members.
    const std::vector<int> cases[] = {m_AllRows, {}, {2}};
    for (const std::vector<int>& rows : cases) {
        SCOPED_TRACE(rows.size());
        const QByteArray written = RenderJson(m_Description, m_Store, rows);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(written, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        // QJsonObject keeps its members sorted by key, so equality with the reprinted document
        // also fixes the member order: a member written out of its sorted place, or twice, makes
        // the bytes differ.
        EXPECT_EQ(written, document.toJson(QJsonDocument::Indented));
    }
}

TEST_F(ReportFormsTest, JsonCarriesTheQueryTheOptionsAndTypedRows)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(RenderJson(m_Description, m_Store, m_AllRows), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = document.object();
    EXPECT_EQ(root[QStringLiteral("format")].toString(), QStringLiteral("quillmark-report/1"));
    EXPECT_EQ(root[QStringLiteral("database")].toString(), m_Description.DatabasePath);
    EXPECT_EQ(root[QStringLiteral("project")].toString(), QStringLiteral("$/Proj"));

    const QJsonObject options = root[QStringLiteral("options")].toObject();
    EXPECT_EQ(options[QStringLiteral("sortColumn")].toString(), QStringLiteral("date"));
    // The default of true makes a missing member fail here too, as it would otherwise read as
    // false.
    EXPECT_FALSE(options[QStringLiteral("sortAscending")].toBool(true));
    EXPECT_TRUE(options[QStringLiteral("recursive")].isBool());

    const QJsonObject query = root[QStringLiteral("query")].toObject();
    EXPECT_EQ(query[QStringLiteral("summary")].toString(), m_Description.Summary);
    EXPECT_EQ(query[QStringLiteral("find")].toString(), QStringLiteral("all"));
    EXPECT_EQ(query[QStringLiteral("by")].toString(), QStringLiteral("anyone"));
    // A missing member reads as undefined, which isNull() does not accept, so the member has to be
    // written with the value null.
    EXPECT_TRUE(query[QStringLiteral("byUser")].isNull());
    EXPECT_EQ(query[QStringLiteral("window")].toString(), QStringLiteral("between"));
    EXPECT_EQ(query[QStringLiteral("bounds")].toString(), QStringLiteral("date"));
    EXPECT_EQ(query[QStringLiteral("after")].toString(), QStringLiteral("2006-01-01T00:00:00"));
    EXPECT_EQ(query[QStringLiteral("before")].toString(), QStringLiteral("2006-03-24T18:00:00"));

    const QJsonArray rows = root[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 4);
    const QJsonObject main = rows[0].toObject();
    EXPECT_EQ(main[QStringLiteral("name")].toString(), QStringLiteral("main.cpp"));
    EXPECT_EQ(main[QStringLiteral("path")].toString(), QStringLiteral("$/Proj"));
    EXPECT_TRUE(main[QStringLiteral("version")].isDouble());
    EXPECT_EQ(main[QStringLiteral("version")].toInt(), 12);
    EXPECT_EQ(main[QStringLiteral("date")].toString(), QStringLiteral("2006-03-20T12:00:00"));
    EXPECT_EQ(main[QStringLiteral("comment")].toString(), QStringLiteral("Fixed <b>crash</b> & more"));
    EXPECT_EQ(main[QStringLiteral("action")].toString(), QStringLiteral("checked in"));
    EXPECT_FALSE(main[QStringLiteral("deleted")].toBool(true));
    EXPECT_EQ(rows[1].toObject()[QStringLiteral("label")].toString(), QStringLiteral("Release 1.0"));

    const QJsonObject deleted = rows[2].toObject();
    EXPECT_TRUE(deleted[QStringLiteral("deleted")].toBool());
    EXPECT_EQ(deleted[QStringLiteral("action")].toString(), QStringLiteral("deleted"));
    // The row holds 0 as version, 0.0 as date and an empty user; the report gives null for these,
    // so that a script does not take them for values.
    EXPECT_TRUE(deleted[QStringLiteral("version")].isNull());
    EXPECT_TRUE(deleted[QStringLiteral("date")].isNull());
    EXPECT_TRUE(deleted[QStringLiteral("user")].isNull());
    // A control character survives as text: JSON escapes it.
    EXPECT_EQ(rows[3].toObject()[QStringLiteral("comment")].toString(), QStringLiteral("x\x01y"));
}

TEST_F(ReportFormsTest, HtmlEscapesEveryTextFromTheDatabaseAndLoadsNothing)
{
    m_Description.Summary = QStringLiteral("<script>alert(1)</script>");
    const QString page = QString::fromUtf8(RenderHtml(m_Description, m_Store, m_AllRows));
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>")));
    EXPECT_TRUE(page.contains(QStringLiteral("Fixed &lt;b&gt;crash&lt;/b&gt; &amp; more")));
    EXPECT_TRUE(page.contains(QStringLiteral("/data/&lt;db&gt;/srcsafe.ini")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(page.contains(QStringLiteral("alert(1)</script>")));
    // The control character of the last comment is not one HTML allows.
    EXPECT_TRUE(page.contains(QStringLiteral("x\uFFFDy")));
    // One script, the page's own; no source, link or address to fetch.
    EXPECT_EQ(page.count(QStringLiteral("<script")), 1);
    // The policy text checked below has a space after default-src, so it does not trip this
    // search.
    EXPECT_FALSE(page.contains(QStringLiteral("src=")));
    EXPECT_FALSE(page.contains(QStringLiteral("href=")));
    EXPECT_TRUE(page.contains(QStringLiteral("default-src 'none'")));
    // Every row is in the table, the deleted one marked; the date sorts by its moment.
    EXPECT_EQ(page.count(QStringLiteral("<tr")), 5);
    EXPECT_TRUE(page.contains(QStringLiteral("<tr class=\"deleted\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("class=\"date\" data-key=\"2006-03-20T12:00:00\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("<svg")));
}

TEST_F(ReportFormsTest, HtmlColumnHeadsAreButtonsThatTheKeyboardReachesAndThatSort)
{
    const QString page = QString::fromUtf8(RenderHtml(m_Description, m_Store, m_AllRows));
    // A button is in the Tab order and Enter or Space presses it: every head is one, in order.
    const QRegularExpression head(QStringLiteral("<th( [^>]*)?>(.*?)</th>"));
    QStringList heads;
    // The pattern's optional group has to start with a space, so <thead> is no match; the lazy
    // group ends at the nearest </th>, so each match holds one head.
    for (const QRegularExpressionMatch& match : head.globalMatch(page)) {
        EXPECT_FALSE(match.captured(1).contains(QStringLiteral("aria-sort")))
            << "the rows come in the list's order, by no column of the page";
        heads << match.captured(2);
    }
    // Seven heads: the nameless first column of the CSV form has none on the page.
    QStringList expected;
    for (const char* text : {"Name", "Path", "Ver", "Label", "User", "Date", "Comment"})
        expected << QStringLiteral("<button type=\"button\">%1</button>").arg(QLatin1String(text));
    EXPECT_EQ(heads, expected);
    // The press of a head's button sorts and says how, for a screen reader and the arrow.
    EXPECT_TRUE(page.contains(QStringLiteral("header.querySelector('button').addEventListener('click'")));
    // The script is compared as text and is not run, so a change of its wording has to be made
    // here too.
    EXPECT_TRUE(
        page.contains(QStringLiteral("header.setAttribute('aria-sort', ascending ? 'ascending' : 'descending')")));
    EXPECT_TRUE(page.contains(QStringLiteral("th[aria-sort=ascending] button::after")));
    EXPECT_TRUE(page.contains(QStringLiteral("th button:focus-visible")));
}

TEST_F(ReportFormsTest, HtmlPrintedWrapsEveryColumnWithinThePageAndKeepsTheChartWhole)
{
    const QString page = QString::fromUtf8(RenderHtml(m_Description, m_Store, m_AllRows));
    // The lazy group stops at the first closing brace that stands alone on a line, so each rule
    // inside the block has to open and close on one line.
    const QRegularExpressionMatch print = QRegularExpression(QStringLiteral("@media print \\{\n(.*?)\n\\}\n"),
                                                             QRegularExpression::DotMatchesEverythingOption)
                                              .match(page);
    ASSERT_TRUE(print.hasMatch()) << "no print style";
    const QStringList rules = print.captured(1).split(QLatin1Char('\n'));
    // Compares whole lines with their two spaces of indent: a rule that gains or loses a property
    // is no longer found.
    const auto has = [&rules](const char* rule) { return rules.contains(QStringLiteral("  ") + QLatin1String(rule)); };
    // The table takes the page's width and no wider: the long texts break anywhere, the others
    // between words, and the date is no longer kept on one line.
    EXPECT_TRUE(has("table { width: 100%; }"));
    EXPECT_TRUE(has("td { overflow-wrap: break-word; }"));
    EXPECT_TRUE(has("td.name, td.path, td.comment { overflow-wrap: anywhere; }"));
    EXPECT_TRUE(has("td.date { white-space: normal; }"));
    // Each page repeats the heads and splits no row; the chart is never split, and its colours
    // and the legend's print.
    EXPECT_TRUE(has("thead { display: table-header-group; }"));
    EXPECT_TRUE(has("tr { break-inside: avoid; }"));
    EXPECT_TRUE(has("figure { margin: 0 0 1em; break-inside: avoid; }"));
    EXPECT_TRUE(has(".chart, .legend span { print-color-adjust: exact; -webkit-print-color-adjust: exact; }"));
    EXPECT_FALSE(print.captured(1).contains(QStringLiteral(".chart {"))) << "the chart keeps the size it has on screen";
    // The classes those rules name are on every row's cells.
    EXPECT_EQ(page.count(QStringLiteral("<td class=\"name\">")), 4);
    EXPECT_EQ(page.count(QStringLiteral("<td class=\"path\">")), 4);
    EXPECT_EQ(page.count(QStringLiteral("<td class=\"comment\">")), 4);
}

TEST(EscapeForMarkup, EscapesMarkupAndReplacesWhatTheDocumentMayNotHold)
{
    // Both forms keep tab, carriage return and line feed and replace 0x1B. They differ on three
    // characters: HTML escapes both quote marks and replaces 0x7F, while XML leaves all three as
    // they are.
    const QString text = QStringLiteral("a<b>&\"c'\t\r\n\x7f\x1b");
    EXPECT_EQ(EscapeForMarkup(text, Markup::Html), QStringLiteral("a&lt;b&gt;&amp;&quot;c&#39;\t\r\n\uFFFD\uFFFD"));
    EXPECT_EQ(EscapeForMarkup(text, Markup::Xml), QStringLiteral("a&lt;b&gt;&amp;\"c'\t\r\n\x7f\uFFFD"));
}

// Moment and Date are equal here because the time is midnight; name, path and version number stay
// at their defaults, as the chart tests count by user and day.
results::VersionRecord Version(const char* user, QDate day, ActionKind kind = ActionKind::CheckedIn)
{
    results::VersionRecord record;
    record.User = QString::fromUtf8(user);
    record.Moment = OleDate::FromDateAndTime(day, QTime(0, 0));
    record.Date = record.Moment;
    record.Kind = kind;
    return record;
}

// The chart of the versions, as the HTML form draws it from the rows of a store.
VersionChart ChartOf(const std::vector<results::VersionRecord>& versions)
{
    // Store and row list end with this call, so the chart has to have taken its counts and names
    // from them by the time it is returned.
    ResultsStore store;
    std::vector<int> rows;
    for (const results::VersionRecord& version : versions)
        rows.push_back(store.AppendRow(version));
    return VersionChart(store, rows);
}

TEST(VersionChart, CountsEachUsersVersionsPerPeriod)
{
    struct Case
    {
        const char* name;
        std::vector<results::VersionRecord> versions;
        VersionChart::Period period;
        // First day of each period, in order; a user's Counts has one entry per start, zero where
        // the user has no version.
        std::vector<QDate> starts;
        // Per user, most versions first: name and counts.
        std::vector<std::pair<QString, std::vector<int>>> series;
    };
    // 1 March 2006 is a Wednesday and 5 March a Sunday, so both fall in the week of Monday 27
    // February; 13 and 14 March make ann's two in the third week, and the empty second week is
    // kept. From 30 November to 4 July is 216 days, more than half a year, which gives nine
    // months. There bob comes first, with two versions to one.
    const Case cases[] = {
        {"weeks within half a year, Monday first",
         {Version("ann", {2006, 3, 1}),
          Version("bob", {2006, 3, 5}),
          Version("ann", {2006, 3, 14}),
          Version("ann", {2006, 3, 13})},
         VersionChart::Period::Week,
         {{2006, 2, 27}, {2006, 3, 6}, {2006, 3, 13}},
         {{QStringLiteral("ann"), {1, 0, 2}}, {QStringLiteral("bob"), {1, 0, 0}}}},
        {"months beyond, with empty months between",
         {Version("bob", {2005, 11, 30}), Version("bob", {2006, 2, 1}), Version("ann", {2006, 7, 4})},
         VersionChart::Period::Month,
         {{2005, 11, 1},
          {2005, 12, 1},
          {2006, 1, 1},
          {2006, 2, 1},
          {2006, 3, 1},
          {2006, 4, 1},
          {2006, 5, 1},
          {2006, 6, 1},
          {2006, 7, 1}},
         {{QStringLiteral("bob"), {1, 0, 0, 1, 0, 0, 0, 0, 0}}, {QStringLiteral("ann"), {0, 0, 0, 0, 0, 0, 0, 0, 1}}}},
        {"years for a span of centuries, deleted rows not counted",
         {Version("x", {1901, 5, 1}), Version("x", {2003, 1, 1}), Version("y", {1950, 1, 1}, ActionKind::DeletedItem)},
         VersionChart::Period::Year,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VersionChart chart = ChartOf(c.versions);
        EXPECT_EQ(chart.PeriodLength(), c.period);
        // An empty list in a case means that this part is not compared, so a case can check the
        // period length alone.
        if (!c.starts.empty()) {
            EXPECT_EQ(chart.PeriodStarts(), c.starts);
        }
        if (c.series.empty())
            continue;
        ASSERT_EQ(chart.UserSeries().size(), c.series.size());
        for (std::size_t index = 0; index < c.series.size(); ++index) {
            EXPECT_EQ(chart.UserSeries()[index].User, c.series[index].first);
            EXPECT_EQ(chart.UserSeries()[index].Counts, c.series[index].second);
        }
    }
}

TEST(VersionChart, GivesEveryUserAColourOfItsOwn)
{
    std::vector<results::VersionRecord> versions;
    // Forty users named 0 to 39, one version each, on the same day. The bytes of the number live
    // until the end of the statement, long enough for Version to copy them.
    for (int user = 0; user < 40; ++user)
        versions.push_back(Version(QByteArray::number(user).constData(), {2006, 1, 2}));
    const VersionChart chart = ChartOf(versions);
    // A set drops repeats, so 40 entries at the end prove that no two users share a colour.
    std::set<QString> colours;
    for (const VersionChart::Series& series : chart.UserSeries()) {
        // Fixing the form to lower-case digits keeps one colour in two spellings from counting as
        // two.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$")).match(series.Colour).hasMatch())
            << series.Colour.toStdString();
        colours.insert(series.Colour);
    }
    EXPECT_EQ(colours.size(), 40u);
    EXPECT_TRUE(ChartOf({}).IsEmpty());
}

} // namespace
} // namespace qm::results
