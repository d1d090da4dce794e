// SPDX-License-Identifier: MIT
// Replacing a file of an open folder: what has the name decides whether it may be replaced, every
// call that fails (at any point, on a really full disk too) leaves the old file as it was with the
// system's reason, links are never followed, and long names are cut to what the file system takes.
#include "common/FileReplacement.h"
#include "common/FittingName.h"
#include "common/FolderHandle.h"
#include "tests/support/FaultyFileCalls.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

// Replaces files in real temporary folders and checks three things after each attempt: the content
// under the name, the reported failure, and the folder's list of entries. Replace is the path most
// tests take: it opens the folder, streams the bytes in pieces, commits, and returns the failure,
// where Error 0 of the kind System means success. The FileCalls it is given decide whether the
// system's calls are used or ones that fail, write short or run out of space. The last two tests
// use FolderHandle and FittingName directly.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces whatever the file held. A failed ASSERT in here only leaves this helper, so the calling
// test is marked as failed but goes on.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hidden and system entries are listed too, so a leftover temporary file with a leading dot, a
// pipe or a dangling link would show. Sorting by name lets the tests compare with a fixed list.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Replaces NAME in the folder with the bytes, written in pieces as a fetch streams them.
FileFailure Replace(const QString& folder, const QString& name, const QByteArray& bytes, FileCalls& calls)
{
    // A folder that did not open is not checked here: the replacement takes it as it is, and the
    // failure comes out at Commit. The handle is declared first and so destroyed last, after the
    // replacement that uses it.
    const FolderHandle handle = FolderHandle::Open(folder, calls);
    FileReplacement file(handle, name);
    // For 5000 bytes this makes five pieces of 1000, for 1500 it would make one of 1000 and one of
    // 500, and for none it writes nothing. What Write reports is not looked at, since Commit has
    // to tell of an earlier failure.
    for (qsizetype at = 0; at < bytes.size(); at += 1000)
        file.Write(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(1000, bytes.size() - at)));
    if (file.Commit())
        return {};
    return file.Failure();
}

const QByteArray OldText("the report the user kept\n");
// Five whole pieces of 1000 bytes. The disk sizes in the short-write test are chosen against this
// length.
const QByteArray NewText(5000, 'n');

// A first run without faults counts the calls. That count then sets how far the index of the
// failing call goes, once for each error.
TEST(FileReplacementTest, AFailureAtAnyCallLeavesTheOldFileAndSaysTheSystemsReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    Write(path, OldText);
    test::FaultyFileCalls clean;
    ASSERT_EQ(Replace(dir.path(), QStringLiteral("report.txt"), OldText, clean).Error, 0);
    ASSERT_GT(clean.Calls(), 6);

    // Three different errors show that the system's own number is passed on, not one fixed value.
    for (const int error : {ENOSPC, EIO, EDQUOT}) {
        for (int index = 0; index < clean.Calls(); ++index) {
            // An earlier round may have put the new text in place, so each round starts from the
            // old file again.
            Write(path, OldText);
            test::FaultyFileCalls calls;
            calls.FailCall(index, error);
            const FileFailure failure = Replace(dir.path(), QStringLiteral("report.txt"), NewText, calls);
            // The trace is set after the run, because the name of the call that failed is known
            // only then.
            SCOPED_TRACE(calls.Failed() + " failing, call " + std::to_string(index));
            if (failure.Error == 0) {
                // Only the close of the folder comes after the name has moved.
                EXPECT_EQ(calls.Failed(), "close");
                EXPECT_EQ(Read(path), NewText);
            } else {
                EXPECT_EQ(Read(path), OldText) << "the old file is as it was";
                EXPECT_EQ(failure.Error, error);
                // Call 0 opens the folder, so its failure names the folder. Any later one names
                // the file to be replaced, not a temporary name the user never chose.
                EXPECT_EQ(failure.Path, index == 0 ? dir.path() : path) << "the message names the folder or the file";
                EXPECT_EQ(failure.Reason(), QString::fromStdString(std::generic_category().message(error)));
                EXPECT_NE(failure.Reason(), QStringLiteral("Unknown error"));
            }
            // Holds for both outcomes: whether the name was moved or not, report.txt is the only
            // entry.
            EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("report.txt")}) << "no temporary file stays";
        }
    }
}

