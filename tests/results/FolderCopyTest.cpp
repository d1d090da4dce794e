// SPDX-License-Identifier: MIT
// Copying the versions of result rows into a folder: the destinations with and without the
// project structure, which version stays when rows share a destination, and the rows that are not
// copied (crafted names, deleted files, failed fetches and writes, a cancel), all counted.
#include "results/FolderCopy.h"
#include "tests/support/FaultyFileCalls.h"
#include "tests/support/MemoryDatabase.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <iostream>
#include <unistd.h>

namespace qm::results {
namespace {

using test::MemoryDatabase;

// Besides ordinary files, items whose names would climb out of a folder if they were used as they
// are: a file "..", a file "a\b", and projects ".." that lead a "$/" path back up.
const QString Description = QStringLiteral(R"(
readme.txt
  1 | admin | 2006-03-01
app/
  main.c
    7 | admin | 2006-03-07
    1 | admin | 2006-03-01
  old.c [deleted]
    1 | admin | 2006-03-01
  unkept.c
    1 | admin | 2006-03-01
lib/
  main.c
    3 | admin | 2006-03-03
  ..
    1 | admin | 2006-03-01
  a\b
    1 | admin | 2006-03-01
a/
  ../
    ../
      x
        1 | admin | 2006-03-01
deep/
  inner/
    leaf.c
      1 | admin | 2006-03-01
long/
  LONGNAME
    1 | admin | 2006-03-01
  WIDENAME
    1 | admin | 2006-03-01
)");

// A name of 255 bytes fits a Linux file system as it is; 130 two-byte characters do not.
const QString LongName = QString(251, u'n') + QStringLiteral(".txt");
// In UTF-8 this is 130 * 2 + 4 = 264 bytes but only 134 characters, so a limit counted in
// characters would wrongly let it through. LongName is 251 + 4 = 255 bytes, exactly at the limit.
const QString WideName = QString(130, QChar(0xe9)) + QStringLiteral(".txt");

QString DescriptionWithLongNames()
{
    // QString::replace changes the string in place, so it works on a copy and leaves the shared
    // constant with its placeholders.
    QString description = Description;
    return description.replace(QStringLiteral("LONGNAME"), LongName).replace(QStringLiteral("WIDENAME"), WideName);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own database and
// temporary folder. The chosen folder and the fetch root are siblings below Base, which lets one
// listing show both what was copied and what a fetch left behind.
class FolderCopyTest : public ::testing::Test
{
protected:
    FolderCopyTest() : Database(DescriptionWithLongNames())
    {
        // Each version has its own text, so a test can tell from a file's content which row was
        // written last. unkept.c is left out here on purpose: its version is listed but has no
        // content, which makes its fetch fail.
        Database.SetContent(QStringLiteral("$/readme.txt"), 1, "read me\n");
        Database.SetContent(QStringLiteral("$/app/main.c"), 7, "app 7\n");
        Database.SetContent(QStringLiteral("$/app/main.c"), 1, "app 1\n");
        Database.SetContent(QStringLiteral("$/app/old.c"), 1, "old\n");
        Database.SetContent(QStringLiteral("$/lib/main.c"), 3, "lib 3\n");
        Database.SetContent(QStringLiteral("$/lib/.."), 1, "dot dot\n");
        Database.SetContent(QStringLiteral("$/lib/a\\b"), 1, "backslash\n");
        Database.SetContent(QStringLiteral("$/a/../../x"), 1, "escaped\n");
        Database.SetContent(QStringLiteral("$/deep/inner/leaf.c"), 1, "leaf\n");
        Database.SetContent(QStringLiteral("$/long/") + LongName, 1, "long\n");
        Database.SetContent(QStringLiteral("$/long/") + WideName, 1, "wide\n");
        Folder = Base.filePath(QStringLiteral("chosen"));
        FetchRoot = Base.filePath(QStringLiteral("cache/quillmark"));
        QDir().mkpath(Folder);
    }

    // Each call opens a new session and hands it over to the returned fetch, so no session is
    // shared between fetches.
    tools::VersionFetch Fetch() const
    {
        std::shared_ptr<sourcesafe::SourceSafeSession> session = Database.CreateSession();
        session->OpenDatabase(QStringLiteral("srcsafe.ini"), QStringLiteral("admin"), QString());
        return tools::VersionFetch(std::move(session), FetchRoot);
    }

    // Every file below the base folder, the chosen folder and the temporary root included.
    QStringList Files() const
    {
        QStringList files;
        // Hidden files are listed so that a leftover whose name starts with a dot is seen too.
        // Folders are not listed, so an empty one does not change the result. The extra 1 in mid()
        // drops the slash after the base path.
        for (QDirIterator it(Base.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next().mid(Base.path().size() + 1);
        // The iterator gives no fixed order, and the tests compare whole lists.
        files.sort();
        return files;
    }

    QByteArray Read(const QString& relative) const
    {
        QFile file(Folder + QLatin1Char('/') + relative);
        // The marker keeps a missing file apart from an empty one, which would otherwise both read
        // as no bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    MemoryDatabase Database;
    QTemporaryDir Base;
    QString Folder;
    QString FetchRoot;
};

TEST_F(FolderCopyTest, CraftedNamesNeverLeaveTheFolderOrTheTemporaryRoot)
{
    // The first six rows cover a bare "..", a climb inside the name, an absolute path, a
    // backslash, a climb in the project path and an empty path part. Several of them exist in the
    // database with content, so they are turned down for their names and not for a failed fetch.
    // The last row shows that bad rows do not stop the good ones.
    const std::vector<CopyRow> rows = {
        {QStringLiteral(".."), QStringLiteral("$/lib"), 1},
        {QStringLiteral("a/../../x"), QStringLiteral("$"), 1},
        {QStringLiteral("/etc/x"), QStringLiteral("$"), 1},
        {QStringLiteral("a\\b"), QStringLiteral("$/lib"), 1},
        {QStringLiteral("x"), QStringLiteral("$/a/../.."), 1},
        {QStringLiteral("x"), QStringLiteral("$/a//b"), 1},
        {QStringLiteral("readme.txt"), QStringLiteral("$"), 1},
    };
    for (const bool retain : {true, false}) {
        SCOPED_TRACE(retain ? "retained" : "flattened");
        // Without emptying the folder, the second pass would find readme.txt from the first
        // already in the "before" list and expect it twice.
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
        const QStringList before = Files();
        const tools::VersionFetch fetch = Fetch();
        const CopyOutcome outcome = FolderCopy(fetch, Folder, retain).CopyRows(rows);
        EXPECT_EQ(Files(), before + QStringList{QStringLiteral("chosen/readme.txt")})
            << "only the ordinary row's file is new; nothing in the temporary root stays";
        // The count is the same when flattening, so a bad project path is refused even where the
        // project plays no part in the destination.
        EXPECT_EQ(outcome.BadNames, 6);
        EXPECT_EQ(outcome.Copied, 1);
        EXPECT_TRUE(outcome.Message().startsWith(QStringLiteral("1 of 7 rows copied.")));
        EXPECT_TRUE(outcome.Message().contains(QStringLiteral("6 rows not copied: the file or project name")));
    }
}

TEST_F(FolderCopyTest, RetainedStructureKeepsTheBottomRowOfEachFile)
{
    const std::vector<CopyRow> rows = {
        {QStringLiteral("main.c"), QStringLiteral("$/app"), 1},
        {QStringLiteral("main.c"), QStringLiteral("$/app"), 7},
        {QStringLiteral("main.c"), QStringLiteral("$/lib"), 3},
        {QStringLiteral("readme.txt"), QStringLiteral("$"), 1},
        {QStringLiteral("old.c"), QStringLiteral("$/app"), std::nullopt},
    };
    // The folder is passed with a trailing slash, which must not change where the files go.
    const tools::VersionFetch fetch = Fetch();
    const CopyOutcome outcome = FolderCopy(fetch, Folder + QLatin1Char('/'), true).CopyRows(rows);
    EXPECT_EQ(Files(),
              (QStringList{QStringLiteral("chosen/app/main.c"),
                           QStringLiteral("chosen/lib/main.c"),
                           QStringLiteral("chosen/readme.txt")}));
    EXPECT_EQ(Read(QStringLiteral("app/main.c")), QByteArray("app 7\n")) << "the bottom row's version stays";
    EXPECT_EQ(Read(QStringLiteral("lib/main.c")), QByteArray("lib 3\n"));
    EXPECT_EQ(Read(QStringLiteral("readme.txt")), QByteArray("read me\n")) << "the root project's file, directly";
    // Copied counts rows, not files: both app/main.c rows count, so four rows leave three files.
    // The row without a version is counted as deleted instead.
    EXPECT_EQ(outcome.Copied, 4);
    EXPECT_EQ(outcome.Deleted, 1);
    EXPECT_EQ(outcome.Replaced, 0) << "versions of one file replacing each other is the rule, not a loss";
    EXPECT_EQ(outcome.Message(),
              QStringLiteral("4 of 5 rows copied.\n\n1 row not copied: the file is deleted, so it has no version to "
                             "fetch."));
}

TEST_F(FolderCopyTest, FlatteningCountsTheFilesLostToAnotherOfTheSameName)
{
    // Without the project structure the first three rows all go to chosen/main.c. Version 7 of
    // app/main.c replaces version 1 of the same file, which is no loss; lib/main.c then replaces a
    // different file, which is the one counted as Replaced. Version 3 stays over version 7, so the
    // row's position decides and not the version number.
    const std::vector<CopyRow> rows = {
        {QStringLiteral("main.c"), QStringLiteral("$/app"), 1},
        {QStringLiteral("main.c"), QStringLiteral("$/app"), 7},
        {QStringLiteral("main.c"), QStringLiteral("$/lib"), 3},
        {QStringLiteral("readme.txt"), QStringLiteral("$"), 1},
    };
    const tools::VersionFetch fetch = Fetch();
    const CopyOutcome outcome = FolderCopy(fetch, Folder, false).CopyRows(rows);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("chosen/main.c"), QStringLiteral("chosen/readme.txt")}));
    EXPECT_EQ(Read(QStringLiteral("main.c")), QByteArray("lib 3\n"));
    EXPECT_EQ(outcome.Copied, 4);
    EXPECT_EQ(outcome.Replaced, 1);
    EXPECT_TRUE(outcome.Message().contains(QStringLiteral("1 row copied over a file of the same name")));
}

TEST_F(FolderCopyTest, FailedFetchesAndWritesAreCountedAndAnExistingFileIsReplaced)
{
    // A folder standing at the file's own path makes the write fail whoever runs the test, which
    // missing permissions would not do for root.
    ASSERT_TRUE(QDir(Folder).mkpath(QStringLiteral("app/main.c")));
    {
        QFile existing(Folder + QStringLiteral("/readme.txt"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        // The old text is longer than "read me\n", so a copy that wrote over it without cutting it
        // off would leave a tail.
        existing.write("an older and longer readme that was there before");
    }
    // The two failed fetches differ in kind: unkept.c has a version without content, while gone.c
    // is not in the database at all.
    const std::vector<CopyRow> rows = {
        {QStringLiteral("main.c"), QStringLiteral("$/app"), 7},
        {QStringLiteral("unkept.c"), QStringLiteral("$/app"), 1},
        {QStringLiteral("gone.c"), QStringLiteral("$/app"), 1},
        {QStringLiteral("readme.txt"), QStringLiteral("$"), 1},
    };
    const tools::VersionFetch fetch = Fetch();
    const CopyOutcome outcome = FolderCopy(fetch, Folder, true).CopyRows(rows);
    EXPECT_EQ(outcome.WriteFailed, 1) << "a folder where the file should go";
    EXPECT_EQ(outcome.FetchFailed, 2);
    EXPECT_EQ(outcome.Copied, 1);
    EXPECT_EQ(Read(QStringLiteral("readme.txt")), QByteArray("read me\n"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("chosen/readme.txt")}) << "no fetched file stays behind";
    EXPECT_TRUE(outcome.Message().contains(QStringLiteral("2 rows not copied: the version could not be fetched")));
    EXPECT_TRUE(outcome.Message().contains(QStringLiteral("1 row not copied: the file could not be written")));
}

TEST_F(FolderCopyTest, ACancelStopsBeforeTheNextRow)
{
    const std::vector<CopyRow> rows = {
        {QStringLiteral("main.c"), QStringLiteral("$/app"), 7},
        {QStringLiteral("readme.txt"), QStringLiteral("$"), 1},
        {QStringLiteral("main.c"), QStringLiteral("$/lib"), 3},
    };
    QList<int> told;
    const tools::VersionFetch fetch = Fetch();
    // The callback is told how many rows are done before each row, and returning false stops the
    // copy. It hears 0 and 1 and agrees, then hears 2 and refuses, so two rows are copied and the
    // third is counted as not reached.
    const CopyOutcome outcome = FolderCopy(fetch, Folder, true).CopyRows(rows, [&told](int done) {
        told << done;
        return done < 2;
    });
    EXPECT_EQ(told, (QList<int>{0, 1, 2}));
    EXPECT_EQ(outcome.Copied, 2);
    EXPECT_EQ(outcome.NotReached, 1);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("chosen/app/main.c"), QStringLiteral("chosen/readme.txt")}));
    EXPECT_TRUE(outcome.Message().contains(QStringLiteral("1 row not copied: the copy was cancelled.")));

    // The files of the cancelled run are still in the folder; replacing them adds nothing to the
    // message.
    const CopyOutcome whole = FolderCopy(fetch, Folder, true).CopyRows(rows, [&told](int done) {
        told << done;
        return true;
    });
    EXPECT_EQ(told.mid(3), (QList<int>{0, 1, 2, 3})) << "once more after the last row";
    EXPECT_EQ(whole.Message(), QString()) << "nothing to tell when every row was copied";
}

// ASSERT_EQ needs a function that returns void, and its failure leaves only this helper: the
// calling test goes on.
void Plant(const QString& target, const QString& link)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

TEST_F(FolderCopyTest, APlantedLinkIsNotFollowedAndTheRowIsNotCopied)
{
    const QString outside = Base.filePath(QStringLiteral("outside"));
    const QString outsideFile = outside + QStringLiteral("/kept.txt");
    // Link is relative to the chosen folder, while Target is an absolute path outside it.
    struct Case
    {
        const char* Name;
        bool Retain;
        QString Link;
        QString Target;
        CopyRow Row;
    };
    const Case cases[] = {
        {"a link to a file where the file goes",
         true,
         QStringLiteral("readme.txt"),
         outsideFile,
         {QStringLiteral("readme.txt"), QStringLiteral("$"), 1}},
        {"a link to a folder where the file goes",
         true,
         QStringLiteral("readme.txt"),
         outside,
         {QStringLiteral("readme.txt"), QStringLiteral("$"), 1}},
        {"a link to a folder where a project folder goes",
         true,
         QStringLiteral("app"),
         outside,
         {QStringLiteral("main.c"), QStringLiteral("$/app"), 7}},
        {"a link in a folder on the way",
         true,
         QStringLiteral("deep/inner"),
         outside,
         {QStringLiteral("leaf.c"), QStringLiteral("$/deep/inner"), 1}},
        {"a link to a file when flattening",
         false,
         QStringLiteral("main.c"),
         outsideFile,
         {QStringLiteral("main.c"), QStringLiteral("$/app"), 7}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // Both folders are rebuilt for each case. Removing the chosen folder deletes the previous
        // case's link itself and does not go through it to the target.
        QDir(Folder).removeRecursively();
        QDir(outside).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(outside));
        // Only the folder that will hold the link is made: for "deep/inner" that is chosen/deep.
        // The last part of the path must stay free, or symlink() would fail.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Folder + QLatin1Char('/') + row.Link).absolutePath()));
        {
            QFile kept(outsideFile);
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("the user's own file elsewhere");
        }
        Plant(row.Target, Folder + QLatin1Char('/') + row.Link);
        const tools::VersionFetch fetch = Fetch();
        const CopyOutcome outcome = FolderCopy(fetch, Folder, row.Retain).CopyRows({row.Row});
        EXPECT_EQ(outcome.Copied, 0);
        EXPECT_EQ(outcome.LinkInWay, 1);
        EXPECT_EQ(outcome.Message(),
                  QStringLiteral("0 of 1 row copied.\n\n1 row not copied: a symbolic link stands where the file or "
                                 "one of its folders would go; it is not followed, so that nothing outside the folder "
                                 "is written."));
        // This listing catches a file or folder newly made through a link to the folder; the
        // content check below catches a write through a link to the file.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("kept.txt")});
        QFile kept(outsideFile);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("the user's own file elsewhere")) << "the target outside is untouched";
        EXPECT_TRUE(QFileInfo(Folder + QLatin1Char('/') + row.Link).isSymLink()) << "the link itself stays";
    }
}

TEST_F(FolderCopyTest, AFullDiskCountsNothingAsCopiedAndKeepsTheUsersFile)
{
    const std::vector<CopyRow> rows = {
        {QStringLiteral("readme.txt"), QStringLiteral("$"), 1},
        {QStringLiteral("main.c"), QStringLiteral("$/app"), 7},
        {QStringLiteral("main.c"), QStringLiteral("$/lib"), 3},
    };
    const test::SmallDisk disk(64);
    // The small disk cannot be mounted everywhere, so the test is skipped there instead of
    // failing.
    if (!disk.IsMounted())
        GTEST_SKIP() << disk.SkipReason().toStdString();
    const QString kept = disk.Path() + QStringLiteral("/readme.txt");
    {
        // The user's file and the app folder have to be made before the disk is filled, while
        // there is still room. With app present and lib absent, the rows cover an existing file, a
        // new file in an existing folder, and a new file whose folder is missing as well.
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own readme");
    }
    ASSERT_TRUE(QDir(disk.Path()).mkpath(QStringLiteral("app")));
    disk.Fill();
    const tools::VersionFetch fetch = Fetch();
    const CopyOutcome outcome = FolderCopy(fetch, disk.Path(), true).CopyRows(rows);
    EXPECT_EQ(outcome.Copied, 0);
    EXPECT_EQ(outcome.WriteFailed, 3);
    // All three failures are counted together, but only the first one's path and system error are
    // named.
    EXPECT_EQ(outcome.Message(),
              QStringLiteral("0 of 3 rows copied.\n\n3 rows not copied: the file could not be written to the folder "
                             "(the first, \"%1\": No space left on device).")
                  .arg(kept));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old text can only survive if the existing file is not emptied before the new content has
    // been written in full.
    EXPECT_EQ(file.readAll(), QByteArray("the user's own readme"));
    QStringList files;
    for (QDirIterator it(disk.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next().mid(disk.Path().size() + 1);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("filler"), QStringLiteral("readme.txt")})) << "no empty file made";
}

