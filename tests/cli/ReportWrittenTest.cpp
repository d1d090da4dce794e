// SPDX-License-Identifier: MIT
// quillmark-report over the engine on databases the project writes itself, so that a report's
// main path is tested where ../shared is absent: the rows of all versions after a label, and
// the refusals of a bad code page, and what a failed open says.
#include "cli/InMemoryRun.h"
#include "sourcesafe/EngineSession.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TemporarySettings.h"
#include "tests/support/WrittenDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <sys/stat.h>
#include <vector>

namespace qm::test {
namespace {

// Runs the report command in memory on databases written from one sample history, and compares
// exit status, rows and error text. Report hands the arguments and the password bytes, line end
// included, to RunReportInMemory and returns its three results as one ReportRun. Each test writes
// its own database, so no state passes from one test to the next. The tests that need files on
// disk set them up in a temporary folder first, since what is there before the run decides the
// message expected.
struct ReportRun
{
    // The tests compare with 0, 1, 2 and the named statuses, so a ReportRun that was not filled in
    // does not look like a run that ended with 0.
    int Status = -1;
    QString Output;
    QString Error;
};

// The settings are borrowed: the context only holds the pointer, so the store must live until the
// call returns. Null is a case of its own, a run without any store.
ReportRun Report(const QStringList& arguments, const QByteArray& password, const SettingsStore* settings = nullptr)
{
    cli::ReportCommandContext context;
    context.CreateSession = sourcesafe::CreateEngineSession;
    context.Settings = settings;
    const cli::InMemoryRun run = cli::RunReportInMemory(arguments, context, password);
    // The values go in by position, so their order must stay that of the fields Status, Output and
    // Error.
    return {run.Status, QString::fromUtf8(run.Output), QString::fromUtf8(run.Errors)};
}

// Pins the rows and their order. No row may be missing, and none from before the label may slip
// in.
TEST(ReportWrittenTest, AllVersionsAfterTheFirstReleaseAreTheCheckInsMadeSince)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history");
    const ReportRun run = Report({"--database",
                                  sample.IniPath(),
                                  "--user",
                                  "Bob",
                                  "--password-stdin",
                                  "--project",
                                  "$/",
                                  "--recursive",
                                  "--ignore-deleted",
                                  "--find",
                                  "all",
                                  "--after",
                                  "label:Release 1.0",
                                  "--sort",
                                  "date"},
                                 "bob\n");
    ASSERT_EQ(run.Status, cli::ExitDone) << run.Error.toStdString();
    QStringList rows;
    // Each row ends with a tab before its CR LF. Splitting at all three characters takes that tab
    // away too, and the empty piece after the last row is skipped.
    for (const QString& line : run.Output.split(QStringLiteral("\t\r\n"), Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        // The highest index used below is 5, so a shorter row must end the test here before it is
        // read out of range.
        ASSERT_GE(cells.size(), 6) << line.toStdString();
        // Cell 2 is the project, 1 the file name, 3 the version and 5 the user: "$/Stockroom/src",
        // "stock.cpp", "3" and "Bob" become "$/Stockroom/src/stock.cpp v3 Bob". The other cells
        // are not compared.
        rows.append(cells[2] + QLatin1Char('/') + cells[1] + QStringLiteral(" v") + cells[3] + QLatin1Char(' ') +
                    cells[5]);
    }
    // The list is compared in order, which tests the sort as well: report.cpp has to appear as v1,
    // v2 and then v3, so the oldest comes first. The check-in of dates.h v2 is expected under both
    // projects that show the file.
    EXPECT_EQ(rows,
              (QStringList{"$/Stockroom/src/stock.cpp v3 Bob",
                           "$/Stockroom/src/dates.h v2 Bob",
                           "$/Tools/dates.h v2 Bob",
                           "$/Stockroom/docs/readme.txt v2 Chen",
                           "$/Stockroom/src/report.cpp v1 Ann",
                           "$/Stockroom/src/stock.h v3 Ann",
                           "$/Stockroom/src/report.cpp v2 Chen",
                           "$/Stockroom/src/main.cpp v2 Bob",
                           "$/Stockroom/src/report.cpp v3 Ann"}));
}

// No argument here says what to find, so the query has to come from the settings or from the
// built-in default.
TEST(ReportWrittenTest, AFreshHomeReportsTheLastVersionOfEveryFile)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history");
    TemporarySettings fresh;
    // With an empty store, and with none at all, the query is the one a first start stores.
    const SettingsStore* const stores[] = {&fresh.Store(), nullptr};
    // The trace names the store in use, because both rounds run the same checks. A failing ASSERT
    // leaves the whole test, so the round without a store then does not run.
    for (const SettingsStore* settings : stores) {
        SCOPED_TRACE(settings != nullptr ? "empty store" : "no store");
        const ReportRun run = Report(
            {"--database", sample.IniPath(), "--user", "Ann", "--password-stdin", "--format", "xml"}, "\n", settings);
        ASSERT_EQ(run.Status, cli::ExitDone) << run.Error.toStdString();
        EXPECT_TRUE(run.Output.contains(QStringLiteral(
            "<QUERY>Find all files last modified by anyone after (and including) Monday, January 1, 1990.</QUERY>")))
            << run.Output.left(300).toStdString();
        // A lower bound is enough here, as the exact rows are pinned by the test above.
        EXPECT_GE(run.Output.count(QStringLiteral("<RESULT>")), 5);
    }
}

// Both runs share one query. The first gives the right password, so its status 2 can only come
// from the code page, and the second changes nothing but the password.
TEST(ReportWrittenTest, AnUnknownCodePageIsBadUsageAndAWrongPasswordDoesNotOpen)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history");
    const QStringList query = {
        "--database", sample.IniPath(), "--user", "Bob", "--password-stdin", "--find", "all", "--after", "1990-01-01"};
    const ReportRun badCodePage = Report(query + QStringList{"--encoding", "no-such-code-page"}, "bob\n");
    EXPECT_EQ(badCodePage.Status, 2);
    const ReportRun wrong = Report(query, "wrong\n");
    EXPECT_EQ(wrong.Status, 1);
    EXPECT_EQ(wrong.Error, QStringLiteral("quillmark-report: Unable to open SourceSafe database\n"));
    EXPECT_TRUE(wrong.Output.isEmpty());
}

