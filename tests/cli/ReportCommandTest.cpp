// SPDX-License-Identifier: MIT
// quillmark-report in-process on the in-memory database: its options, the query they build, the
// stored query and settings it falls back on, its outputs and its exit statuses.
#include "cli/InMemoryRun.h"
#include "query/QueryClock.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "tests/support/MemoryDatabase.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qm::test {
namespace {

// Runs the report tool inside the test process on small databases written as text, and checks what
// it prints, its error line and its exit status. Most tests hand their options to Run, which adds
// the database, settings and locale of the fixture, and compare the output itself or the short
// rows that Rows cuts from it. Two further tests build their own database. In this text,
// indentation gives the tree and versions stand newest first. Nearly all expected rows follow from
// its dates, users and comments, so a change here moves the results of several tests.
const char* const Database = R"(
readme.txt
  2 | bob | 2006-03-10 09:15:00 | | Fixed crash
  1 | admin | 2006-02-01 08:00:00 | | first
Web/
  index.htm
    3 | admin | 2006-03-20 14:03:22 | | | Build 1 | the first build
    2 | admin | 2006-03-12 10:00:00 | | header & footer
    1 | admin | 2006-02-05 10:00:00
  old.htm [deleted]
    1 | admin | 2006-03-15 10:00:00
  site/
    page.htm
      1 | Bob | 2006-03-25 11:00:00 | | fixed crash again
)";

// Returns nothing because the fatal assertions of GoogleTest need a void function. A failure
// leaves this helper alone; the calling test goes on. The file is closed at the end of the scope,
// so the bytes are written out before a report runs.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives a text no test expects, so it is not mistaken for an empty
// file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

using Outcome = cli::InMemoryRun;

// Each test gets a fresh fixture, so users and settings added in one do not reach the next.
// Several calls of Run within one test share them.
class ReportCommandTest : public testing::Test
{
protected:
    ReportCommandTest() : m_Database(QString::fromUtf8(Database))
    {
        m_Database.AddUser("Admin", "secret");
        m_Database.AddUser("bob", "secret");
        // Has to agree with the path that Run passes with --database.
        m_Database.SetIniPath("/db/srcsafe.ini");
    }

    // The default input is the one line that opens the database for both users. Without the
    // database options the arguments are passed just as they are, for tests of missing or wrong
    // options and of an empty password.
    Outcome Run(QStringList arguments, const QByteArray& input = "secret\n", bool withDatabase = true)
    {
        // Put in front, so that a test's own options come later; of a repeated option the last
        // value holds.
        if (withDatabase)
            arguments = QStringList({"--database", "/db/srcsafe.ini", "--password-stdin"}) + arguments;
        cli::ReportCommandContext context;
        context.CreateSession = m_Database.Factory();
        context.Settings = &m_Settings.Store();
        // Fixed, because the expected dates, such as 3/25/2006 (11:00:00 AM), and the weekday
        // names in the summary would otherwise depend on the machine.
        context.Locale = QLocale(QLocale::English, QLocale::UnitedStates);
        return cli::RunReportInMemory(arguments, context, input);
    }

    // The Name, Path and Ver cells of each tab-delimited line.
    static QStringList Rows(const QByteArray& output)
    {
        // The first cell is skipped: a line starting with a tab, then page.htm, $/Web/site and 1,
        // becomes "page.htm $/Web/site 1". Trimming matters for a deleted file, whose version cell
        // is empty and would leave a blank at the end.
        QStringList rows;
        for (const QString& line : QString::fromUtf8(output).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            rows.append(cells.mid(1, 3).join(QLatin1Char(' ')).trimmed());
        }
        return rows;
    }

    MemoryDatabase m_Database;
    // Tests write stored queries and window settings here before they call Run.
    TemporarySettings m_Settings;
};

