// SPDX-License-Identifier: MIT
// The files the results are saved in: the extension a bare name gets, and writes that replace a
// file byte for byte or, when they cannot, leave it as it was and say why.
#include "results/TextFile.h"
#include "tests/support/FaultyFileCalls.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/WriteOverrideDropped.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qm::results {
namespace {

// Pins down how a result file gets its name and how it is written. The naming test stands alone;
// the tests of writing put a file in place where one is needed, call WriteTextFile, and then judge
// the text it returns, empty for success, and the state of the destination afterwards. Failures
// come from real permissions, a small full disk, a device or injected errors. Where the machine
// cannot stage a disk, device or permission case, it is left out with a line on the output.
TEST(TextFileTest, NameWithoutAnExtensionGetsTheFormatsOne)
{
    struct Case
    {
        const char* Typed;
        const char* Suffix;
        const char* Written;
    };
    // A suffix that was typed stays, even where it is not the one of the format: results.csv saved
    // as txt remains results.csv. The dot in the folder out.d does not count, and an empty name
    // stays empty.
    const Case cases[] = {
        {"/tmp/out/results", "txt", "/tmp/out/results.txt"},
        {"/tmp/out/results", "xml", "/tmp/out/results.xml"},
        {"/tmp/out/results.csv", "txt", "/tmp/out/results.csv"},
        {"/tmp/out/results.txt", "xml", "/tmp/out/results.txt"},
        {"/tmp/out.d/results", "txt", "/tmp/out.d/results.txt"},
        {"", "txt", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Typed);
        EXPECT_EQ(WithDefaultSuffix(QString::fromUtf8(row.Typed), QString::fromUtf8(row.Suffix)),
                  QString::fromUtf8(row.Written));
    }
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(TextFileTest, WriteReplacesAFileWithTheBytesExactly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("results.txt"));
    // Longer than the new text, so bytes of the old file left at the end would show.
    WriteFile(path, QByteArray(4096, 'x'));
    const QByteArray text("\tmain.cpp\t$/Proj\t12\r\n\tutil.h\t$/Proj\t3");
    EXPECT_EQ(WriteTextFile(path, text), QString());
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({QStringLiteral("results.txt")}))
        << "no temporary file is left beside it";
}

TEST(TextFileTest, DestinationThatCannotBeWrittenIsToldAndLeftAsItWas)
{
    QTemporaryDir folder;
    const QString locked = folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString inLocked = locked + QStringLiteral("/results.txt");
    WriteFile(inLocked, "old results\r\n");
    const QString aFolder = folder.filePath(QStringLiteral("results.txt"));
    ASSERT_TRUE(QDir().mkpath(aFolder));
    // Without write access to the folder no file can be made in it, so the old results had to be
    // written first.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));

    struct Case
    {
        const char* Name;
        QString Path;
        const char* Reason;
    };
    // The first letter of "permission" is left off, so that either case of it matches.
    const Case cases[] = {
        {"a folder without write access", inLocked, "ermission denied"},
        {"a name that is a folder", aFolder, "directory"},
        {"a folder that does not exist", folder.filePath(QStringLiteral("gone/results.txt")), "No such file"},
    };
    {
        const test::WriteOverrideDropped dropped;
        QFile probe(locked + QStringLiteral("/probe"));
        // A process with root's rights can write into such a folder despite its mode, so the
        // folder is tried first and its case skipped if it gives way.
        const bool lockedHolds = !probe.open(QIODevice::WriteOnly);
        for (const Case& row : cases) {
            SCOPED_TRACE(row.Name);
            if (row.Path == inLocked && !lockedHolds)
                continue;
            const QString reason = WriteTextFile(row.Path, "new results");
            EXPECT_TRUE(reason.contains(QString::fromUtf8(row.Reason))) << reason.toStdString();
        }
        if (!lockedHolds)
            std::cout << "this process writes into folders without write access; that case is left out\n";
    }
    // The temporary folder can be removed at the end only if the entries in locked can be deleted,
    // which needs write access to it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadFile(inLocked), QByteArray("old results\r\n"));
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList({QStringLiteral("results.txt")}));
}