TEST(ReportWrittenTest, AFailedOpenSaysWhyUnlessTheLogInWasRefused)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This ini exists but stays empty: opening it for writing creates it, and it is closed without
    // a byte written. It can be read and yet names no data folder.
    const QString noDataPath = folder.filePath(QStringLiteral("srcsafe.ini"));
    QFile ini(noDataPath);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    // The folder "gone" is never made, so neither the ini nor the folder around it exists.
    const QString missing = folder.filePath(QStringLiteral("gone/srcsafe.ini"));
    // The message without a reason, ending right after "database". The other rows go on with a
    // colon, the reason and the path.
    const QString plain = QStringLiteral("quillmark-report: Unable to open SourceSafe database\n");
    const struct
    {
        const char* name;
        QString database;
        QString user;
        QByteArray password;
        // The whole of the error output, with program name and line end, so that an extra line
        // would fail the row too.
        QString error;
    } rows[] = {
        // Which of the two was wrong is not told: it would tell which user names exist.
        {"a wrong password", sample.IniPath(), "Bob", "wrong\n", plain},
        {"an unknown user", sample.IniPath(), "Nobody", "bob\n", plain},
        {"no database there",
         missing,
         "Bob",
         "bob\n",
         "quillmark-report: Unable to open SourceSafe database: srcsafe.ini cannot be read: file not found (" +
             missing + ")\n"},
        {"an ini that names no data folder",
         noDataPath,
         "Bob",
         "bob\n",
         "quillmark-report: Unable to open SourceSafe database: srcsafe.ini names no Data_Path (" + noDataPath + ")\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ReportRun run = Report({"--database",
                                      row.database,
                                      "--user",
                                      row.user,
                                      "--password-stdin",
                                      "--find",
                                      "all",
                                      "--after",
                                      "1990-01-01"},
                                     row.password);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Error, row.error);
        EXPECT_TRUE(run.Output.isEmpty());
    }
}

