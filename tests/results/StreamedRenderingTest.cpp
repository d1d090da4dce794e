// SPDX-License-Identifier: MIT
// Renderings written straight to a file as they are made: the file holds the bytes the same
// rendering gives in memory, and a write that fails part-way leaves the file as it was.
#include "results/Format.h"
#include "results/TextFile.h"
#include "tests/results/ResultsTestRows.h"
#include "tests/support/FaultyFileCalls.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <iostream>
#include <numeric>

namespace qm::results {
namespace {

// Enough rows that every form takes many writes: several times the writer's buffer.
class StreamedRenderingTest : public testing::Test
{
protected:
    // Loads 4000 rows whose columns repeat at different lengths, so that neighbouring rows differ:
    // the name after 700 rows, the version after 40 and the label after 9. Rows then lists the
    // indices 0 to 3999 in store order.
    StreamedRenderingTest()
    {
        for (int index = 0; index < 4000; ++index) {
            const QByteArray name = "file" + QByteArray::number(index % 700) + ".cpp";
            // Each comment holds two-byte letters, which a piece may cut in half, and angle
            // brackets, which markup has to escape; the index makes it unique.
            const QByteArray comment = "Fix \xc3\xa9l\xc3\xa8ve <" + QByteArray::number(index) + "> in " + name;
            // The row only points into name and comment, so both have to outlive the call of
            // RecordOf, which copies them into strings. In the date, index / 7 is a division of
            // whole numbers, so seven rows in a run share a moment: rows 0 to 6 are at 38000.37,
            // row 3999 is at 38571.37.
            const test::TestRow row = {name.constData(),
                                       "$/Proj/src",
                                       index % 40 + 1,
                                       index % 9 == 0 ? "Release, 1.0" : "",
                                       index % 3 == 0 ? "ann" : "bob",
                                       38000.0 + index / 7 + 0.37,
                                       comment.constData(),
                                       index % 50 == 0 ? ActionKind::DeletedItem : ActionKind::CheckedIn};
            Store.AppendRow(test::RecordOf(row));
        }
        Rows.resize(static_cast<std::size_t>(Store.RowCount()));
        std::iota(Rows.begin(), Rows.end(), 0);
        Description.Summary = QStringLiteral("Find all versions");
        Description.DatabasePath = QStringLiteral("/data/srcsafe.ini");
        Description.ProjectPath = QStringLiteral("$/Proj");
    }

    // Gives an empty string on success and otherwise the reason. The rendering goes straight into
    // the device that WriteTextFile hands to the callback, and calls lets a test make the file
    // operations fail.
    QString WriteStreamed(const QString& path, Format format, FileCalls& calls)
    {
        return WriteTextFile(
            path, [&](QIODevice& file) { RenderTo(file, format, Description, Store, Rows, {.Headed = true}); }, calls);
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    // ASSERT_TRUE returns from the function it stands in, so this one has to return void, and a
    // failure here does not stop the calling test. The file is closed, and so written out, when
    // the function ends.
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    ResultsStore Store{QLocale(QLocale::English, QLocale::UnitedStates)};
    std::vector<int> Rows;
    ReportDescription Description;
};

TEST_F(StreamedRenderingTest, TheFileHoldsTheBytesOfTheRenderingInMemory)
{
    const QTemporaryDir folder;
    for (const FormatRow& row : Formats()) {
        SCOPED_TRACE(row.Name);
        const QByteArray whole = Render(row.Id, Description, Store, Rows, {.Headed = true});
        ASSERT_GT(whole.size(), 200 * 1024) << "a rendering large enough to go in pieces";
        const QString path = folder.filePath(QStringLiteral("results.") + QLatin1String(row.Suffix));
        test::FaultyFileCalls calls;
        // Short writes, so that the pieces meet the file in yet smaller parts.
        calls.ShortWrites(4096);
        EXPECT_EQ(WriteStreamed(path, row.Id, calls), QString());
        EXPECT_EQ(ReadFile(path), whole);
    }
}

TEST_F(StreamedRenderingTest, ADiskThatFillsPartWayLeavesTheFileAsItWas)
{
    const QByteArray old = "the results saved before\r\n";
    const QTemporaryDir folder;
    const test::SmallDisk disk(64);
    for (const FormatRow& row : Formats()) {
        const QByteArray whole = Render(row.Id, Description, Store, Rows, {.Headed = true});
        struct Case
        {
            std::string Name;
            QString Folder;
            // Bytes the faulty calls let through; 0 sets no limit and leaves the failure to the
            // disk itself, where a rendering over 200 KB meets 64 KB.
            std::size_t Space;
        };
        // The disk takes the first pieces, or most of them, and then no more.
        std::vector<Case> cases = {
            {"full after the first piece", folder.path(), 70000},
            {"full near the end", folder.path(), static_cast<std::size_t>(whole.size()) - 10},
        };
        if (disk.IsMounted())
            cases.push_back({"a tmpfs of 64 KB", disk.Path(), 0});
        else
            std::cout << disk.SkipReason().toStdString() << "; the small tmpfs case is left out\n";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row.Name) + ", " + c.Name);
            const QString path = c.Folder + QStringLiteral("/results.") + QLatin1String(row.Suffix);
            WriteFile(path, old);
            test::FaultyFileCalls calls;
            if (c.Space > 0)
                calls.SpaceFor(c.Space);
            EXPECT_EQ(WriteStreamed(path, row.Id, calls), QStringLiteral("No space left on device"));
            EXPECT_EQ(ReadFile(path), old);
            // Hidden files are listed too, as a temporary file may have a name with a leading dot.
            EXPECT_EQ(QDir(c.Folder).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("results.") + QLatin1String(row.Suffix)})
                << "no temporary file left";
            // Makes room on the disk for the next case; left behind, this file would also show up
            // in the listing of a format with another suffix.
            QFile::remove(path);
        }
    }
}

} // namespace
} // namespace qm::results