TEST(FileReplacementTest, ShortWritesAndADiskThatFillsPartWay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    struct Case
    {
        const char* Name;
        // With 0 the writes are not cut short, as the row with room for exactly the file shows: it
        // still succeeds.
        std::size_t MostPerWrite;
        // The largest value of the type stands for a disk that does not fill.
        std::size_t Space;
        bool Written;
    };
    // The rows with 5000 and 4999 bytes of space sit on either side of the limit for a text of
    // 5000 bytes: the first is written, the second leaves the old file.
    const Case cases[] = {
        {"a byte per write", 1, static_cast<std::size_t>(-1), true},
        {"odd short writes", 7, static_cast<std::size_t>(-1), true},
        {"room for exactly the file", 0, 5000, true},
        {"full after the first piece", 0, 1000, false},
        {"full one byte short", 0, 4999, false},
        {"full before anything", 0, 0, false},
        {"short writes onto a disk that fills", 3, 2500, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        Write(path, OldText);
        test::FaultyFileCalls calls;
        calls.ShortWrites(row.MostPerWrite);
        calls.SpaceFor(row.Space);
        const FileFailure failure = Replace(dir.path(), QStringLiteral("report.txt"), NewText, calls);
        EXPECT_EQ(Read(path), row.Written ? NewText : OldText);
        EXPECT_EQ(failure.Error, row.Written ? 0 : ENOSPC);
        if (!row.Written) {
            EXPECT_EQ(failure.Reason(), QStringLiteral("No space left on device"));
        }
        EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("report.txt")});
    }
}

TEST(FileReplacementTest, OnAReallyFullDiskTheOldFileStays)
{
    const test::SmallDisk disk(64);
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.SkipReason().toStdString();
    const QString path = disk.Path() + QStringLiteral("/report.txt");
    // The old file has to be there before the disk is filled, as there is no room for it
    // afterwards.
    Write(path, OldText);
    disk.Fill();
    struct Case
    {
        const char* Name;
        QByteArray Bytes;
    };
    // Under a page and over one: the small one once went into a buffer and failed unseen.
    const Case cases[] = {{"a few bytes", QByteArray("new\n")}, {"more than a page", QByteArray(20000, 'n')}};
    // The old file is not written again between the rows, so the second row also shows that the
    // first one left it alone.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        const FileFailure failure = Replace(disk.Path(), QStringLiteral("report.txt"), row.Bytes, FileCalls::System());
        EXPECT_EQ(failure.Error, ENOSPC);
        EXPECT_EQ(failure.Reason(), QStringLiteral("No space left on device"));
        EXPECT_EQ(Read(path), OldText);
        // The entry "filler" belongs to the full disk; any third name would be a leftover of the
        // attempt.
        EXPECT_EQ(Entries(disk.Path()), (QStringList{QStringLiteral("filler"), QStringLiteral("report.txt")}));
    }
}

