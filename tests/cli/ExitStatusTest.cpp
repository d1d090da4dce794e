// SPDX-License-Identifier: MIT
// Both tools as processes over one written database: each way a run ends gives the status of the
// table both share, and both tools' --help describe each shared status in the same words.
#include "cli/ExitStatus.h"
#include "tests/support/WrittenDatabase.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// How one run ended. A tool that does not start, crashes or overruns the time limit leaves the -1
// and both texts empty, so it cannot pass for a run that ended by itself.
struct Ending
{
    int ExitCode = -1;
    QByteArray Output;
    QByteArray Errors;
};

// Runs a tool with a private settings folder; its standard output goes to outputFile when given.
Ending RunTool(const char* program, const QStringList& arguments, const QByteArray& input, const QString& outputFile)
{
    // Declared before the process, so it is destroyed after it: a tool still running is killed
    // before its settings folder is removed.
    QTemporaryDir config;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
    // This has to be set before the start. The output then goes to the file, and Output stays
    // empty.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QString::fromUtf8(program), arguments);
    Ending ending;
    if (!process.waitForStarted())
        return ending;
    process.write(input);
    // Ends the tool's input once the bytes are written. A tool that reads to the end would
    // otherwise wait until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return ending;
    ending.ExitCode = process.exitCode();
    ending.Output = process.readAllStandardOutput();
    ending.Errors = process.readAllStandardError();
    return ending;
}

// The lines of a --help from "Exit status:" to the next heading or the end.
QStringList ExitStatusLines(const QByteArray& help)
{
    const QStringList lines = QString::fromUtf8(help).split(u'\n');
    const qsizetype start = lines.indexOf(QStringLiteral("Exit status:"));
    QStringList table;
    // The table is the run of indented lines under the heading. Given "Exit status:", two indented
    // lines and a blank one, the result is those two lines; the blank line ends it, as an
    // unindented heading would.
    for (qsizetype n = start + 1; start >= 0 && n < lines.size() && lines[n].startsWith(u' '); ++n)
        table += lines[n];
    return table;
}

TEST(ExitStatusTest, EachEndingGivesTheSharedStatus)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history");
    const QString ini = sample.IniPath();
    const QString missing = sample.Root() + QStringLiteral("/nowhere/srcsafe.ini");
    // Both lists leave out the database, which the rows add: the report takes it after --database,
    // the dump as its last argument.
    const QStringList report{"--user", "Chen", "--password-stdin", "--find", "last"};
    const QStringList dump{"--user", "Chen", "--password-stdin"};
    const struct
    {
        const char* Name;
        const char* Program;
        QStringList Arguments;
        QByteArray Input;
        int Status;
        // Sends standard output to /dev/full, which can be opened but refuses every write for lack
        // of space. The tool thus gets as far as writing before it fails.
        bool ToFullDisk = false;
    } rows[] = {
        {"report: done", QM_REPORT_EXECUTABLE, QStringList{"--database", ini} + report, "chen\n", cli::ExitDone},
        {"dump: done", QM_DUMP_EXECUTABLE, dump + QStringList{ini}, "chen\n", cli::ExitDone},
        {"report: bad usage", QM_REPORT_EXECUTABLE, {"--database", ini, "--frobnicate"}, "", cli::ExitUsage},
        {"dump: bad usage", QM_DUMP_EXECUTABLE, {"--frobnicate", ini}, "", cli::ExitUsage},
        {"report: an unknown encoding",
         QM_REPORT_EXECUTABLE,
         QStringList{"--database", ini, "--encoding", "cp99999"} + report,
         "chen\n",
         cli::ExitUsage},
        {"dump: an unknown encoding", QM_DUMP_EXECUTABLE, {"--encoding", "cp99999", ini}, "", cli::ExitUsage},
        {"report: the log-in refused",
         QM_REPORT_EXECUTABLE,
         QStringList{"--database", ini} + report,
         "wrong\n",
         cli::ExitRefused},
        {"dump: the log-in refused", QM_DUMP_EXECUTABLE, dump + QStringList{ini}, "wrong\n", cli::ExitRefused},
        {"report: a missing database",
         QM_REPORT_EXECUTABLE,
         QStringList{"--database", missing} + report,
         "chen\n",
         cli::ExitRefused},
        {"dump: a missing database", QM_DUMP_EXECUTABLE, dump + QStringList{missing}, "chen\n", cli::ExitRefused},
        {"report: the query refused",
         QM_REPORT_EXECUTABLE,
         {"--database", ini, "--user", "Chen", "--password-stdin", "--find", "label"},
         "chen\n",
         cli::ExitRefused},
        {"report: a project that names nothing",
         QM_REPORT_EXECUTABLE,
         QStringList{"--database", ini, "--project", "$/Nowhere"} + report,
         "chen\n",
         cli::ExitRefused},
        {"dump: a project that names nothing",
         QM_DUMP_EXECUTABLE,
         dump + QStringList{"--project", "$/Nowhere", ini},
         "chen\n",
         cli::ExitRefused},
        {"report: the output not written",
         QM_REPORT_EXECUTABLE,
         QStringList{"--database", ini} + report,
         "chen\n",
         cli::ExitNotWritten,
         true},
        {"dump: the output not written",
         QM_DUMP_EXECUTABLE,
         dump + QStringList{ini},
         "chen\n",
         cli::ExitNotWritten,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // A system without the device fails the test instead of passing over the row in silence,
        // and the remaining rows still run.
        if (row.ToFullDisk && !QFile::exists(QStringLiteral("/dev/full"))) {
            ADD_FAILURE() << "no /dev/full to write to";
            continue;
        }
        const Ending ending =
            RunTool(row.Program, row.Arguments, row.Input, row.ToFullDisk ? QStringLiteral("/dev/full") : QString());
        EXPECT_EQ(ending.ExitCode, row.Status) << ending.Errors.toStdString();
        // A run that is done keeps standard error empty, so even a warning would fail here.
        if (row.Status == cli::ExitDone) {
            EXPECT_TRUE(ending.Errors.isEmpty()) << ending.Errors.toStdString();
            EXPECT_FALSE(ending.Output.isEmpty());
        } else {
            // Any other ending gives one line that ends in a line break. Output is not checked, as
            // a run may have written some before it failed.
            EXPECT_EQ(ending.Errors.count('\n'), 1) << ending.Errors.toStdString();
        }
    }
}

