// SPDX-License-Identifier: MIT
// The difference tool on this platform: the default tool is the first known one on PATH, a tool
// path counts only when it names an executable file, and the command line becomes arguments
// before the two paths go in, so that no path can split or add an argument.
#include "tests/support/StandInProgram.h"
#include "tools/DiffTool.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qm::tools {
namespace {

TEST(DiffToolTest, TheDefaultToolIsTheFirstKnownOneFound)
{
    // Builds a replacement for the PATH search from a list of program names. The inner lambda
    // copies the list, because it is still called after lookupOf has returned and its parameter is
    // gone.
    const auto lookupOf = [](QStringList installed) {
        return [installed](const QString& program) {
            return installed.contains(program) ? QStringLiteral("/usr/bin/") + program : QString();
        };
    };
    // tkdiff comes first in the list given here, yet kdiff3 is chosen: the order of preference is
    // that of FindDefaultDiffTool and not that of the installed programs.
    EXPECT_EQ(FindDefaultDiffTool(lookupOf({QStringLiteral("tkdiff"), QStringLiteral("kdiff3")})),
              QStringLiteral("/usr/bin/kdiff3"));
    EXPECT_EQ(FindDefaultDiffTool(lookupOf({QStringLiteral("tkdiff")})), QStringLiteral("/usr/bin/tkdiff"));
    // A program that is present but not among the known tools gives an empty string.
    EXPECT_EQ(FindDefaultDiffTool(lookupOf({QStringLiteral("windiff")})), QString());
}

TEST(DiffToolTest, AToolPathCountsOnlyWhenItNamesAnExecutableFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const test::StandInProgram tool(dir.path(), QStringLiteral("mydiff"));
    const test::StandInProgram notExecutable(dir.path(), QStringLiteral("plain"), false);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    // PATH belongs to the whole process, so it is saved here and put back after the loop. The loop
    // uses EXPECT and not ASSERT, so a failing row cannot leave the test before that.
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front, so that the bare name "mydiff" is found here before any program of
    // that name elsewhere on PATH.
    qputenv("PATH", QFile::encodeName(dir.path()) + ":" + path);
    struct Row
    {
        const char* Name;
        QString ToolPath;
        QString Program;
    };
    // A refused path gives an empty Program. The folder row matters because a folder usually
    // carries the execute right too, so that right alone does not make a program.
    const Row rows[] = {
        {"an executable file", tool.Path(), tool.Path()},
        {"a bare name on PATH", QStringLiteral("mydiff"), tool.Path()},
        {"a file without the execute right", notExecutable.Path(), QString()},
        {"a folder", dir.filePath(QStringLiteral("folder")), QString()},
        {"nothing there", dir.filePath(QStringLiteral("absent")), QString()},
        {"empty", QString(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FindExecutable(row.ToolPath), row.Program);
    }
    qputenv("PATH", path);
}

TEST(DiffToolTest, TheCommandLineIsSplitBeforeThePathsGoIn)
{
    const QString first = QStringLiteral("/tmp/quillmark/app/main.c.7");
    // Holds spaces, double quotes and a part that looks like an option. It must still arrive as
    // one argument, with its quotes.
    const QString second = QStringLiteral("/home/ann/my \"work\"/-x main.c");
    struct Row
    {
        const char* Name;
        QString CommandLine;
        QString First;
        QStringList Arguments;
    };
    // In the row with options around, the line splits into --diff, %1, -L, left side and %2, and
    // the paths go in afterwards. With /tmp/a%2b as the first path, a second round of replacing
    // would put the second path in the middle of it. An argument without a placeholder passes as
    // it is, and a path whose placeholder is absent is not appended.
    const Row rows[] = {
        {"the default line", DefaultCommandLine, first, {first, second}},
        {"without quotes", QStringLiteral("%1 %2"), first, {first, second}},
        {"options around",
         QStringLiteral("--diff \"%1\" -L \"left side\" %2"),
         first,
         {QStringLiteral("--diff"), first, QStringLiteral("-L"), QStringLiteral("left side"), second}},
        {"inside an argument", QStringLiteral("--left=%1"), first, {QStringLiteral("--left=") + first}},
        {"the first path twice", QStringLiteral("%1 %1"), first, {first, first}},
        {"a first path holding %2 is not replaced again",
         DefaultCommandLine,
         QStringLiteral("/tmp/a%2b"),
         {QStringLiteral("/tmp/a%2b"), second}},
        {"no placeholders", QStringLiteral("--version"), first, {QStringLiteral("--version")}},
        {"other percent signs stay",
         QStringLiteral("100% %3 %"),
         first,
         {QStringLiteral("100%"), QStringLiteral("%3"), QStringLiteral("%")}},
        {"three quotes stand for one",
         QStringLiteral("\"\"\"%1\"\"\""),
         first,
         {QLatin1Char('"') + first + QLatin1Char('"')}},
        {"empty", QString(), first, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // The second path is the same for every row; just the command line and the first path
        // vary.
        EXPECT_EQ(DiffArguments(row.CommandLine, row.First, second), row.Arguments);
    }
}

} // namespace
} // namespace qm::tools