bool IsCharacterDevice(const char* path)
{
    struct stat status = {};
    // lstat does not follow links, so a link to a device gives false, as does a path that does not
    // exist.
    return ::lstat(path, &status) == 0 && S_ISCHR(status.st_mode);
}

TEST(TextFileTest, AFullDiskLeavesTheOldFileAndSaysWhy)
{
    const test::SmallDisk disk(64);
    QTemporaryDir folder;
    const QByteArray old("the results kept from last week\r\n");
    // Under 16 KB and over: the small one once failed unseen in a buffer and emptied the old file.
    const QByteArray texts[] = {QByteArray("new results\r\n"), QByteArray(40000, 'r')};

    struct Case
    {
        const char* Name;
        QString Folder;
        // Index of the file call that fails with ENOSPC; -1 is for the case where the disk itself
        // is full.
        int FailedCall;
    };
    std::vector<Case> cases;
    if (disk.IsMounted())
        cases.push_back({"a tmpfs that is full", disk.Path(), -1});
    else
        std::cout << disk.SkipReason().toStdString() << "; the full tmpfs case is left out\n";
    // A first write without faults counts the file calls, and then each one but the last is failed
    // in turn: with six calls, the indices 0 to 4.
    test::FaultyFileCalls clean;
    WriteFile(folder.filePath(QStringLiteral("results.txt")), old);
    ASSERT_EQ(WriteTextFile(folder.filePath(QStringLiteral("results.txt")), old, clean), QString());
    for (int call = 0; call < clean.Calls() - 1; ++call)
        cases.push_back({"a disk that fills at one call", folder.path(), call});

    for (const Case& row : cases) {
        for (const QByteArray& text : texts) {
            SCOPED_TRACE(std::string(row.Name) + ", call " + std::to_string(row.FailedCall) + ", " +
                         std::to_string(text.size()) + " bytes");
            const QString path = row.Folder + QStringLiteral("/results.txt");
            WriteFile(path, old);
            // Fills the disk after the old file is on it, since that one needs room too.
            if (row.FailedCall < 0)
                disk.Fill();
            test::FaultyFileCalls calls;
            calls.FailCall(row.FailedCall, ENOSPC);
            EXPECT_EQ(WriteTextFile(path, text, calls), QStringLiteral("No space left on device"));
            EXPECT_EQ(ReadFile(path), old);
            QStringList left = QDir(row.Folder).entryList(QDir::Files | QDir::Hidden);
            left.removeAll(QStringLiteral("filler"));
            EXPECT_EQ(left, QStringList{QStringLiteral("results.txt")});
            QFile::remove(row.Folder + QStringLiteral("/filler"));
        }
    }
}

TEST(TextFileTest, ADeviceTakesTheBytesAndStaysADevice)
{
    struct Case
    {
        const char* Path;
        const char* Reason;
    };
    // /dev/full refuses writes with ENOSPC and /dev/null takes them, so between them they cover a
    // device's failure and its success.
    const Case cases[] = {{"/dev/null", ""}, {"/dev/full", "No space left on device"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Path);
        if (!IsCharacterDevice(row.Path)) {
            std::cout << row.Path << " is not a device here; its case is left out\n";
            continue;
        }
        EXPECT_EQ(WriteTextFile(QString::fromLatin1(row.Path), "results\r\n"), QString::fromLatin1(row.Reason));
        EXPECT_TRUE(IsCharacterDevice(row.Path)) << "a file put in its place would hide the device";
    }
}

TEST(TextFileTest, ALinkTheUserKeepsLeadsToTheFileReplaced)
{
    QTemporaryDir folder;
    // The target lies in another folder than the link. A file put in the link's place would leave
    // the target with the old results and the link without a target to name.
    const QString target = folder.filePath(QStringLiteral("reports/latest.txt"));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("reports"))));
    WriteFile(target, "old results\r\n");
    const QString link = folder.filePath(QStringLiteral("latest.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(WriteTextFile(link, "new results"), QString());
    EXPECT_EQ(ReadFile(target), QByteArray("new results"));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << "the link stays a link";
}

} // namespace
} // namespace qm::results