TEST(FileReplacementTest, WhatHasTheNameDecidesWhetherItIsReplaced)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    const QString outsideFile = outside + QStringLiteral("/kept.txt");
    Write(outsideFile, OldText);
    const QString folder = dir.filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/a folder")));
    ASSERT_EQ(::symlink(QFile::encodeName(outsideFile).constData(),
                        QFile::encodeName(folder + QStringLiteral("/link to a file")).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                        QFile::encodeName(folder + QStringLiteral("/link to a folder")).constData()),
              0);
    // The target does not exist, so a check that follows the link would see a free name. Only a
    // look at the link itself finds it.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(folder + QStringLiteral("/dangling link")).constData()), 0);
    // Opening a pipe for writing can block until someone reads from it, so this row would also
    // show an attempt to open it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/a pipe")).constData(), 0600), 0);
    Write(folder + QStringLiteral("/read-only.txt"), OldText);
    // Moving a new file over this name needs rights on the folder and not on the old file, so a
    // read-only file is still replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(folder + QStringLiteral("/read-only.txt")).constData(), 0440), 0);

    struct Case
    {
        const char* Name;
        FileFailure::Kind What;
        int Error;
        const char* Reason;
    };
    const Case cases[] = {
        {"new.txt", FileFailure::Kind::System, 0, ""},
        {"read-only.txt", FileFailure::Kind::System, 0, ""},
        {"link to a file", FileFailure::Kind::Link, ELOOP, "a symbolic link is in the way, and is not followed"},
        {"link to a folder", FileFailure::Kind::Link, ELOOP, "a symbolic link is in the way, and is not followed"},
        {"dangling link", FileFailure::Kind::Link, ELOOP, "a symbolic link is in the way, and is not followed"},
        {"a folder", FileFailure::Kind::System, EISDIR, "Is a directory"},
        {"a pipe", FileFailure::Kind::NotAFile, 0, "it is not a regular file"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        const FileFailure failure = Replace(folder, QString::fromUtf8(row.Name), NewText, FileCalls::System());
        EXPECT_EQ(failure.What, row.What);
        EXPECT_EQ(failure.Error, row.Error);
        // Leaves out just the rows that succeed. The pipe has Error 0 as well, but its kind is
        // NotAFile, so its reason is compared.
        if (row.Error != 0 || row.What != FileFailure::Kind::System) {
            EXPECT_EQ(failure.Reason(), QString::fromUtf8(row.Reason));
        }
    }
    EXPECT_EQ(Read(folder + QStringLiteral("/new.txt")), NewText);
    EXPECT_EQ(Read(folder + QStringLiteral("/read-only.txt")), NewText);
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(folder + QStringLiteral("/read-only.txt")).constData(), &status), 0);
    // The mask drops the bits for the file type and keeps the rights, so 0440 must come back
    // unchanged and not the mode a new file would get.
    EXPECT_EQ(status.st_mode & 07777, 0440u) << "the replaced file's rights are kept";
    EXPECT_EQ(Read(outsideFile), OldText) << "the file outside is untouched";
    EXPECT_EQ(Entries(outside), QStringList{QStringLiteral("kept.txt")});
    // The link must still be a link to the same file, not a regular file put in its place.
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/link to a file")).symLinkTarget(), outsideFile);
}

TEST(FileReplacementTest, SubfoldersAreMadeAndOpenedWithoutFollowingALink)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    const QString folder = dir.filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/made")));
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(),
                        QFile::encodeName(folder + QStringLiteral("/link")).constData()),
              0);
    Write(folder + QStringLiteral("/file"), OldText);

    struct Case
    {
        const char* Name;
        FileFailure::Kind What;
        int Error;
    };
    const Case cases[] = {
        {"new", FileFailure::Kind::System, 0},
        {"made", FileFailure::Kind::System, 0},
        {"link", FileFailure::Kind::Link, ELOOP},
        {"file", FileFailure::Kind::System, ENOTDIR},
    };
    const FolderHandle chosen = FolderHandle::Open(folder);
    ASSERT_TRUE(chosen.IsOpen());
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        const FolderHandle sub = chosen.Subfolder(QString::fromUtf8(row.Name));
        EXPECT_EQ(sub.IsOpen(), row.Error == 0);
        // The path is set even when the folder failed to open, so that a message can name it.
        EXPECT_EQ(sub.Path(), folder + QLatin1Char('/') + QString::fromUtf8(row.Name));
        if (row.Error == 0)
            continue;
        EXPECT_EQ(sub.Failure().What, row.What);
        EXPECT_EQ(sub.Failure().Error, row.Error);
        // A failed handle can be used further without a check: the subfolder takes over the kind
        // of failure, and a replacement in it does not commit.
        const FolderHandle below = sub.Subfolder(QStringLiteral("deeper"));
        EXPECT_FALSE(below.IsOpen()) << "a folder below one that failed fails the same way";
        EXPECT_EQ(below.Failure().What, row.What);
        FileReplacement file(sub, QStringLiteral("x.txt"));
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(Entries(outside), QStringList()) << "nothing is made outside through the link";

    const QString linkedFolder = dir.filePath(QStringLiteral("linked"));
    ASSERT_EQ(::symlink(QFile::encodeName(folder).constData(), QFile::encodeName(linkedFolder).constData()), 0);
    EXPECT_TRUE(FolderHandle::Open(linkedFolder).IsOpen()) << "the folder the user chose may be reached by a link";
    // The third argument turns off following a link at the folder itself, which the call above
    // allows by default.
    EXPECT_EQ(FolderHandle::Open(linkedFolder, FileCalls::System(), false).Failure().What, FileFailure::Kind::Link);
}