// Gives "<missing>" for a file that cannot be opened, so that it is not mistaken for an empty one
// in a comparison.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(ReportWrittenTest, AnOutputThatCannotBeWrittenFailsAndLeavesTheOldFile)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history");
    const test::SmallDisk disk(64);
    QTemporaryDir folder;
    const QByteArray old("last week's report\n");
    struct Case
    {
        const char* Name;
        QString Output;
        // Fill the disk after the old file is written and before the report runs.
        bool FillDisk;
        int Status;
        QString Reason;
    };
    // A vector, because the last two rows depend on what this machine offers and are added at run
    // time.
    std::vector<Case> cases = {
        {"a folder that is there", folder.filePath(QStringLiteral("report.txt")), false, 0, QString()},
        {"a folder that is not there",
         folder.filePath(QStringLiteral("gone/report.txt")),
         false,
         cli::ExitNotWritten,
         QStringLiteral("No such file or directory")},
        {"a name that is a folder", folder.path(), false, cli::ExitNotWritten, QStringLiteral("Is a directory")},
    };
    struct stat status = {};
    // Only the character device gives the expected "No space left on device"; where the name is
    // absent or something else, the row is left out.
    if (::stat("/dev/full", &status) == 0 && S_ISCHR(status.st_mode))
        cases.push_back({"/dev/full",
                         QStringLiteral("/dev/full"),
                         false,
                         cli::ExitNotWritten,
                         QStringLiteral("No space left on device")});
    if (disk.IsMounted())
        cases.push_back({"a full disk",
                         disk.Path() + QStringLiteral("/report.txt"),
                         true,
                         cli::ExitNotWritten,
                         QStringLiteral("No space left on device")});
    else
        std::cout << disk.SkipReason().toStdString() << "; the full disk case is left out\n";

    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // True for a regular file and for a name not yet taken, false for a folder and for
        // /dev/full, which must not be opened here. The row below "gone" passes this test but is
        // stopped by the next one, since its folder does not exist.
        const bool kept = QFileInfo(row.Output).isFile() || !QFileInfo(row.Output).exists();
        if (kept && QFileInfo(row.Output).absoluteDir().exists()) {
            QFile file(row.Output);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The file is closed at the end of this block, which brings the old text to the disk
            // before it is filled.
            file.write(old);
        }
        if (row.FillDisk)
            disk.Fill();
        const ReportRun run = Report({"--database",
                                      sample.IniPath(),
                                      "--user",
                                      "Bob",
                                      "--password-stdin",
                                      "--project",
                                      "$/",
                                      "--recursive",
                                      "--find",
                                      "all",
                                      "--after",
                                      "1990-01-01",
                                      "--output",
                                      row.Output},
                                     "bob\n");
        EXPECT_EQ(run.Status, row.Status);
        // With --output nothing may go to standard output, whether the file could be written or
        // not.
        EXPECT_TRUE(run.Output.isEmpty());
        if (row.Status == 0) {
            EXPECT_EQ(run.Error, QString());
            EXPECT_TRUE(ReadFile(row.Output).contains("stock.cpp"));
            continue;
        }
        // The two-argument form of arg puts both texts in at once, so a percent sign in the path
        // is not taken for a place marker.
        EXPECT_EQ(run.Error, QStringLiteral("quillmark-report: cannot write %1: %2\n").arg(row.Output, row.Reason));
        // Among the failing rows only this one has an old file that could be lost.
        if (row.FillDisk) {
            EXPECT_EQ(ReadFile(row.Output), old) << "the old report is as it was";
        }
    }
}

} // namespace
} // namespace qm::test
