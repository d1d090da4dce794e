// SPDX-License-Identifier: MIT
// quillmark-annotate in-process and as a process, on a database whose history the test states:
// the text and JSON forms, the version chosen, and the exit statuses of bad usage, a refused
// log-in, a path that names no file and a binary file.
#include "cli/AnnotateCommand.h"
#include "cli/InMemoryRun.h"
#include "tests/support/WrittenDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Runs the annotate command on a small database written from this history and checks its output,
// error text and exit status. Annotate calls RunAnnotate in memory with the password as standard
// input; the last test starts the real executable and expects the same results. LogIn supplies the
// shared options, to which tests add their own and then the path. The expected lines follow from
// the history: version 2 of main.c keeps Ann's "one", turns "two" into "TWO" and adds "three", the
// last two being Bob's.
const char History[] = R"(user Ann
user Bob password secret
project $/ by Admin at 2024-01-01 08:00:00
project $/App
add $/App/main.c by Ann at 2024-01-01 09:00:00 comment "First cut" content <<END
one
two
END
checkin $/App/main.c by Bob at 2024-01-02 10:30:00 comment "Two in capitals" content <<END
one
TWO
three
END
add $/App/logo.gif binary by Ann content "GIF89a\x00\x01"
)";

// RunInMemory supplies the three devices, and the lambda adds the arguments. The default input is
// Bob's password as the history sets it, because LogIn has the command read it from there; a test
// of a failed log-in passes another.
cli::InMemoryRun Annotate(const QStringList& arguments, const QByteArray& input = "secret\n")
{
    return cli::RunInMemory(
        [&](QIODevice& in, QIODevice& out, QIODevice& error) { return cli::RunAnnotate(arguments, in, out, error); },
        input);
}

class AnnotateCommandTest : public ::testing::Test
{
protected:
    // GoogleTest constructs the fixture anew for each test, so each one works on a freshly written
    // database.
    AnnotateCommandTest() : Database(WrittenDatabase::FromHistoryText(History)) {}

    // Stops short of the path, so that callers can append options first and the path last. Bob is
    // used because he has a password in the history, which the wrong-password case needs.
    QStringList LogIn() const { return {"--database", Database.IniPath(), "--user", "Bob", "--password-stdin"}; }

    WrittenDatabase Database;
};