// One set of rows in three forms. Each run changes how deleted files are treated or what is
// searched for, so the row counts differ between them.
TEST_F(ReportCommandTest, PrintsEveryRowInTheChosenOrderAndForm)
{
    const Outcome tab = Run({"--find", "all", "--after", "2006-03-01", "--include-deleted", "--sort", "date:desc"});
    ASSERT_EQ(tab.Status, cli::ExitDone) << tab.Errors.toStdString();
    EXPECT_TRUE(tab.Errors.isEmpty());
    // The deleted file was changed on 15 March, but its row has no date, so it comes last when
    // sorted by descending date. Version 3 of index.htm is a label and gives no row here.
    EXPECT_EQ(Rows(tab.Output),
              QStringList({"page.htm $/Web/site 1", "index.htm $/Web 2", "readme.txt $ 2", "old.htm $/Web"}));
    EXPECT_TRUE(
        tab.Output.startsWith("\tpage.htm\t$/Web/site\t1\t\tBob\t3/25/2006 (11:00:00 AM)\tfixed crash again\t\r\n"));

    const Outcome xml = Run({"--find", "all", "--after", "2006-03-01", "--ignore-deleted", "--format", "xml"});
    ASSERT_EQ(xml.Status, cli::ExitDone);
    EXPECT_TRUE(xml.Output.startsWith(
        "<RESULTS>\r\n\t<QUERY>Find all versions of files modified by anyone after (and including) Wednesday, March 1, "
        "2006.</QUERY>\r\n"));
    // The ampersand typed in the comment has to be escaped for the document to stay well-formed
    // XML.
    EXPECT_TRUE(xml.Output.contains("<COMMENT>header &amp; footer</COMMENT>"));
    // One fewer than in the tab form, as old.htm is left out.
    EXPECT_EQ(xml.Output.count("<RESULT>"), 3);

    const Outcome formatted =
        Run({"--find", "last", "--after", "2006-03-01", "--format", "formatted", "--sort", "name"});
    ASSERT_EQ(formatted.Status, cli::ExitDone);
    const QList<QByteArray> lines = formatted.Output.split('\n');
    ASSERT_EQ(lines.size(), 4); // three rows, each ended by CR LF
    // Both lines are equally long although their comments have 15 and 17 characters, so the last
    // column is padded like the others.
    EXPECT_EQ(lines[0].size(), lines[1].size());
    EXPECT_TRUE(lines[0].startsWith("   index.htm    $/Web "));
}

// With --date-format iso the Date column is ISO 8601 in each text form, and the rest of the line
// as without it; a deleted row keeps its empty date.
TEST_F(ReportCommandTest, IsoDatesInTheTextForms)
{
    // Matches page.htm and the deleted old.htm, one row with a date and one without.
    const QStringList query{"--find", "all", "--after", "2006-03-15", "--include-deleted", "--sort", "date:desc"};
    const struct
    {
        const char* format;
        QByteArray localeLine;
        QByteArray isoLine;
    } rows[] = {
        {"tab",
         "\tpage.htm\t$/Web/site\t1\t\tBob\t3/25/2006 (11:00:00 AM)\tfixed crash again\t\r\n",
         "\tpage.htm\t$/Web/site\t1\t\tBob\t2006-03-25T11:00:00\tfixed crash again\t\r\n"},
        {"csv",
         ",page.htm,$/Web/site,1,,Bob,3/25/2006 (11:00:00 AM),fixed crash again\r\n",
         ",page.htm,$/Web/site,1,,Bob,2006-03-25T11:00:00,fixed crash again\r\n"},
        {"formatted",
         "Bob   3/25/2006 (11:00:00 AM)   fixed crash again",
         "Bob   2006-03-25T11:00:00   fixed crash again"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.format);
        const QStringList form{"--format", row.format};
        const Outcome locale = Run(query + form);
        // Naming the default form must give the same bytes as leaving the option out.
        const Outcome named = Run(query + form + QStringList{"--date-format", "locale"});
        const Outcome iso = Run(query + form + QStringList{"--date-format", "iso"});
        ASSERT_EQ(iso.Status, cli::ExitDone) << iso.Errors.toStdString();
        EXPECT_TRUE(locale.Output.contains(row.localeLine)) << locale.Output.toStdString();
        EXPECT_EQ(named.Output, locale.Output);
        EXPECT_TRUE(iso.Output.contains(row.isoLine)) << iso.Output.toStdString();
        // Looks at the whole output, so no other row may keep the locale form.
        EXPECT_FALSE(iso.Output.contains("AM)")) << iso.Output.toStdString();
        // The date form must not add or drop lines.
        EXPECT_EQ(iso.Output.count('\n'), locale.Output.count('\n'));
    }
    // In CSV the deleted file's empty cells can be counted, which shows that its date stays empty
    // and is not filled with some ISO value.
    const Outcome deleted = Run(query + QStringList{"--date-format", "iso", "--format", "csv"});
    EXPECT_TRUE(deleted.Output.contains(",old.htm,$/Web,,,,,\r\n")) << deleted.Output.toStdString();
    // A value that is neither of the two is a usage error, not a silent return to the default.
    const Outcome bad = Run(query + QStringList{"--date-format", "us"});
    EXPECT_EQ(bad.Status, cli::ExitUsage);
    EXPECT_EQ(bad.Errors, "quillmark-report: --date-format takes locale or iso, not 'us' (see --help)\n");
}

