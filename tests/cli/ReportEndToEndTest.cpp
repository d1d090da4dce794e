// SPDX-License-Identifier: MIT
// The quillmark-report executable over the engine and a real database: its rows are those the
// other reader's view of the database predicts.
#include "common/Text.h"
#include "results/CsvRendering.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/WrittenDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qm::test {
namespace {

// Runs the report program as a child process and compares what it prints with independent sources.
// One set of tests checks the XML against a JSON listing of the same database, another checks name
// order under C locales, and another checks exit codes and error text for bad input. The format
// tests run one query in several output forms and take the tab-delimited text as the reference for
// the CSV and JSON rows. All runs go through one helper, which returns exit code, output and error
// text in this struct.
struct ReportProcess
{
    // Stays -1 when the process did not start, ran out of time or crashed, so a test that expects
    // a real exit code fails in those cases too.
    int ExitCode = -1;
    QByteArray Output;
    QByteArray Errors;
};

ReportProcess RunReportExecutable(const QStringList& arguments, const QByteArray& input, const QString& locale = {})
{
    // Declared before the process, so it is destroyed after it and the folder exists for as long
    // as the child can run.
    QTemporaryDir config;
    QProcess process;
    // The environment set on a process replaces the inherited one entirely, so the copy starts
    // from the system's and changes just the entries the test cares about.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, so one entry fixes the child's locale.
    // With no locale given, the child keeps that of the machine.
    if (!locale.isEmpty())
        environment.insert(QStringLiteral("LC_ALL"), locale);
    // A private settings folder: no stored query or sort state of the user's.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QM_REPORT_EXECUTABLE), arguments);
    ReportProcess result;
    if (!process.waitForStarted())
        return result;
    process.write(input);
    // Closing the channel gives the child end of input after the password line; a child that reads
    // on would otherwise wait until the timeout.
    process.closeWriteChannel();
    // The limit is in milliseconds, so a run may take five minutes. Past that, or after a crash,
    // the untouched result with its -1 goes back and whatever was printed is dropped.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.ExitCode = process.exitCode();
    result.Output = process.readAllStandardOutput();
    result.Errors = process.readAllStandardError();
    return result;
}

// "path vN" of every created or checked-in version of every live file, from the peer's view.
QSet<QString> PeerVersions(const std::string& database)
{
    QFile file(QString::fromStdString((FixturesDir() / (database + ".peer.json")).string()));
    QSet<QString> versions;
    // A listing that cannot be opened gives an empty set, which the caller must rule out before
    // comparing, or two empty sets would count as agreement.
    if (!file.open(QIODevice::ReadOnly))
        return versions;
    const QJsonArray items = QJsonDocument::fromJson(file.readAll()).object().value("items").toArray();
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value("type").toString() != "file" || item.value("deleted").toBool())
            continue;
        for (const QJsonValue& version : item.value("versions").toArray()) {
            // A file's history can hold other actions as well; those are left out, so just the
            // versions that a creation or a check-in made are expected from the report.
            const QString action = version.toObject().value("action").toString();
            if (action == "CreateFile" || action == "CheckinFile")
                versions.insert(QStringLiteral("%1 v%2")
                                    .arg(item.value("path").toString())
                                    .arg(version.toObject().value("version").toInt()));
        }
    }
    return versions;
}

// The same from the report's XML: FILE, PATH and VERSION of every RESULT.
QSet<QString> ReportedVersions(const QByteArray& xml)
{
    QSet<QString> versions;
    const QString text = QString::fromUtf8(xml);
    // Returns the text between the first opening tag of that name at or after the given position
    // and the closing tag that follows it. Starting at a RESULT tag therefore picks the fields of
    // that result.
    const auto element = [&text](const QString& name, qsizetype from) {
        const QString open = QLatin1Char('<') + name + QLatin1Char('>');
        const qsizetype begin = text.indexOf(open, from) + open.size();
        return text.mid(begin, text.indexOf(QStringLiteral("</") + name, begin) - begin);
    };
    // The search resumes one character past the last hit; from the same position it would find the
    // same tag forever.
    for (qsizetype at = text.indexOf("<RESULT>"); at >= 0; at = text.indexOf("<RESULT>", at + 1)) {
        const QString path = element("PATH", at);
        // Joins folder and file into the form the peer listing uses: PATH $/a, FILE b.txt and
        // VERSION 3 become "$/a/b.txt v3".
        const QString file = (path == "$" ? QStringLiteral("$/") : path + QLatin1Char('/')) + element("FILE", at);
        versions.insert(QStringLiteral("%1 v%2").arg(file, element("VERSION", at)));
    }
    return versions;
}