TEST(FileReplacementTest, LongNamesAreCutKeepingTheExtensionAndTheTail)
{
    const QString e = QStringLiteral("\u00e9");
    struct Case
    {
        const char* Name;
        QString Original;
        QString Tail;
        // Counted in bytes of the encoded name and not in characters: 200 times the two-byte
        // letter and ".h" make 402 bytes, well over 255.
        qsizetype Limit;
        // The end the result must have. An empty text matches any end, so that row only checks the
        // other rules.
        QString Kept;
    };
    // The second row has 253 and 2 bytes, exactly 255, and stays whole. The third has 250, 4 and
    // 2, which is 256, and must be cut.
    const Case cases[] = {
        {"a name that fits", QStringLiteral("main.c"), QStringLiteral(".7"), 255, QStringLiteral("main.c.7")},
        {"exactly the limit", QString(253, u'a'), QStringLiteral(".1"), 255, QString(253, u'a') + ".1"},
        {"one byte over with a version", QString(250, u'a') + ".txt", QStringLiteral(".1"), 255, ".txt.1"},
        {"a copy of a long name", QString(300, u'b') + ".cpp", QString(), 255, ".cpp"},
        {"two-byte characters", e.repeated(200) + ".h", QString(), 255, ".h"},
        {"an extension too long to keep", QStringLiteral("a.") + QString(300, u'x'), QString(), 255, QString()},
        {"no extension", QString(300, u'c'), QStringLiteral(".12"), 100, QStringLiteral(".12")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        const QString fitting = FittingName(row.Original, row.Tail, row.Limit);
        EXPECT_LE(QFile::encodeName(fitting).size(), row.Limit);
        EXPECT_TRUE(fitting.endsWith(row.Kept)) << fitting.toStdString();
        // A name that fits together with its tail must come back unchanged, so the checks for cut
        // names are passed over.
        if (QFile::encodeName(row.Original + row.Tail).size() <= row.Limit) {
            EXPECT_EQ(fitting, row.Original + row.Tail);
            continue;
        }
        EXPECT_TRUE(fitting.contains(u'~'));
        // For a limit of 255 the result must have 253 bytes or more. The slack allows for a
        // two-byte character that no longer fits.
        EXPECT_GT(QFile::encodeName(fitting).size(), row.Limit - 3) << "cut no more than it must";
        EXPECT_EQ(fitting.toUtf8(), QFile::encodeName(fitting)) << "cut at a character";
        // The two originals differ only by a letter at the end. With 300 letters and no extension
        // the cut takes that end away, so the result must depend on the whole name and not just on
        // the part that is kept.
        EXPECT_NE(fitting, FittingName(row.Original + "x", row.Tail, row.Limit)) << "names that begin alike stay apart";
    }
}

} // namespace
} // namespace qm