TEST_F(FolderCopyTest, ARowCountsAsCopiedOnlyWhenEveryCallSucceeded)
{
    const std::vector<CopyRow> rows = {{QStringLiteral("main.c"), QStringLiteral("$/app"), 7}};
    const tools::VersionFetch fetch = Fetch();
    // The run without a fault counts the file calls one copy makes; the loop then repeats the
    // copy, failing a different call each time.
    test::FaultyFileCalls clean;
    // This has to be an assertion: if the faultless copy failed, its number of calls would be no
    // basis for the loop.
    ASSERT_EQ(FolderCopy(fetch, Folder, true, clean).CopyRows(rows).Copied, 1);
    for (int call = 0; call < clean.Calls(); ++call) {
        // The previous copy may have left "app 7\n" in place. Starting again from "old" lets the
        // content show whether this copy took effect.
        QDir(Folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder + QStringLiteral("/app")));
        {
            QFile old(Folder + QStringLiteral("/app/main.c"));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        test::FaultyFileCalls calls;
        calls.FailCall(call, ENOSPC);
        const CopyOutcome outcome = FolderCopy(fetch, Folder, true, calls).CopyRows(rows);
        // The trace comes after the copy because the name of the failed call is known only then.
        SCOPED_TRACE(calls.Failed() + " failing, call " + std::to_string(call));
        // Not every failing call has to cost the row, so either outcome is accepted, but the row
        // must be counted exactly once.
        EXPECT_EQ(outcome.Copied + outcome.WriteFailed, 1);
        // The content has to agree with the count: the whole new text when copied, the whole old
        // text when not, and never a mixture or a part.
        EXPECT_EQ(Read(QStringLiteral("app/main.c")), outcome.Copied == 1 ? QByteArray("app 7\n") : QByteArray("old"));
        if (outcome.WriteFailed == 1) {
            EXPECT_TRUE(outcome.Message().endsWith(QStringLiteral(": No space left on device).")))
                << outcome.Message().toStdString();
        }
        // Hidden files are included, so a temporary file left beside the target would show up
        // here.
        EXPECT_EQ(QDir(Folder + QStringLiteral("/app")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("main.c")});
    }
}