TEST(ExitStatusTest, BothHelpsDescribeEachSharedStatusAlike)
{
    // Help needs neither a database nor a log-in, so no input is given.
    const Ending report = RunTool(QM_REPORT_EXECUTABLE, {"--help"}, "", QString());
    const Ending dump = RunTool(QM_DUMP_EXECUTABLE, {"--help"}, "", QString());
    ASSERT_EQ(report.ExitCode, cli::ExitDone);
    ASSERT_EQ(dump.ExitCode, cli::ExitDone);
    const QStringList reportTable = ExitStatusLines(report.Output);
    const QStringList dumpTable = ExitStatusLines(dump.Output);
    // An empty table could equal a dump table that held the damaged status alone, and the
    // comparison below would then prove nothing.
    ASSERT_FALSE(reportTable.isEmpty());
    // The dump's table is the report's with the damaged status among them.
    QStringList shared = dumpTable;
    // The damaged status is composed by the same code as the real help, in a table of its own, so
    // its lines can be found by their text however many they take.
    const QStringList damaged = ExitStatusLines(
        cli::ComposeHelp({QString(), {}, QString(), {}, {cli::ExitStatusTable({cli::ExitDamaged})}}).toUtf8());
    ASSERT_FALSE(damaged.isEmpty());
    // Finds where the damaged entry begins and takes out as many lines as it has: two lines found
    // at 3 would remove 3 and 4. The entry must be there, as remove() needs a valid position.
    const qsizetype at = shared.indexOf(damaged.front());
    ASSERT_GE(at, 0) << dumpTable.join(u'\n').toStdString();
    shared.remove(at, damaged.size());
    EXPECT_EQ(reportTable, shared);
    // Two tables that lacked the same status would still be equal, so each number is looked for as
    // well. The spaces around it keep a longer number such as 10 from counting as 1.
    for (const QString& status : {QStringLiteral("  0 "), QStringLiteral("  1 "), QStringLiteral("  2 ")})
        EXPECT_TRUE(reportTable.join(u'\n').contains(status)) << status.toStdString();
}

} // namespace
} // namespace qm::test
