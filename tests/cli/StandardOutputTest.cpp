// SPDX-License-Identifier: MIT
// The tools on a standard output that cannot take their bytes (/dev/full): the failure is told
// with the system's reason and the status says it, where the bytes once vanished with status 0.
#include "cli/ExitStatus.h"
#include "tests/support/WrittenDatabase.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qm::test {
namespace {

// Starts the report, dump and annotate programs as real processes with standard output on
// /dev/full, a device that refuses each write for lack of space. Each gets the same login and a
// command that would print something, then its exit code and error output are compared. The
// password goes in through a pipe, which must be closed before waiting for the end.
TEST(StandardOutputTest, AFullOutputIsToldAndFailsTheRun)
{
    struct stat status = {};
    // A missing or ordinary file of that name would take the bytes or fail in another way, so the
    // test is skipped.
    if (::stat("/dev/full", &status) != 0 || !S_ISCHR(status.st_mode))
        GTEST_SKIP() << "/dev/full is not a device here";
    const WrittenDatabase sample = WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history");
    const QStringList login = {"--user", "Bob", "--password-stdin"};
    struct Case
    {
        const char* Program;
        QStringList Arguments;
        int Status;
        QByteArray Error;
    };
    const Case cases[] = {
        {QM_REPORT_EXECUTABLE,
         login + QStringList{"--database",
                             sample.IniPath(),
                             "--project",
                             "$/",
                             "--recursive",
                             "--find",
                             "all",
                             "--after",
                             "1990-01-01"},
         cli::ExitNotWritten,
         "quillmark-report: cannot write the output: No space left on device\n"},
        {QM_DUMP_EXECUTABLE,
         login + QStringList{sample.IniPath()},
         cli::ExitNotWritten,
         "quillmark-dump: cannot write the output: No space left on device\n"},
        {QM_ANNOTATE_EXECUTABLE,
         login + QStringList{"--database", sample.IniPath(), "$/Stockroom/src/main.cpp"},
         cli::ExitNotWritten,
         "quillmark-annotate: cannot write the output: No space left on device\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Program);
        QTemporaryDir config;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // An empty configuration folder for each run keeps the settings of whoever runs the tests
        // out of the result.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QString::fromUtf8(row.Program), row.Arguments);
        ASSERT_TRUE(process.waitForStarted());
        process.write("bob\n");
        // Closing the pipe gives the program an end of input, so it cannot wait for more after the
        // password.
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(120000));
        // The exit code means something only after a normal exit, so a crash is told apart first.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), row.Status);
        EXPECT_EQ(process.readAllStandardError(), row.Error);
    }
}

} // namespace
} // namespace qm::test
