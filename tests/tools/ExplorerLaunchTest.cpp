// SPDX-License-Identifier: MIT
// SourceSafe Explorer's start on this platform: directly when executable, through wine for a
// Windows program, with the project and user as arguments and the password only in the child's
// environment, never on its command line.
#include "tests/support/StandInProgram.h"
#include "tools/ExplorerLaunch.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qm::tools {
namespace {

// Shared by the tests and constant; a test that needs another log-in changes a copy. The last
// field names the ini file, while SSDIR is expected to hold its folder, /databases/web. The space
// in the password would show if it were split into arguments.
const ExplorerLogin Login{QStringLiteral("$/app/src"),
                          QStringLiteral("bob"),
                          QStringLiteral("s3cret pass"),
                          QStringLiteral("/databases/web/srcsafe.ini")};

// Returns void because ASSERT_TRUE needs that. A failed open ends just this helper, and the
// calling test goes on.
void WriteWindowsProgram(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds a NUL as its fourth byte; a write that measured
    // the string itself would stop after three. MZ is the mark at the start of a Windows program.
    file.write("MZ\x90\x00 a Windows program", 22);
}

TEST(ExplorerLaunchTest, AnExecutableStartsByItselfWithTheLogInApart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const test::StandInProgram explorer(dir.path(), QStringLiteral("ssexp"));
    // This lookup finds no program at all, so the start below cannot depend on wine.
    const ExplorerLaunch launch([](const QString&) { return QString(); });
    const std::optional<ExplorerStart> start = launch.StartFor(explorer.Path(), Login);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Program, explorer.Path());
    EXPECT_EQ(start->Arguments, (QStringList{QStringLiteral("-p$/app/src"), QStringLiteral("-ybob")}));

    ASSERT_TRUE(ExplorerLaunch::Launch(*start));
    // The program runs as a separate process, so the test waits for its run before reading the
    // arguments and environment it was given.
    ASSERT_TRUE(explorer.WaitForRun());
    EXPECT_EQ(explorer.Arguments(), (QStringList{QStringLiteral("-p$/app/src"), QStringLiteral("-ybob")}));
    EXPECT_EQ(explorer.EnvironmentValue(QStringLiteral("SSDIR")), QStringLiteral("/databases/web"));
    EXPECT_EQ(explorer.EnvironmentValue(QStringLiteral("SSPWD")), Login.Password);
    const QByteArray commandLine = explorer.CommandLine();
    // An empty command line would pass the next check without proving anything.
    EXPECT_FALSE(commandLine.isEmpty());
    EXPECT_FALSE(commandLine.contains(Login.Password.toUtf8())) << "readable by every user of the machine";
    // Looks for the first word of the password alone, so a password split at its space would be
    // noticed as well.
    for (const QString& argument : explorer.Arguments())
        EXPECT_FALSE(argument.contains(QStringLiteral("s3cret")));
}

TEST(ExplorerLaunchTest, WithoutAProjectItStartsWithoutArgumentsOnTheSameDatabase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const test::StandInProgram explorer(dir.path(), QStringLiteral("ssexp"));
    ExplorerLogin login = Login;
    // The user and password stay set in the copy. With no project both are left out of the start,
    // so there is no -y argument either, while SSDIR still selects the database.
    login.ProjectPath.clear();
    const std::optional<ExplorerStart> start = ExplorerLaunch().StartFor(explorer.Path(), login);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Arguments, QStringList());
    EXPECT_EQ(start->Environment.value(QStringLiteral("SSDIR")), QStringLiteral("/databases/web"));
    EXPECT_FALSE(start->Environment.contains(QStringLiteral("SSPWD"))) << "no log-in, no password";
}

TEST(ExplorerLaunchTest, AWindowsProgramStartsThroughWineWhenThereIsOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("ssexp.exe"));
    WriteWindowsProgram(program);
    const test::StandInProgram wine(dir.path(), QStringLiteral("wine"));
    // Answers for the name "wine" and nothing else. The lambda holds the program by reference, so
    // wine has to outlive withWine.
    const ExplorerLaunch withWine(
        [&wine](const QString& name) { return name == QLatin1String("wine") ? wine.Path() : QString(); });
    const std::optional<ExplorerStart> start = withWine.StartFor(program, Login);
    ASSERT_TRUE(start);
    ASSERT_TRUE(ExplorerLaunch::Launch(*start));
    ASSERT_TRUE(wine.WaitForRun());
    // The Windows program becomes wine's first argument, and the arguments of a direct start
    // follow unchanged.
    EXPECT_EQ(wine.Arguments(), (QStringList{program, QStringLiteral("-p$/app/src"), QStringLiteral("-ybob")}));
    EXPECT_EQ(wine.EnvironmentValue(QStringLiteral("SSPWD")), Login.Password);
    EXPECT_FALSE(wine.CommandLine().contains(Login.Password.toUtf8()));

    // The same program file without wine gives no start, and the reason shown to the user has to
    // name what is absent.
    const ExplorerLaunch withoutWine([](const QString&) { return QString(); });
    EXPECT_FALSE(withoutWine.StartFor(program, Login));
    EXPECT_TRUE(withoutWine.WhyNot(program).contains(QStringLiteral("wine")));
}

TEST(ExplorerLaunchTest, AnythingElseDoesNotStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const test::StandInProgram notExecutable(dir.path(), QStringLiteral("ssexp"), false);
    const ExplorerLaunch launch;
    // A file without the execute right, a folder and a path where nothing exists. The temporary
    // folder can be entered by its owner and so has the execute right, yet it is no program.
    for (const QString& path : {notExecutable.Path(), dir.path(), dir.filePath(QStringLiteral("absent"))}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(launch.StartFor(path, Login));
        // The reason has to name the path, so that the user can see which setting it is about.
        EXPECT_TRUE(launch.WhyNot(path).contains(path));
    }
}

} // namespace
} // namespace qm::tools
