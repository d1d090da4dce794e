// Copying the versions of result rows into a folder: the destinations with and without the
// project structure, which version stays when rows share a destination, and the rows that are not
// copied (crafted names, deleted files, failed fetches and writes, a cancel), all counted.
#include "results/FolderCopy.h"
#include "tests/support/MemoryDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
)");

// The chosen folder and the fetch root both lie inside Base, so one listing of Base shows the
// copies, anything a fetch leaves behind, and a file that climbed one level out of either folder.
class FolderCopyTest : public ::testing::Test
{
protected:
    // Every file that a test expects to copy gets distinct content here, so reading a copy back
    // tells which version it came from. unkept.c is in the tree but gets no content, which the
    // test of failed fetches relies on.
    FolderCopyTest() : Database(Description)
    {
        Database.SetContent(QStringLiteral("$/readme.txt"), 1, "read me\n");
        Database.SetContent(QStringLiteral("$/app/main.c"), 7, "app 7\n");
        Database.SetContent(QStringLiteral("$/app/main.c"), 1, "app 1\n");
        // A deleted file has content too, so a row for it that is not copied was stopped by its
        // empty version text and not for want of something to fetch.
        Database.SetContent(QStringLiteral("$/app/old.c"), 1, "old\n");
        Database.SetContent(QStringLiteral("$/lib/main.c"), 3, "lib 3\n");
        // The crafted items can be fetched like any other, so only the check of their names keeps
        // them from being written.
        Database.SetContent(QStringLiteral("$/lib/.."), 1, "dot dot\n");
        Database.SetContent(QStringLiteral("$/lib/a\\b"), 1, "backslash\n");
        Database.SetContent(QStringLiteral("$/a/../../x"), 1, "escaped\n");
        Folder = Base.filePath(QStringLiteral("chosen"));
        FetchRoot = Base.filePath(QStringLiteral("cache/quillmark"));
        // Only the chosen folder is made here. The fetch root is left to the code that fetches.
        QDir().mkpath(Folder);
    }

    // Each call opens a session of its own on the shared Database and hands it to the returned
    // fetch, together with the root for its temporary files.
    tools::VersionFetch Fetch() const
    {
        std::shared_ptr<sourcesafe::SourceSafeSession> session = Database.CreateSession();
        session->OpenDatabase(QStringLiteral("srcsafe.ini"), QStringLiteral("admin"), QString());
        return tools::VersionFetch(std::move(session), FetchRoot);
    }