// Without bounds "last" and "all" say so in the summary and in the JSON document's query.
TEST_F(ReportCommandTest, AQueryWithoutBoundsSaysItCoversEveryDate)
{
    const Outcome xml = Run({"--find", "all", "--format", "xml"});
    ASSERT_EQ(xml.Status, cli::ExitDone) << xml.Errors.toStdString();
    EXPECT_TRUE(xml.Output.contains("<QUERY>Find all versions of files modified by anyone at any time.</QUERY>"));
    const Outcome json = Run({"--find", "last", "--format", "json"});
    ASSERT_EQ(json.Status, cli::ExitDone) << json.Errors.toStdString();
    // The keys are there with the value null, so a reader of the JSON can look them up in any
    // document.
    EXPECT_TRUE(json.Output.contains("\"window\": null")) << json.Output.toStdString();
    EXPECT_TRUE(json.Output.contains("\"after\": null")) << json.Output.toStdString();
}

// A check-in comment is typed by any user of the database: in the CSV form a spreadsheet opens it
// as text, never as a formula that runs; --csv-raw keeps it as it is for scripts.
TEST(ReportCsvCellsTest, CommentsTypedAsFormulasAreGuardedUnlessRaw)
{
    // Version 1 has quotes and a comma in its comment and so needs CSV quoting; version 2 starts
    // with a minus sign and needs none. Together they show the guard both inside and outside
    // quotes.
    MemoryDatabase database(QStringLiteral("evil.txt\n"
                                           "  2 | bob | 2006-03-11 09:15:00 | | -1+1\n"
                                           "  1 | bob | 2006-03-10 09:15:00 | | =HYPERLINK(\"http://x\",\"click\")\n"));
    // The query names no user, so Admin is the one who opens the database, with the empty line
    // given as input below.
    database.AddUser("Admin", "");
    database.SetIniPath("/db/srcsafe.ini");
    TemporarySettings settings;
    cli::ReportCommandContext context;
    context.CreateSession = database.Factory();
    context.Settings = &settings.Store();
    context.Locale = QLocale(QLocale::English, QLocale::UnitedStates);
    const QStringList query = {"--database",
                               "/db/srcsafe.ini",
                               "--password-stdin",
                               "--find",
                               "all",
                               "--after",
                               "2006-01-01",
                               "--sort",
                               "ver",
                               "--format",
                               "csv"};
    const struct
    {
        const char* Name;
        QStringList Extra;
        // The end of the line for version 1, from just after the quote that opens the cell. That
        // opening quote is added in the comparison, so the apostrophe is required inside the
        // quotes, and quotes within the comment are doubled.
        QByteArray First;
        QByteArray Second;
    } rows[] = {
        {"guarded", {}, "'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\"", "'-1+1"},
        {"raw", {"--csv-raw"}, "=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\"", "-1+1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const Outcome outcome = cli::RunReportInMemory(query + row.Extra, context, "\n");
        ASSERT_EQ(outcome.Status, cli::ExitDone) << outcome.Errors.toStdString();
        const QList<QByteArray> lines = outcome.Output.split('\n');
        ASSERT_EQ(lines.size(), 4) << outcome.Output.toStdString();
        EXPECT_TRUE(lines[1].endsWith(",\"" + row.First + "\r")) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].endsWith("," + row.Second + "\r")) << lines[2].toStdString();
    }
}