TEST_F(AnnotateCommandTest, TextIsOneLineForEachLineOfTheFile)
{
    struct Case
    {
        const char* name;
        QStringList options;
        // Empty stands for the same output as the first case.
        QByteArray output;
    };
    // The fields are version, user, time and line, parted by tabs. A line keeps the version that
    // brought it in: "one" stays at version 1 in the newest text, even though Bob checked in the
    // whole file again.
    const Case cases[] = {
        {"newest",
         {},
         "1\tAnn\t2024-01-01T09:00:00\tone\n"
         "2\tBob\t2024-01-02T10:30:00\tTWO\n"
         "2\tBob\t2024-01-02T10:30:00\tthree\n"},
        {"version 1", {"--version", "1"}, "1\tAnn\t2024-01-01T09:00:00\tone\n1\tAnn\t2024-01-01T09:00:00\ttwo\n"},
        {"text named", {"--format", "text", "--version", "2"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cli::InMemoryRun run = Annotate(LogIn() + c.options + QStringList{"$/App/main.c"});
        EXPECT_EQ(run.Status, cli::ExitDone) << run.Errors.toStdString();
        EXPECT_EQ(run.Errors, QByteArray());
        // The third case names the text format and version 2, which are what a run without options
        // uses, so it must repeat the first output byte for byte.
        EXPECT_EQ(run.Output, c.output.isEmpty() ? cases[0].output : c.output);
    }
}

TEST_F(AnnotateCommandTest, JsonHoldsTheFileTheVersionAndTheLines)
{
    const cli::InMemoryRun run = Annotate(LogIn() + QStringList{"--format", "json", "$/App/main.c"});
    ASSERT_EQ(run.Status, cli::ExitDone) << run.Errors.toStdString();
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(run.Output, &error).object();
    // A failed parse yields an empty object, so taking the object first does no harm as long as
    // this check precedes the reading of its fields.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Output.toStdString();
    EXPECT_EQ(document.value("format").toString(), "quillmark-annotate/1");
    EXPECT_EQ(document.value("file").toString(), "$/App/main.c");
    // No version was asked for, so the newest one is reported.
    EXPECT_EQ(document.value("version").toInt(), 2);
    const QJsonArray lines = document.value("lines").toArray();
    ASSERT_EQ(lines.size(), 3);
    // Comparing the whole object also shows that a line has no keys beyond these four.
    EXPECT_EQ(lines[1].toObject(),
              (QJsonObject{{"version", 2}, {"user", "Bob"}, {"date", "2024-01-02T10:30:00"}, {"line", "TWO"}}));
    EXPECT_EQ(lines[0].toObject().value("user").toString(), "Ann");
}

TEST_F(AnnotateCommandTest, FailuresAndBadUsageHaveTheirStatusAndOneLine)
{
    struct Case
    {
        const char* name;
        QStringList arguments;
        // Two cases leave this empty: they have to fail on their arguments alone, with no password
        // to read.
        QByteArray input;
        int status;
        QByteArray error;
    };
    const QString ini = Database.IniPath();
    // ExitUsage is for arguments that are wrong in themselves, ExitRefused for well-formed ones
    // that the log-in or the database turns down. A project gets the same message as a missing
    // file, and version numbers start at 1, so 0 is bad usage while 7 is merely absent.
    const Case cases[] = {
        {"no path", LogIn(), "secret\n", cli::ExitUsage, "quillmark-annotate: PATH is missing (see --help)\n"},
        {"no database",
         {"$/App/main.c"},
         "",
         cli::ExitUsage,
         "quillmark-annotate: --database is missing (see --help)\n"},
        {"bad format",
         LogIn() + QStringList{"--format", "xml", "$/App/main.c"},
         "secret\n",
         cli::ExitUsage,
         "quillmark-annotate: unknown format: xml (see --help)\n"},
        {"bad version",
         LogIn() + QStringList{"--version", "0", "$/App/main.c"},
         "secret\n",
         cli::ExitUsage,
         "quillmark-annotate: --version takes a version number from 1: 0 (see --help)\n"},
        {"password as an argument",
         {"--database", ini, "--password", "x", "$/App/main.c"},
         "",
         cli::ExitUsage,
         "quillmark-annotate: the password is never an argument; use --password-stdin (see --help)\n"},
        {"wrong password",
         LogIn() + QStringList{"$/App/main.c"},
         "wrong\n",
         cli::ExitRefused,
         "quillmark-annotate: wrong password\n"},
        {"no such file",
         LogIn() + QStringList{"$/App/none.c"},
         "secret\n",
         cli::ExitRefused,
         "quillmark-annotate: file not found: $/App/none.c\n"},
        {"a project",
         LogIn() + QStringList{"$/App"},
         "secret\n",
         cli::ExitRefused,
         "quillmark-annotate: file not found: $/App\n"},
        {"no such version",
         LogIn() + QStringList{"--version", "7", "$/App/main.c"},
         "secret\n",
         cli::ExitRefused,
         "quillmark-annotate: $/App/main.c has no version 7\n"},
        {"binary",
         LogIn() + QStringList{"$/App/logo.gif"},
         "secret\n",
         cli::ExitRefused,
         "quillmark-annotate: Version 1 of $/App/logo.gif is a binary file: it has no lines to annotate.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cli::InMemoryRun run = Annotate(c.arguments, c.input);
        EXPECT_EQ(run.Status, c.status);
        EXPECT_EQ(run.Errors, c.error);
        // Nothing reaches standard output on failure, so a script cannot take part of a listing
        // for the whole.
        EXPECT_EQ(run.Output, QByteArray());
    }
}

TEST_F(AnnotateCommandTest, HelpAndTheProgramsVersion)
{
    // Needs neither a database nor a log-in.
    const cli::InMemoryRun help = Annotate({"--help"});
    EXPECT_EQ(help.Status, cli::ExitDone);
    EXPECT_TRUE(help.Output.startsWith("Usage: quillmark-annotate --database SRCSAFE_INI [options] PATH\n"));
    EXPECT_TRUE(help.Output.contains("--password-stdin"));
    // With no number after it, the option prints the program's version; followed by one, as in the
    // tests above, it chooses a version of the file.
    const cli::InMemoryRun version = Annotate({"--version"});
    EXPECT_EQ(version.Status, cli::ExitDone);
    // Only the start is compared, so that the test does not depend on the version number.
    EXPECT_TRUE(version.Output.startsWith("quillmark-annotate (Quillmark) ")) << version.Output.toStdString();
}

TEST_F(AnnotateCommandTest, TheProcessPrintsTheSameAndExitsWithTheStatus)
{
    struct Case
    {
        const char* name;
        QStringList arguments;
        int status;
        QByteArray output;
    };
    const Case cases[] = {
        {"text",
         LogIn() + QStringList{"--version", "1", "$/App/main.c"},
         cli::ExitDone,
         "1\tAnn\t2024-01-01T09:00:00\tone\n1\tAnn\t2024-01-01T09:00:00\ttwo\n"},
        {"binary", LogIn() + QStringList{"$/App/logo.gif"}, cli::ExitRefused, ""},
        {"usage", {"$/App/main.c"}, cli::ExitUsage, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess process;
        // The macro must expand to a string literal, as QStringLiteral accepts nothing else.
        process.start(QStringLiteral(QM_ANNOTATE_EXECUTABLE), c.arguments);
        ASSERT_TRUE(process.waitForStarted());
        process.write("secret\n");
        // Signals the end of input, so a process that reads on after the password does not wait
        // for more.
        process.closeWriteChannel();
        // Allows two minutes in place of Qt's default of 30 seconds.
        ASSERT_TRUE(process.waitForFinished(120000));
        // Checked apart from the exit code, which means something only if the process ended
        // normally.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status) << process.readAllStandardError().toStdString();
        EXPECT_EQ(process.readAllStandardOutput(), c.output);
    }
    // The JSON form as a process is the in-process one.
    QProcess process;
    const QStringList json = LogIn() + QStringList{"--format", "json", "$/App/main.c"};
    process.start(QStringLiteral(QM_ANNOTATE_EXECUTABLE), json);
    ASSERT_TRUE(process.waitForStarted());
    process.write("secret\n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(120000));
    // Both runs use the same arguments and database, so the in-memory output serves as the
    // expected text and the JSON need not be spelled out again.
    EXPECT_EQ(process.readAllStandardOutput(), Annotate(json).Output);
}

} // namespace
} // namespace qm::test