    // Every file below the base folder, the chosen folder and the temporary root included.
    QStringList Files() const
    {
        // Folders are not listed, so an empty folder left behind goes unnoticed; the tests speak
        // of files only.
        QStringList files;
        // Hidden entries are included because a stray file could begin with a dot. The prefix cut
        // off is the base path and one separator: for a base of 8 characters, mid(9) leaves
        // "chosen/readme.txt".
        for (QDirIterator it(Base.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next().mid(Base.path().size() + 1);
        // The iterator gives no fixed order, and the tests compare whole lists.
        files.sort();
        return files;
    }

    // Takes a path below the chosen folder. A file that can't be opened reads as "<missing>",
    // which a comparison can tell from an empty file.
    QByteArray Read(const QString& relative) const
    {
        QFile file(Folder + QLatin1Char('/') + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    MemoryDatabase Database;
    // Removed with all its content when the fixture goes, and each test gets a new fixture, so no
    // test sees the files of another.
    QTemporaryDir Base;
    QString Folder;
    QString FetchRoot;
};

TEST_F(FolderCopyTest, CraftedNamesNeverLeaveTheFolderOrTheTemporaryRoot)
{
    // Six rows are bad in different ways: a name that is "..", one with separators that climb, an
    // absolute one, one with a backslash, a project path with ".." and one with an empty part. The
    // last row is ordinary and shows that the bad ones do not stop the copy.
    const std::vector<CopyRow> rows = {
        {QStringLiteral(".."), QStringLiteral("$/lib"), QStringLiteral("1")},
        {QStringLiteral("a/../../x"), QStringLiteral("$"), QStringLiteral("1")},
        {QStringLiteral("/etc/x"), QStringLiteral("$"), QStringLiteral("1")},
        {QStringLiteral("a\\b"), QStringLiteral("$/lib"), QStringLiteral("1")},
        {QStringLiteral("x"), QStringLiteral("$/a/../.."), QStringLiteral("1")},
        {QStringLiteral("x"), QStringLiteral("$/a//b"), QStringLiteral("1")},
        {QStringLiteral("readme.txt"), QStringLiteral("$"), QStringLiteral("1")},
    };
    // The count of bad names is 6 in both layouts, so a bad project path refuses its row even when
    // flattening, where the path plays no part in the destination.
    for (const bool retain : {true, false}) {
        SCOPED_TRACE(retain ? "retained" : "flattened");
        // The second pass must start from an empty folder; otherwise readme.txt of the first pass
        // would already be in the list taken before.
        QDir(Folder).removeRecursively();
        QDir().mkpath(Folder);
        // Taken before the fetch is made, so that a file the fetch leaves in its root shows up as
        // a difference too.
        const QStringList before = Files();
        const tools::VersionFetch fetch = Fetch();
        const CopyOutcome outcome = FolderCopy(fetch, Folder, retain).CopyRows(rows);
        EXPECT_EQ(Files(), before + QStringList{QStringLiteral("chosen/readme.txt")})
            << "only the ordinary row's file is new; nothing in the temporary root stays";
        EXPECT_EQ(outcome.BadNames, 6);
        EXPECT_EQ(outcome.Copied, 1);
        EXPECT_TRUE(outcome.Message().startsWith(QStringLiteral("1 of 7 rows copied.")));
        EXPECT_TRUE(outcome.Message().contains(QStringLiteral("6 rows not copied: the file or project name")));
    }
}

TEST_F(FolderCopyTest, RetainedStructureKeepsTheBottomRowOfEachFile)
{
    // Version 7 stands below version 1 here, so it is the position of the row that is tested
    // together with the content that stays.
    const std::vector<CopyRow> rows = {
        {QStringLiteral("main.c"), QStringLiteral("$/app"), QStringLiteral("1")},
        {QStringLiteral("main.c"), QStringLiteral("$/app"), QStringLiteral("7")},
        {QStringLiteral("main.c"), QStringLiteral("$/lib"), QStringLiteral("3")},
        {QStringLiteral("readme.txt"), QStringLiteral("$"), QStringLiteral("1")},
        {QStringLiteral("old.c"), QStringLiteral("$/app"), QString()},
    };
    const tools::VersionFetch fetch = Fetch();
    // The folder is passed with a trailing separator, which must make no difference to the
    // destinations.
    const CopyOutcome outcome = FolderCopy(fetch, Folder + QLatin1Char('/'), true).CopyRows(rows);
    EXPECT_EQ(Files(),
              (QStringList{QStringLiteral("chosen/app/main.c"),
                           QStringLiteral("chosen/lib/main.c"),
                           QStringLiteral("chosen/readme.txt")}));
    EXPECT_EQ(Read(QStringLiteral("app/main.c")), QByteArray("app 7\n")) << "the bottom row's version stays";
    EXPECT_EQ(Read(QStringLiteral("lib/main.c")), QByteArray("lib 3\n"));
    EXPECT_EQ(Read(QStringLiteral("readme.txt")), QByteArray("read me\n")) << "the root project's file, directly";
    // Rows are counted, not files: both versions of $/app/main.c count as copied although only one
    // remains, so 4 rows leave 3 files, and the deleted row makes up the 5.
    EXPECT_EQ(outcome.Copied, 4);
    EXPECT_EQ(outcome.Deleted, 1);
    EXPECT_EQ(outcome.Replaced, 0) << "versions of one file replacing each other is the rule, not a loss";
    EXPECT_EQ(outcome.Message(),
              QStringLiteral("4 of 5 rows copied.\n\n1 row not copied: the file is deleted, so it has no version to "
                             "fetch."));
}

TEST_F(FolderCopyTest, FlatteningCountsTheFilesLostToAnotherOfTheSameName)
{
    const std::vector<CopyRow> rows = {
        {QStringLiteral("main.c"), QStringLiteral("$/app"), QStringLiteral("1")},
        {QStringLiteral("main.c"), QStringLiteral("$/app"), QStringLiteral("7")},
        {QStringLiteral("main.c"), QStringLiteral("$/lib"), QStringLiteral("3")},
        {QStringLiteral("readme.txt"), QStringLiteral("$"), QStringLiteral("1")},
    };
    const tools::VersionFetch fetch = Fetch();
    const CopyOutcome outcome = FolderCopy(fetch, Folder, false).CopyRows(rows);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("chosen/main.c"), QStringLiteral("chosen/readme.txt")}));
    EXPECT_EQ(Read(QStringLiteral("main.c")), QByteArray("lib 3\n"));
    EXPECT_EQ(outcome.Copied, 4);
    // Version 7 over version 1 of $/app/main.c is not counted, being the same file. Only
    // $/lib/main.c over $/app/main.c is, as a different file is lost there.
    EXPECT_EQ(outcome.Replaced, 1);
    EXPECT_TRUE(outcome.Message().contains(QStringLiteral("1 row copied over a file of the same name")));
}

TEST_F(FolderCopyTest, FailedFetchesAndWritesAreCountedAndAnExistingFileIsReplaced)
{
    // A folder with the file's own name stands at the destination, so the fetch succeeds and only
    // the write fails.
    ASSERT_TRUE(QDir(Folder).mkpath(QStringLiteral("app/main.c")));
    {
        // The old text is longer than the new one, so a copy that did not truncate would leave its
        // tail. The block closes the file before the copy starts.
        QFile existing(Folder + QStringLiteral("/readme.txt"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("an older and longer readme that was there before");
    }
    // The two failed fetches differ: unkept.c is in the database without content, while gone.c is
    // not in it at all.
    const std::vector<CopyRow> rows = {
        {QStringLiteral("main.c"), QStringLiteral("$/app"), QStringLiteral("7")},
        {QStringLiteral("unkept.c"), QStringLiteral("$/app"), QStringLiteral("1")},
        {QStringLiteral("gone.c"), QStringLiteral("$/app"), QStringLiteral("1")},
        {QStringLiteral("readme.txt"), QStringLiteral("$"), QStringLiteral("1")},
    };
    const tools::VersionFetch fetch = Fetch();
    const CopyOutcome outcome = FolderCopy(fetch, Folder, true).CopyRows(rows);
    EXPECT_EQ(outcome.WriteFailed, 1) << "a folder where the file should go";
    EXPECT_EQ(outcome.FetchFailed, 2);
    EXPECT_EQ(outcome.Copied, 1);
    EXPECT_EQ(Read(QStringLiteral("readme.txt")), QByteArray("read me\n"));
    // The folder app/main.c is still there but is not a file, so it is not listed. The version
    // fetched for it is gone from the fetch root.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("chosen/readme.txt")}) << "no fetched file stays behind";
    EXPECT_TRUE(outcome.Message().contains(QStringLiteral("2 rows not copied: the version could not be fetched")));
    EXPECT_TRUE(outcome.Message().contains(QStringLiteral("1 row not copied: the file could not be written")));
}

TEST_F(FolderCopyTest, ACancelStopsBeforeTheNextRow)
{
    const std::vector<CopyRow> rows = {
        {QStringLiteral("main.c"), QStringLiteral("$/app"), QStringLiteral("7")},
        {QStringLiteral("readme.txt"), QStringLiteral("$"), QStringLiteral("1")},
        {QStringLiteral("main.c"), QStringLiteral("$/lib"), QStringLiteral("3")},
    };
    QList<int> told;
    const tools::VersionFetch fetch = Fetch();
    // The callback gets the number of rows finished before each row. It answers false at 2, so the
    // first two rows are copied and the third is not started.
    const CopyOutcome outcome = FolderCopy(fetch, Folder, true).CopyRows(rows, [&told](int done) {
        told << done;
        return done < 2;
    });
    EXPECT_EQ(told, (QList<int>{0, 1, 2}));
    EXPECT_EQ(outcome.Copied, 2);
    EXPECT_EQ(outcome.NotReached, 1);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("chosen/app/main.c"), QStringLiteral("chosen/readme.txt")}));
    EXPECT_TRUE(outcome.Message().contains(QStringLiteral("1 row not copied: the copy was cancelled.")));

    // The list of calls is not cleared, so this run's calls begin at index 3. The files of the
    // first run are overwritten, and the empty message shows that they do not count as files lost.
    const CopyOutcome whole = FolderCopy(fetch, Folder, true).CopyRows(rows, [&told](int done) {
        told << done;
        return true;
    });
    EXPECT_EQ(told.mid(3), (QList<int>{0, 1, 2, 3})) << "once more after the last row";
    EXPECT_EQ(whole.Message(), QString()) << "nothing to tell when every row was copied";
}

} // namespace
} // namespace qm::results