// Each row is a command line with the versions it must select from the shared database. With
// nothing stored in the settings, the walk starts at the root, includes subprojects and ignores
// deleted files unless the row says otherwise.
TEST_F(ReportCommandTest, OptionsBuildTheQuery)
{
    // The expected rows come from the dates in the text. Before 1 March there are readme.txt 1 and
    // index.htm 1. Between 11 and 21 March there is index.htm 2 of the 12th, while the label of
    // the 20th is no row. The bound label:build 1 stands for that label's date, so admin's
    // versions up to 20 March match. Names and label texts match whatever their case, as BOB finds
    // both bob and Bob.
    const struct
    {
        const char* name;
        QStringList arguments;
        QStringList rows;
    } rows[] = {
        {"last modified before a date, walked from a project",
         {"--find", "last", "--before", "2006-03-01"},
         {"readme.txt $ 1", "index.htm $/Web 1"}},
        {"between two dates",
         {"--find", "all", "--after", "2006-03-11", "--before", "2006-03-21"},
         {"index.htm $/Web 2"}},
        {"by me is the --user",
         {"--find", "all", "--after", "2006-01-01", "--by", "me", "--user", "bob"},
         {"readme.txt $ 2", "page.htm $/Web/site 1"}},
        {"by me without --user is Admin",
         {"--find", "all", "--after", "2006-01-01", "--by", "me"},
         {"readme.txt $ 1", "index.htm $/Web 2", "index.htm $/Web 1"}},
        {"by a name",
         {"--find", "last", "--after", "2006-01-01", "--by", "BOB"},
         {"readme.txt $ 2", "page.htm $/Web/site 1"}},
        {"a label bound",
         {"--find", "all", "--before", "label:build 1", "--by", "admin"},
         {"readme.txt $ 1", "index.htm $/Web 2", "index.htm $/Web 1"}},
        {"all without bounds: every version there is",
         {"--find", "all"},
         {"readme.txt $ 2", "readme.txt $ 1", "index.htm $/Web 2", "index.htm $/Web 1", "page.htm $/Web/site 1"}},
        {"last without bounds: the last version of every file",
         {"--find", "last"},
         {"readme.txt $ 2", "index.htm $/Web 2", "page.htm $/Web/site 1"}},
        {"last without bounds, by a name",
         {"--find", "last", "--by", "bob"},
         {"readme.txt $ 2", "page.htm $/Web/site 1"}},
        {"labels containing", {"--find", "label", "--match", "BUILD"}, {"index.htm $/Web 3"}},
        {"comments containing, ignoring case",
         {"--find", "comment", "--match", "fixed CRASH"},
         {"readme.txt $ 2", "page.htm $/Web/site 1"}},
        {"one project without its subprojects",
         {"--find", "all", "--after", "2006-01-01", "--project", "$/Web", "--no-recursive"},
         {"index.htm $/Web 2", "index.htm $/Web 1"}},
        {"deleted files included",
         {"--find", "last", "--after", "2006-03-14", "--project", "$/Web", "--include-deleted"},
         {"old.htm $/Web", "page.htm $/Web/site 1"}},
        {"values given inline; of two opposite switches the last holds",
         {"--find=all", "--after=2006-01-01", "--project=$/Web", "--recursive", "--no-recursive"},
         {"index.htm $/Web 2", "index.htm $/Web 1"}},
        {"a repeated option: the last value holds",
         {"--find", "label", "--find", "last", "--after", "2006-03-14", "--project", "$/Other", "--project", "$/Web"},
         {"page.htm $/Web/site 1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Sorting by kind leaves the order of rows of one kind open, so both lists are sorted
        // before they are compared.
        const Outcome outcome = Run(row.arguments + QStringList({"--sort", "kind"}));
        ASSERT_EQ(outcome.Status, cli::ExitDone) << outcome.Errors.toStdString();
        QStringList expected = row.rows;
        QStringList actual = Rows(outcome.Output);
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected);
    }
}

// Without --find the query comes from the settings, and so do the walk and the sort order. An
// option given on the command line replaces its own setting and leaves the others in force.
TEST_F(ReportCommandTest, FallsBackOnTheStoredQueryAndSettings)
{
    // The summary names the day alone, so the time of 17:45 does not show in it. The three files
    // below $/Web were last modified on 12, 15 and 25 March, all after this bound.
    query::QueryDefinition definition(OleDate::FromDateAndTime(QDate(2006, 3, 11), QTime(17, 45)));
    definition.FindFilter = query::FindKind::LastModified;
    definition.TypeFilter = query::BoundKind::Date;
    definition.DateFilter = query::DateWindow::After;
    // Stored before the first Run, because both runs below read it.
    query::StoreQuery(definition, m_Settings.Store());
    // The first run obeys this and stays in $/Web itself; the second overrides it with
    // --recursive.
    WriteProfileInt(m_Settings.Store(), "Settings", "Recursive", 0);
    WriteProfileInt(m_Settings.Store(), "Settings", "SortColumn", 1);
    WriteProfileInt(m_Settings.Store(), "Settings", "SortAscending", 0);

    const Outcome stored = Run({"--project", "$/Web", "--format", "xml"});
    ASSERT_EQ(stored.Status, cli::ExitDone) << stored.Errors.toStdString();
    EXPECT_TRUE(stored.Output.contains(
        "<QUERY>Find all files last modified by anyone after (and including) Saturday, March 11, 2006.</QUERY>"));
    EXPECT_EQ(stored.Output.count("<RESULT>"), 1); // index.htm; site/ is not walked, old.htm ignored

    // Still the stored query and the stored sort order; just the two switches change, which brings
    // in page.htm and old.htm.
    const Outcome overridden = Run({"--project", "$/Web", "--recursive", "--include-deleted"});
    ASSERT_EQ(overridden.Status, cli::ExitDone);
    // Sorted by name, descending, as the window was left.
    EXPECT_EQ(Rows(overridden.Output), QStringList({"page.htm $/Web/site 1", "old.htm $/Web", "index.htm $/Web 2"}));
}

// Failures met after the options were accepted: the status is that of a refusal, not of wrong
// usage, and standard output stays empty, so redirected output holds no half report.
TEST_F(ReportCommandTest, WhatTheWindowWouldShowGoesToStandardError)
{
    // The messages are compared whole, line end included. When both labels are missing, one line
    // names them, the one from --before first. A line break inside a label becomes a blank, which
    // keeps the message to one line.
    const struct
    {
        const char* name;
        QStringList arguments;
        // Given per row, because the first two rows differ from a working run in the password
        // alone.
        QByteArray input;
        QByteArray error;
    } rows[] = {
        {"a wrong password",
         {"--find", "all", "--after", "2006-01-01"},
         "wrong\n",
         "quillmark-report: Unable to open SourceSafe database\n"},
        {"no password",
         {"--find", "all", "--after", "2006-01-01"},
         "",
         "quillmark-report: Unable to open SourceSafe database\n"},
        {"a label that is not there",
         {"--find", "last", "--after", "label:Build 2"},
         "secret\n",
         "quillmark-report: The label 'Build 2' could not be found in the selected project\n"},
        {"a label named with inner spaces and a line break, one line, its spaces kept",
         {"--find", "last", "--after", "label:Build  2\n(beta)"},
         "secret\n",
         "quillmark-report: The label 'Build  2 (beta)' could not be found in the selected project\n"},
        {"neither label",
         {"--find", "last", "--after", "label:A", "--before", "label:B"},
         "secret\n",
         "quillmark-report: Neither the label 'B' nor the label 'A' could be found in the selected project\n"},
        {"no text to match", {"--find", "label"}, "secret\n", "quillmark-report: the query has no text to match\n"},
        {"a blank text to match",
         {"--find", "comment", "--match", "  "},
         "secret\n",
         "quillmark-report: the query has no text to match\n"},
        {"a project that names nothing",
         {"--project", "$/Wbe", "--find", "all", "--after", "2006-01-01"},
         "secret\n",
         "quillmark-report: project not found: $/Wbe\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = Run(row.arguments, row.input);
        EXPECT_EQ(outcome.Status, cli::ExitRefused);
        EXPECT_EQ(outcome.Errors, row.error);
        EXPECT_TRUE(outcome.Output.isEmpty());
    }
}

// The right password waits on the input, yet the first run is refused: without --password-stdin it
// must not be read. The second run opens as a user added without a password.
TEST_F(ReportCommandTest, WithoutPasswordStdinThePasswordIsEmptyAndStandardInputUnread)
{
    const QStringList query = {"--database", "/db/srcsafe.ini", "--find", "all", "--after", "2006-01-01"};
    // Passing false leaves out --password-stdin along with the database, which is why the query
    // names the database itself.
    const Outcome refused = Run(query, "secret\n", false);
    EXPECT_EQ(refused.Status, cli::ExitRefused);
    EXPECT_EQ(refused.Errors, "quillmark-report: Unable to open SourceSafe database\n");

    m_Database.AddUser("guest");
    const Outcome opened = Run(query + QStringList({"--user", "guest"}), "secret\n", false);
    EXPECT_EQ(opened.Status, cli::ExitDone) << opened.Errors.toStdString();
}

// Every command line here must be turned down with the usage status, one line of error and no
// output.
TEST_F(ReportCommandTest, BadUsageExitsWithTwoAndOneLine)
{
    // Among them: no database, an option without its value, a month 13, a date bound mixed with a
    // label bound, day counts of 0 and +3, a day count together with --after, and a switch that is
    // given a value.
    const std::vector<QStringList> rows = {
        {"--database", "/db/srcsafe.ini", "--password", "secret"},
        {"--find", "all", "--after", "2006-01-01"},
        {"--database", "/db/srcsafe.ini", "--frobnicate"},
        {"--database", "/db/srcsafe.ini", "extra"},
        {"--database", "/db/srcsafe.ini", "--find", "everything"},
        {"--database", "/db/srcsafe.ini", "--find", "all", "--after", "2006-13-01"},
        {"--database", "/db/srcsafe.ini", "--find", "all", "--after", "2006-03-01", "--before", "label:B"},
        {"--database", "/db/srcsafe.ini", "--match", "x"},
        {"--database", "/db/srcsafe.ini", "--within-days", "7"},
        {"--database", "/db/srcsafe.ini", "--find", "all", "--within-days", "0"},
        {"--database", "/db/srcsafe.ini", "--find", "all", "--within-days", "+3"},
        {"--database", "/db/srcsafe.ini", "--find", "all", "--within-days", "3", "--after", "2006-01-01"},
        {"--database", "/db/srcsafe.ini", "--sort", "size"},
        {"--database", "/db/srcsafe.ini", "--format", "pdf"},
        {"--database", "/db/srcsafe.ini", "--recursive=yes"},
        {"--database", "/db/srcsafe.ini", "--project", ""},
        {"--database"},
    };
    for (const QStringList& arguments : rows) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // The input would open the database, so a password cannot be the reason for the failure.
        const Outcome outcome = Run(arguments, "secret\n", false);
        EXPECT_EQ(outcome.Status, cli::ExitUsage);
        EXPECT_TRUE(outcome.Errors.startsWith("quillmark-report: "));
        // A single line end, so the help text is not printed after the error.
        EXPECT_EQ(outcome.Errors.count('\n'), 1);
        EXPECT_TRUE(outcome.Output.isEmpty());
    }
}

// Takes the printed report as the expected content of the file, then tries two targets that cannot
// be written.
TEST_F(ReportCommandTest, OutputFileTakesTheBytesOfStandardOutputOrStaysAsItWas)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("report.csv");
    const QStringList query = {"--find", "all", "--after", "2006-01-01", "--format", "csv"};
    // Run without --output first; its bytes are what the file has to hold.
    const Outcome printed = Run(query);
    ASSERT_EQ(printed.Status, cli::ExitDone);

    // Written whole, and replaced whole by the next report.
    WriteFile(target, "an older report that is longer than the new one\n");
    const Outcome written = Run(query + QStringList{"--output", target});
    EXPECT_EQ(written.Status, cli::ExitDone);
    // With --output the report goes to the file alone, not to both places.
    EXPECT_TRUE(written.Output.isEmpty());
    EXPECT_EQ(ReadFile(target), printed.Output);

    // A name that is a folder, or a folder that is a file: one line, status 4, nothing changed.
    WriteFile(folder.filePath("plain"), "kept\n");
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    // The first target is an existing folder. The second lies below "plain", which is a file and
    // can hold nothing.
    for (const QString& unwritable : {folder.filePath("sub"), folder.filePath("plain/report.csv")}) {
        SCOPED_TRACE(unwritable.toStdString());
        const Outcome failed = Run(query + QStringList{"--output", unwritable});
        EXPECT_EQ(failed.Status, cli::ExitNotWritten);
        // Compared up to the colon, since the reason after it comes from the system and may be
        // worded differently elsewhere.
        EXPECT_TRUE(failed.Errors.startsWith("quillmark-report: cannot write " + unwritable.toUtf8() + ": "));
        EXPECT_EQ(failed.Errors.count('\n'), 1);
        EXPECT_TRUE(failed.Output.isEmpty());
    }
    // The failed runs must leave the old content and the folder in place.
    EXPECT_EQ(ReadFile(folder.filePath("plain")), "kept\n");
    EXPECT_TRUE(QFileInfo(folder.filePath("sub")).isDir());
}