TEST(ReportEndToEndTest, AllVersionsOfMediumAreThoseThePeerLists)
{
    QM_REQUIRE_FIXTURE("medium");
    const QString ini = QString::fromStdString(FixtureIni("medium").string());
    const ReportProcess run = RunReportExecutable({"--database",
                                                   ini,
                                                   "--password-stdin",
                                                   "--find",
                                                   "all",
                                                   "--after",
                                                   "1990-01-01",
                                                   "--ignore-deleted",
                                                   "--format",
                                                   "xml"},
                                                  "\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.isEmpty());
    const QSet<QString> expected = PeerVersions("medium");
    ASSERT_FALSE(expected.isEmpty());
    // Sets swallow duplicates, so comparing them would not notice a version reported twice.
    // Counting the raw tags does.
    EXPECT_EQ(run.Output.count("<RESULT>"), expected.size());
    EXPECT_EQ(ReportedVersions(run.Output), expected);
}

// Build servers run the report under the C locale, whose collator keeps case in its sort keys:
// the names still sort ignoring case. On tiny, and on a database written with its two names.
class ReportNameSortTest : public testing::TestWithParam<const char*>
{
};

TEST_P(ReportNameSortTest, NamesSortIgnoringCaseUnderTheCLocale)
{
    // Lives outside the branch so that the written database object lasts through all the runs
    // below; it stays empty for the fixture case.
    std::optional<WrittenDatabase> written;
    QString ini;
    if (std::string(GetParam()) == "written") {
        // The names are chosen so that the two orders disagree: by character code "L" (76) comes
        // before "c" (99), while ignoring case "c" comes before "l". The extra check-in gives one
        // name two rows, which the grouping check at the end needs.
        written.emplace(WrittenDatabase::FromHistoryText("add $/Le.txt content one\n"
                                                         "add $/clingBling.txt content two\n"
                                                         "checkin $/clingBling.txt content three\n"));
        ini = written->IniPath();
    } else {
        QM_REQUIRE_FIXTURE(GetParam());
        ini = QString::fromStdString(FixtureIni(GetParam()).string());
    }
    for (const char* locale : {"C.UTF-8", "C", "POSIX"}) {
        SCOPED_TRACE(locale);
        const ReportProcess run = RunReportExecutable({"--database",
                                                       ini,
                                                       "--password-stdin",
                                                       "--find",
                                                       "all",
                                                       "--after",
                                                       "1990-01-01",
                                                       "--sort",
                                                       "name",
                                                       "--format",
                                                       "csv"},
                                                      "\n",
                                                      QLatin1String(locale));
        ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        const QString output = QString::fromUtf8(run.Output);
        const qsizetype cling = output.indexOf(QLatin1String("clingBling.txt"));
        const qsizetype le = output.indexOf(QLatin1String("Le.txt"));
        // A missing name gives -1, which would pass the less-than check below, so both must be
        // found first.
        ASSERT_GE(cling, 0);
        ASSERT_GE(le, 0);
        EXPECT_LT(cling, le) << output.toStdString();
        EXPECT_GT(output.lastIndexOf(QLatin1String("clingBling.txt")), 0);
        // The last row of the one name must come before the first row of the other, so no row of
        // the second name can sit between those of the first.
        EXPECT_LT(output.lastIndexOf(QLatin1String("clingBling.txt")), le) << "every row of one name together";
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, ReportNameSortTest, testing::Values("tiny", "written"));

// A code page that does not exist is a mistake in the command, told as such; a wrong password is
// a database that does not open.
TEST(ReportEndToEndTest, AnUnknownCodePageIsBadUsageAndAWrongPasswordDoesNotOpen)
{
    QM_REQUIRE_FIXTURE("medium");
    const QString ini = QString::fromStdString(FixtureIni("medium").string());
    struct Row
    {
        const char* Encoding;
        QByteArray Password;
        int ExitCode;
        QByteArray Errors;
    };
    // The first row uses the password line that other runs here succeed with, so the encoding
    // alone is at fault, and it expects exit code 2. The wrong password expects 1 with the same
    // message whether the code page is named or automatic.
    const Row rows[] = {
        {"no-such-code-page", "\n", 2, "quillmark-report: unknown encoding: no-such-code-page (see --help)\n"},
        {"cp1252", "wrong\n", 1, "quillmark-report: Unable to open SourceSafe database\n"},
        {"auto", "wrong\n", 1, "quillmark-report: Unable to open SourceSafe database\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Encoding);
        const ReportProcess run = RunReportExecutable({"--database",
                                                       ini,
                                                       "--password-stdin",
                                                       "--encoding",
                                                       row.Encoding,
                                                       "--find",
                                                       "all",
                                                       "--after",
                                                       "1990-01-01"},
                                                      row.Password);
        EXPECT_EQ(run.ExitCode, row.ExitCode);
        EXPECT_EQ(run.Errors, row.Errors);
        // A failed run must leave standard output empty, so that a script reading it does not take
        // an error for report rows.
        EXPECT_TRUE(run.Output.isEmpty());
    }
}

// The cells of each row of the tab-delimited form. Every cell ends with a TAB and every row with a
// CR LF, so a row ends at TAB CR LF even when a comment holds line breaks; the whole text's
// trailing white space is cut, so the last row's last cells are padded back.
std::vector<QStringList> TabCells(const QByteArray& tab)
{
    std::vector<QStringList> rows;
    // The separator includes the TAB that ends the last cell, so a complete row keeps seven TABs
    // and splits into eight cells. Empty text still gives one row, made of eight empty cells.
    for (const QString& line : QString::fromUtf8(tab).split(QStringLiteral("\t\r\n"))) {
        QStringList cells = line.split(QLatin1Char('\t'));
        // If the cut leaves the last row with three cells, five empty ones are added. Complete
        // rows already have eight and pass unchanged.
        while (cells.size() < 8)
            cells.append(QString());
        rows.push_back(cells);
    }
    return rows;
}

// Where two tables first differ, as text a failure can show.
std::string FirstDifference(const std::vector<QStringList>& actual, const std::vector<QStringList>& expected)
{
    // Stops at the shorter table so that both indexes stay in range; surplus rows are left to the
    // size check after the loop.
    for (std::size_t row = 0; row < std::min(actual.size(), expected.size()); ++row) {
        if (actual[row] != expected[row])
            return "row " + std::to_string(row) + ": " + actual[row].join(QLatin1Char('|')).toStdString() +
                   " instead of " + expected[row].join(QLatin1Char('|')).toStdString();
    }
    if (actual.size() != expected.size())
        return std::to_string(actual.size()) + " rows instead of " + std::to_string(expected.size());
    // An empty text means the tables are equal, and callers compare against exactly that.
    return {};
}

// The rows of a CSV text as Python's csv module reads them, or nothing when Python is missing.
std::optional<std::vector<QStringList>> CsvCellsByPython(const QByteArray& csv)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    QProcess process;
    // The empty newline argument stops Python from translating line ends, so a CR LF inside a
    // quoted cell survives. The explicit UTF-8 decoding makes the result independent of the
    // machine's locale, and JSON carries the cells back without a second delimiter format to
    // parse.
    process.start(python,
                  {QStringLiteral("-c"),
                   QStringLiteral("import csv, io, json, sys\n"
                                  "text = io.TextIOWrapper(sys.stdin.buffer, encoding='utf-8', newline='')\n"
                                  "json.dump(list(csv.reader(text)), sys.stdout)\n")});
    process.write(csv);
    process.closeWriteChannel();
    // A Python that is present but fails gives an empty table, not the empty optional: a missing
    // interpreter skips the test, while a failed one makes the comparison fail.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::vector<QStringList>();
    std::vector<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(process.readAllStandardOutput()).array())
        rows.push_back(row.toVariant().toStringList());
    return rows;
}

// On the real medium database, and on the sample database the build writes, which every
// machine has.
class ReportFormatsTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (std::string(GetParam()) == "sample")
            m_Ini = SampleDatabaseIni();
        else
            QM_REQUIRE_FIXTURE(GetParam());
        // The sample has its path by now; a path that is still empty is looked up among the
        // fixtures by the parameter's name.
        if (m_Ini.isEmpty())
            m_Ini = QString::fromStdString(FixtureIni(GetParam()).string());
    }

    // Each format gets the same query, which is what makes the rows comparable one by one. Deleted
    // items are included because the JSON test needs some, and extra arguments go at the end.
    ReportProcess Run(const char* format, const QStringList& extra = {})
    {
        const QString& ini = m_Ini;
        return RunReportExecutable(QStringList{"--database",
                                               ini,
                                               "--password-stdin",
                                               "--find",
                                               "all",
                                               "--after",
                                               "1990-01-01",
                                               "--include-deleted",
                                               "--format",
                                               QString::fromLatin1(format)} +
                                       extra,
                                   "\n");
    }

    QString m_Ini;
};

