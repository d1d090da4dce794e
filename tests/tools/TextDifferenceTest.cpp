// SPDX-License-Identifier: MIT
// The built-in viewer's comparison: rows paired side by side, the blocks to step through, files
// that are not text, and the same changed lines as diff finds in two versions of a real file.
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/SourceSafeItems.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/WrittenDatabase.h"
#include "tools/TextDifference.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <set>

namespace qm::tools {
namespace {

using RowKind = TextDifference::RowKind;

// Each row as "kind left-line right-line", kinds = + - ~.
std::vector<std::string> Shape(const TextDifference& difference)
{
    std::vector<std::string> rows;
    for (const TextDifference::Row& row : difference.Rows()) {
        // The kinds are tested in turn, and what is left over is shown as an added line.
        const char kind = row.Kind == RowKind::Same      ? '='
                          : row.Kind == RowKind::Changed ? '~'
                          : row.Kind == RowKind::Removed ? '-'
                                                         : '+';
        rows.push_back(std::string(1, kind) + " " + std::to_string(row.LeftLine) + " " + std::to_string(row.RightLine));
    }
    return rows;
}

TEST(TextDifferenceTest, PairsRemovedAndAddedLinesOfABlockAsChanges)
{
    struct Case
    {
        const char* name;
        QByteArray left;
        QByteArray right;
        std::vector<std::string> rows;
        // Row indexes counted from 0, unlike the line numbers in the shapes, and one for each
        // block of changes.
        std::vector<int> changes;
    };
    const Case cases[] = {
        {"same", "a\nb\n", "a\nb\n", {"= 1 1", "= 2 2"}, {}},
        {"one line changed", "a\nb\nc\n", "a\nB\nc\n", {"= 1 1", "~ 2 2", "= 3 3"}, {1}},
        {"two removed, one added", "a\nb\nc\nd\n", "a\nX\nd\n", {"= 1 1", "~ 2 2", "- 3 0", "= 4 3"}, {1}},
        {"added at the end without a line end", "a\n", "a\nb", {"= 1 1", "+ 0 2"}, {1}},
        {"CR LF, LF and CR line ends are one", "a\r\nb\r\n", "a\nb\rc", {"= 1 1", "= 2 2", "+ 0 3"}, {2}},
        {"two blocks", "a\nb\nc\nd\n", "x\nb\nc\ny\n", {"~ 1 1", "= 2 2", "= 3 3", "~ 4 4"}, {0, 3}},
        {"empty left", "", "a\n", {"+ 0 1"}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextDifference difference(c.left, c.right);
        EXPECT_FALSE(difference.IsBinary());
        EXPECT_EQ(Shape(difference), c.rows);
        EXPECT_EQ(difference.ChangeStarts(), c.changes);
    }
    // The row texts come without their line ends.
    const TextDifference changed("a\nb\n", "a\nc\n");
    EXPECT_EQ(changed.Rows()[1].LeftText, QStringLiteral("b"));
    EXPECT_EQ(changed.Rows()[1].RightText, QStringLiteral("c"));
}

TEST(TextDifferenceTest, StepsFromBlockToBlockBothWays)
{
    // The rows are a/x, b, c, d/y, e and an added z, so the blocks start at rows 0, 3 and 5.
    const TextDifference difference("a\nb\nc\nd\ne\n", "x\nb\nc\ny\ne\nz\n");
    ASSERT_EQ(difference.ChangeStarts(), (std::vector<int>{0, 3, 5}));
    // -1 as the argument means before the first row, so that a block at row 0 can be found. As a
    // result, -1 means that there is no further block.
    EXPECT_EQ(difference.NextChange(-1), 0);
    // The search begins after the given row, so standing on a block's start leads to the next
    // block and not to the same one. PreviousChange likewise looks strictly before its row. Row 4
    // lies between two blocks and shows that the starting row need not be a change.
    EXPECT_EQ(difference.NextChange(0), 3);
    EXPECT_EQ(difference.NextChange(4), 5);
    EXPECT_EQ(difference.NextChange(5), -1);
    EXPECT_EQ(difference.PreviousChange(5), 3);
    EXPECT_EQ(difference.PreviousChange(4), 3);
    EXPECT_EQ(difference.PreviousChange(0), -1);
}

TEST(TextDifferenceTest, ANulInTheFirstBytesMakesAFileBinary)
{
    // The NUL is put right behind BinaryProbeSize ordinary bytes, so it is the first byte that the
    // probe does not see.
    QByteArray late(TextDifference::BinaryProbeSize, 'a');
    late += '\0';
    struct Case
    {
        const char* name;
        QByteArray left;
        QByteArray right;
        bool binary;
    };
    // The arrays with a NUL are given their length, since QByteArray would otherwise end them at
    // the NUL: "ab\0c" would become "ab" and the file would count as text. One binary side is
    // enough to make the whole comparison binary.
    const Case cases[] = {
        {"NUL on the left", QByteArray("ab\0c", 4), "abc", true},
        {"NUL on the right", "abc", QByteArray("\0", 1), true},
        {"NUL past the probe", late, "a", false},
        {"high bytes are text", "caf\xe9\n", "caf\xc3\xa9\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextDifference difference(c.left, c.right);
        EXPECT_EQ(difference.IsBinary(), c.binary);
        // The sizes are those of the given bytes and are known for binary files too, although
        // these have no rows.
        EXPECT_EQ(difference.LeftSize(), c.left.size());
        EXPECT_EQ(difference.RightSize(), c.right.size());
        if (c.binary) {
            EXPECT_TRUE(difference.Rows().empty());
        }
    }
    // Both decodings show the same word: UTF-8 where it is valid, else Windows-1252.
    const TextDifference accents("caf\xe9\n", "caf\xc3\xa9\n");
    EXPECT_EQ(accents.Rows()[0].LeftText, QStringLiteral("caf\u00e9"));
    EXPECT_EQ(accents.Rows()[0].RightText, QStringLiteral("caf\u00e9"));
}

// diff's normal output: the changed line numbers of each side ("3,4c3", "5a6,7", "8d7").
std::pair<std::set<int>, std::set<int>> LinesDiffChanges(const QString& leftPath, const QString& rightPath)
{
    QProcess diff;
    // --minimal makes diff look for the smallest set of changes. The caller compares the numbers
    // of changed lines, and without this option diff may settle for more of them.
    diff.start(QStringLiteral("diff"), {QStringLiteral("--minimal"), leftPath, rightPath});
    diff.waitForFinished(60000);
    std::set<int> left;
    std::set<int> right;
    const auto addRange = [](std::set<int>& lines, const QString& range) {
        const QStringList ends = range.split(QLatin1Char(','));
        for (int line = ends.front().toInt(); line <= ends.back().toInt(); ++line)
            lines.insert(line);
    };
    for (const QByteArray& line : diff.readAllStandardOutput().split('\n')) {
        // Latin-1 gives a character for every byte, so file content in an unknown encoding cannot
        // upset the search for command lines.
        const QString text = QString::fromLatin1(line);
        // Matches whole command lines such as "3,4c3". Lines of content are passed over, because
        // diff starts them with "<" or ">", and so is the "---" between two sides.
        const qsizetype command = text.indexOf(QRegularExpression(QStringLiteral("^[0-9,]+[acd][0-9,]+$")));
        if (command != 0)
            continue;
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("[acd]")));
        const QChar kind = text[at];
        if (kind != u'a')
            addRange(left, text.left(at));
        if (kind != u'd')
            addRange(right, text.mid(at + 1));
    }
    return {left, right};
}

// On the real medium database, and on the sample database the build writes, which every machine has.
class TextDifferenceOnDatabaseTest : public testing::TestWithParam<const char*>
{
};

INSTANTIATE_TEST_SUITE_P(Databases, TextDifferenceOnDatabaseTest, testing::Values("medium", "sample"));

TEST_P(TextDifferenceOnDatabaseTest, MarksTheLinesDiffMarksInVersionsOfAFile)
{
    const bool sample = std::string(GetParam()) == "sample";
    if (!sample)
        QM_REQUIRE_FIXTURE(GetParam());
    // The expected lines come from running diff itself, so without it there is nothing to compare
    // with.
    if (QStandardPaths::findExecutable(QStringLiteral("diff")).isEmpty())
        GTEST_SKIP() << "diff is not on PATH";
    sourcesafe::EngineSession session;
    session.OpenDatabase(sample ? test::SampleDatabaseIni()
                                : QString::fromStdString(test::FixtureIni(GetParam()).string()),
                         QStringLiteral("Admin"),
                         {});
    // Every file of the first projects with versions of different text: first against last.
    QTemporaryDir folder;
    int compared = 0;
    int identical = 0;
    // Projects still to be visited. The last one found is taken next, so the walk goes down into a
    // branch before it turns to the others, and it needs no recursion.
    std::vector<std::unique_ptr<sourcesafe::SourceSafeItem>> projects;
    projects.push_back(session.GetItem(QStringLiteral("$/"), false));
    // The limit of 40 is tested here and in the loop over the children, so that a large project
    // stops in the middle too.
    while (!projects.empty() && compared < 40) {
        const std::unique_ptr<sourcesafe::SourceSafeItem> project = std::move(projects.back());
        projects.pop_back();
        const auto children = project->GetChildren(false);
        // Children are numbered from 1 up to and including Count().
        for (int n = 1; n <= children->Count() && compared < 40; ++n) {
            const sourcesafe::SourceSafeItem& child = children->ChildAt(n);
            if (child.ItemType() == sourcesafe::SourceSafeItem::Project) {
                projects.push_back(session.GetItem(child.ItemPath(), false));
                continue;
            }
            const auto versions = child.GetVersions();
            // With a single version there is no older text to compare.
            if (versions.size() < 2)
                continue;
            QByteArray oldest;
            QByteArray newest;
            try {
                // The last entry of the version list is taken as the oldest, and the item itself
                // gives the newest content.
                oldest = child.GetItemAtVersion(versions.back().VersionNumber)->ReadContent();
                newest = child.ReadContent();
            } catch (const sourcesafe::SourceSafeError&) {
                // A version that cannot be read is left out and does not fail the test, which is
                // about the comparison. The check after the loops makes sure that something was
                // compared.
                continue;
            }
            const TextDifference difference(oldest, newest);
            // Binary files have no rows, and equal content has no changes, so neither would tell
            // anything about the marking.
            if (difference.IsBinary() || oldest == newest)
                continue;
            SCOPED_TRACE(child.ItemPath().toStdString());
            // The same two files serve every comparison. Opening them with WriteOnly empties them
            // first, so nothing is left of a longer earlier version.
            const QString leftPath = folder.filePath(QStringLiteral("left"));
            const QString rightPath = folder.filePath(QStringLiteral("right"));
            for (const auto& [path, bytes] : {std::pair{leftPath, oldest}, std::pair{rightPath, newest}}) {
                // Local to the loop body, so each file is flushed and closed before diff reads it.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(bytes);
            }
            std::set<int> left;
            std::set<int> right;
            // The last line number seen on each side while the rows are walked.
            int leftLine = 0;
            int rightLine = 0;
            for (const TextDifference::Row& row : difference.Rows()) {
                // Every line of each side once, in order; lines shown as the same are the same.
                if (row.LeftLine > 0) {
                    // The number must be exactly one more than the last, so a line that is
                    // skipped, repeated or out of order fails here. Rows with 0 on this side do
                    // not advance the counter.
                    EXPECT_EQ(row.LeftLine, ++leftLine);
                }
                if (row.RightLine > 0) {
                    EXPECT_EQ(row.RightLine, ++rightLine);
                }
                if (row.Kind == RowKind::Same) {
                    EXPECT_TRUE(row.LeftText == row.RightText);
                }
                if (row.Kind != RowKind::Same && row.LeftLine > 0)
                    left.insert(row.LeftLine);
                if (row.Kind != RowKind::Same && row.RightLine > 0)
                    right.insert(row.RightLine);
            }
            // As few changed lines as diff finds. Where several equal lines could be the one kept
            // (a blank line among blank lines), both may keep a different one; elsewhere the
            // lines are the same.
            const auto [diffLeft, diffRight] = LinesDiffChanges(leftPath, rightPath);
            EXPECT_EQ(left.size(), diffLeft.size());
            EXPECT_EQ(right.size(), diffRight.size());
            // Counts the files for which both sets match diff's exactly. A difference here is no
            // failure by itself, since just the sizes have to agree for each file.
            identical += left == diffLeft && right == diffRight ? 1 : 0;
            ++compared;
        }
    }
    // Without this the test would pass if every file had been skipped.
    EXPECT_GT(compared, 0);
    // Equal sizes alone could hide wrongly chosen lines, so at least one file has to match line
    // for line.
    EXPECT_GT(identical, 0);
    std::cout << compared << " versions compared, " << identical << " with the very lines diff marks\n";
}

} // namespace
} // namespace qm::tools
