// quillmark-report over the engine on databases the project writes itself, so that a report's
// main path is tested where ../shared is absent: the rows of all versions after a label, and
// the refusals of a bad code page, and what a failed open says.
#include "cli/InMemoryRun.h"
#include "sourcesafe/EngineSession.h"
#include "tests/support/WrittenDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// The outcome of one report run, with both streams decoded from UTF-8 so that tests can compare
// them as QString.
struct ReportRun
{
    // Report fills all three members, so -1 can be seen only in a ReportRun made without it.
    int Status = -1;
    QString Output;
    QString Error;
};

// Runs the report command in memory with the engine's own session factory, so that opening and
// querying go through the engine. The password bytes are handed over as they are; the callers end
// them with a line feed, as a line given to --password-stdin would have.
ReportRun Report(const QStringList& arguments, const QByteArray& password)
{
    cli::ReportCommandContext context;
    context.CreateSession = sourcesafe::CreateEngineSession;
    const cli::InMemoryRun run = cli::RunReportInMemory(arguments, context, password);
    return {run.Status, QString::fromUtf8(run.Output), QString::fromUtf8(run.Errors)};
}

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
    // Fatal, because a failed run leaves no rows worth comparing; its error text goes into the
    // message.
    ASSERT_EQ(run.Status, cli::ReportOk) << run.Error.toStdString();
    QStringList rows;
    // A row ends with a tab before its CR LF, so splitting at the three characters together leaves
    // no empty last cell. Skipping empty parts drops the piece after the last row's end.
    for (const QString& line : run.Output.split(QStringLiteral("\t\r\n"), Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        // Stops the test before cells[5] is read from a row that is too short.
        ASSERT_GE(cells.size(), 6) << line.toStdString();
        // Project, name, version and user are joined into one text: the cells "$/Tools",
        // "dates.h", "2" and "Bob" give "$/Tools/dates.h v2 Bob". The other cells are not
        // compared.
        rows.append(cells[2] + QLatin1Char('/') + cells[1] + QStringLiteral(" v") + cells[3] + QLatin1Char(' ') +
                    cells[5]);
    }
    // The lists are compared in order, so this also checks the sort by date. dates.h v2 is
    // expected twice, once under each project that holds it.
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

TEST(ReportWrittenTest, AnUnknownCodePageIsBadUsageAndAWrongPasswordDoesNotOpen)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history");
    const QStringList query = {
        "--database", sample.IniPath(), "--user", "Bob", "--password-stdin", "--find", "all", "--after", "1990-01-01"};
    // The rest of the query is complete and the password is right, which leaves the code page as
    // the reason for status 2.
    const ReportRun badCodePage = Report(query + QStringList{"--encoding", "no-such-code-page"}, "bob\n");
    EXPECT_EQ(badCodePage.Status, 2);
    // The same query without the code page, so that the password alone makes it fail, with status
    // 1 instead of 2.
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
    const QString noDataPath = folder.filePath(QStringLiteral("srcsafe.ini"));
    // Opening for writing creates the file, and nothing is written: the ini exists but is empty,
    // so it names no data folder.
    QFile ini(noDataPath);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    // The folder "gone" is not created, so neither the ini nor its folder exists.
    const QString missing = folder.filePath(QStringLiteral("gone/srcsafe.ini"));
    const QString plain = QStringLiteral("quillmark-report: Unable to open SourceSafe database\n");
    const struct
    {
        const char* name;
        QString database;
        QString user;
        QByteArray password;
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
    // The rows differ in database, user and password alone. The checks in the loop are not fatal,
    // so one failing row does not hide the rows after it.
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

} // namespace
} // namespace qm::test