// The options themselves are checked against the parser's table (HelpTextTest); these are the
// values and layouts the paragraphs around them describe.
TEST_F(ReportCommandTest, HelpDocumentsTheFormatsBoundsAndExitStatus)
{
    // Runs with no database and empty input, so the help has to be printed before either is
    // needed.
    const Outcome outcome = Run({"--help"}, "", false);
    EXPECT_EQ(outcome.Status, cli::ExitDone);
    // The quoted word "rows" is searched for with its quotes, as it stands in the description of
    // the JSON layout.
    for (const char* word :
         {"csv", "json", "html", "\"rows\"", "label:TEXT", "YYYY-MM-DD", "apostrophe", "Exit status"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(outcome.Output.contains(word));
    }
}

// One line, "program (package) version", which is what man page generators read; no database,
// password or settings are asked for.
TEST_F(ReportCommandTest, VersionIsOneLineNamingProgramAndPackage)
{
    const Outcome outcome = Run({"--version"}, "", false);
    EXPECT_EQ(outcome.Status, cli::ExitDone);
    EXPECT_TRUE(outcome.Errors.isEmpty());
    // The version number is checked by its form, two numbers and a point, so a new release needs
    // no change here.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^quillmark-report \\(Quillmark\\) \\d+\\.\\d+\n$"))
                    .match(QString::fromUtf8(outcome.Output))
                    .hasMatch())
        << outcome.Output.toStdString();
}