INSTANTIATE_TEST_SUITE_P(Databases, ReportFormatsTest, testing::Values("medium", "sample"));

TEST_P(ReportFormatsTest, CsvReadsBackToTheCellsOfTheTabForm)
{
    const ReportProcess tab = Run("tab");
    // Raw, so that no cell gets the apostrophe that keeps a spreadsheet from running it.
    const ReportProcess csv = Run("csv", {"--csv-raw"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Errors.toStdString();
    const auto cells = CsvCellsByPython(csv.Output);
    if (!cells)
        GTEST_SKIP() << "python3 is not on PATH (scripts/setup.sh installs it)";
    std::vector<QStringList> expected = TabCells(tab.Output);
    // The tab form has no heading row while the CSV begins with one, so the headings are put in
    // front to line the rows up.
    expected.insert(expected.begin(), {"", "Name", "Path", "Ver", "Label", "User", "Date", "Comment"});
    // Guards against a comparison of next to nothing: a tab run without output would give two rows
    // here, the headings and one of empty cells.
    ASSERT_GT(expected.size(), 10u);
    // The tab form cuts the white space at the end of its last row.
    std::vector<QStringList> actual = *cells;
    // Taking the last element of an empty table is undefined, and a failed Python gives just that.
    // The comparison then reports 0 rows instead.
    if (!actual.empty())
        actual.back().last() = TrimEnd(actual.back().last());
    EXPECT_EQ(FirstDifference(actual, expected), "");

    // Comments that hold the separators, quotes and line breaks come back whole.
    results::RowTexts tricky;
    // Cells are indexed by column, so 1 is Name and 7 is Comment. The comment mixes CR LF with a
    // bare LF to show that neither is altered on the way.
    tricky[1] = QStringLiteral("a,b.txt");
    tricky[7] = QStringLiteral("said \"no\", twice\r\nthen, on a new line\nyes");
    const auto trickyCells = CsvCellsByPython(results::RenderCsv({tricky}, results::CsvCells::Raw));
    // Two rows are the headings and the one data row, so the line breaks in the comment must not
    // have split it.
    ASSERT_TRUE(trickyCells && trickyCells->size() == 2);
    EXPECT_EQ(trickyCells->at(1), QStringList(tricky.begin(), tricky.end()));
}

TEST_P(ReportFormatsTest, JsonRowsAreTheRowsOfTheTabForm)
{
    const ReportProcess tab = Run("tab");
    const ReportProcess json = Run("json");
    ASSERT_EQ(json.ExitCode, 0) << json.Errors.toStdString();
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(json.Output, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(document.value("format").toString(), "quillmark-report/1");
    EXPECT_EQ(document.value("project").toString(), "$/");
    EXPECT_EQ(document.value("query").toObject().value("find").toString(), "all");
    // The plain date given on the command line comes back as midnight at the start of that day.
    EXPECT_EQ(document.value("query").toObject().value("after").toString(), "1990-01-01T00:00:00");

    const QJsonArray rows = document.value("rows").toArray();
    std::vector<QStringList> expected = TabCells(tab.Output);
    // Equal counts keep the index into the expected rows in range. They also mean there is at
    // least one JSON row, because the tab parser returns no fewer than one, so taking the last row
    // below is valid.
    ASSERT_EQ(static_cast<std::size_t>(rows.size()), expected.size());
    // The tab form may have lost white space from the last comment, so the JSON text takes its
    // place and the loop compares that one cell with itself.
    expected.back().last() = rows.last().toObject().value("comment").toString();
    int deletedRows = 0;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QJsonObject row = rows[index].toObject();
        const QStringList& cells = expected[static_cast<std::size_t>(index)];
        SCOPED_TRACE(cells.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(row.value("name").toString(), cells[1]);
        EXPECT_EQ(row.value("path").toString(), cells[2]);
        EXPECT_EQ(row.value("label").toString(), cells[4]);
        EXPECT_EQ(row.value("comment").toString(), cells[7]);
        if (row.value("deleted").toBool()) {
            ++deletedRows;
            // A missing key is undefined and not null, so this also requires that the version and
            // date keys are present in a deleted row.
            EXPECT_TRUE(row.value("version").isNull() && row.value("date").isNull() && cells[3].isEmpty());
            // A deleted row has no date to parse, so the checks for version, user and date are
            // passed over.
            continue;
        }
        EXPECT_EQ(QString::number(row.value("version").toInt()), cells[3]);
        EXPECT_EQ(row.value("user").toString(), cells[5]);
        // The Date column shows the same moment in the user's formats.
        const QDateTime moment = QDateTime::fromString(row.value("date").toString(), Qt::ISODate);
        ASSERT_TRUE(moment.isValid());
        // The column's layout depends on the user's settings, so just the year is looked for: a
        // date in 2001 must show "2001" somewhere in the cell.
        EXPECT_TRUE(cells[6].contains(QString::number(moment.date().year()))) << cells[6].toStdString();
    }
    // Without at least one deleted row the branch above would never have been tried, and the test
    // would pass without checking it.
    EXPECT_GT(deletedRows, 0);
}

} // namespace
} // namespace qm::test