TEST_F(FolderCopyTest, ANameLongerThanTheFileSystemTakesIsCopiedShorter)
{
    const tools::VersionFetch fetch = Fetch();
    // Flattening puts both files directly in the chosen folder, so only the length of the file
    // name matters.
    const CopyOutcome outcome =
        FolderCopy(fetch, Folder, false)
            .CopyRows({{LongName, QStringLiteral("$/long"), 1}, {WideName, QStringLiteral("$/long"), 1}});
    // A row copied under a shorter name still counts as copied, so the two counts overlap.
    EXPECT_EQ(outcome.Copied, 2);
    EXPECT_EQ(outcome.Shortened, 1);
    EXPECT_EQ(Read(LongName), QByteArray("long\n")) << "255 bytes fit as they are";
    QStringList files = QDir(Folder).entryList(QDir::Files);
    // Taking out the name that fits leaves exactly one other, the shortened one, whose full form
    // the test does not fix.
    ASSERT_EQ(files.removeAll(LongName), 1);
    ASSERT_EQ(files.size(), 1);
    const QString shortened = files[0];
    // A hundred of these characters take 200 bytes, and ".txt" takes 4, which leaves up to 51
    // bytes for the mark and any further characters.
    EXPECT_TRUE(shortened.startsWith(QString(100, QChar(0xe9)))) << shortened.toStdString();
    EXPECT_TRUE(shortened.endsWith(QStringLiteral(".txt"))) << "the extension is kept";
    // The length is checked on the encoded name, because the file system counts bytes and not
    // characters.
    EXPECT_LE(QFile::encodeName(shortened).size(), 255);
    EXPECT_EQ(Read(shortened), QByteArray("wide\n"));
    EXPECT_EQ(outcome.Message(),
              QStringLiteral("2 of 2 rows copied.\n\n1 row copied under a shorter name: the file or project name is "
                             "longer than the folder's file system takes, so its start is kept, with a mark and its "
                             "extension."));
}

} // namespace
} // namespace qm::results