// The last N days from the report's start, in New York's local time: across the end of February
// and the spring clock change of 8 March 2026, the first day counts from its midnight.
TEST(ReportWithinDaysTest, RowsOfTheLastDaysAcrossAMonthEndAndAClockChange)
{
    // The times lie close to midnight on purpose: versions 2 and 3 are two minutes apart but on
    // different days, and so a bound that is off by minutes gives another list.
    MemoryDatabase database(QStringLiteral(R"(
notes.txt
  5 | bob | 2026-03-09 00:10:00
  4 | bob | 2026-03-08 03:30:00
  3 | bob | 2026-03-01 00:01:00
  2 | bob | 2026-02-28 23:59:00
  1 | bob | 2026-02-20 12:00:00
)"));
    database.AddUser("bob", "secret");
    database.SetIniPath("/db/srcsafe.ini");
    TemporarySettings settings;
    // The morning of 9 March, so that counting whole days and counting hours give different
    // results.
    const OleDate now = OleDate::FromDateAndTime(QDate(2026, 3, 9), QTime(8, 0));
    // The clock source is shared by the whole process, not held in the context, so it must be set
    // before the runs and put back after them.
    query::QueryClock::SetSource([now] { return now; });
    // Today counts as the first day. One day begins at 0:00 on 9 March and takes version 5; nine
    // days begin on 1 March and take version 3 of 0:01; ten begin on 28 February and add version
    // 2. Counted as nine times 24 hours, the window would begin on the morning of 28 February and
    // wrongly take version 2 as well.
    const struct
    {
        const char* days;
        QStringList versions;
    } rows[] = {
        {"1", {"5"}},
        {"2", {"5", "4"}},
        {"9", {"5", "4", "3"}},
        {"10", {"5", "4", "3", "2"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.days);
        cli::ReportCommandContext context;
        context.CreateSession = database.Factory();
        context.Settings = &settings.Store();
        context.Locale = QLocale(QLocale::English, QLocale::UnitedStates);
        const Outcome outcome = cli::RunReportInMemory({"--database",
                                                        "/db/srcsafe.ini",
                                                        "--user",
                                                        "bob",
                                                        "--password-stdin",
                                                        "--find",
                                                        "all",
                                                        "--within-days",
                                                        row.days,
                                                        "--sort",
                                                        "ver:desc"},
                                                       context,
                                                       "secret\n");
        EXPECT_EQ(outcome.Status, cli::ExitDone) << outcome.Errors.toStdString();
        QStringList versions;
        // Reads the version cell alone, as there is one file and its versions tell the rows apart.
        for (const QString& line : QString::fromUtf8(outcome.Output).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            versions.append(line.split(QLatin1Char('\t')).value(3).trimmed());
        EXPECT_EQ(versions, row.versions);
    }
    // Gives later tests in this process the usual clock again. The loop uses no fatal assertions,
    // so a failed row does not skip this line.
    query::QueryClock::SetSource({});
}

} // namespace
} // namespace qm::test
