// SPDX-License-Identifier: MIT
// Fetching result versions into the private temporary root, under project folders and NAME.VERSION,
// and finding working copies; crafted names write nothing anywhere.
#include "tests/support/MemoryDatabase.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TraceCapture.h"
#include "tools/TemporaryRoot.h"
#include "tools/VersionFetch.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qm::tools {
namespace {

using test::MemoryDatabase;

// The database as a text tree: indentation gives the parent, a closing slash marks a project, and
// the rows below a file are version, user and date. The tests rely on the gap in main.c, which has
// versions 1 and 7 and no 3. LONGNAME holds the place of LongName, which the fixture's constructor
// puts in.
const QString Description = QStringLiteral(R"(
readme.txt
  1 | admin | 2006-03-01
app/
  src/
    main.c
      7 | admin | 2006-03-07
      1 | admin | 2006-03-01
    old.c [deleted]
      1 | admin | 2006-03-01
    LONGNAME
      7 | admin | 2006-03-07
)");

// 255 bytes: a legal name, which the version number would take over the limit.
const QString LongName = QString(251, u'n') + QStringLiteral(".txt");

class VersionFetchTest : public ::testing::Test
{
protected:
    // replace() changes the string it is called on, so it works on a copy and Description stays
    // constant.
    VersionFetchTest() : Database(QString(Description).replace(QStringLiteral("LONGNAME"), LongName))
    {
        Database.SetContent(QStringLiteral("$/app/src/") + LongName, 7, "long\n");
        Database.SetContent(QStringLiteral("$/readme.txt"), 1, "read me\n");
        Database.SetContent(QStringLiteral("$/app/src/main.c"), 7, "int main() { return 7; }\n");
        Database.SetContent(QStringLiteral("$/app/src/main.c"), 1, "int main();\n");
        // Just the path is set; the folder is not made. Some tests need the fetch to make the root
        // itself, and others put something in its place first.
        Root = Dir.filePath(QStringLiteral("quillmark"));
    }

    // Opens a new session for each call and hands it to the VersionFetch, so no session is shared
    // between two fetches.
    VersionFetch Fetch() const
    {
        std::shared_ptr<sourcesafe::SourceSafeSession> session = Database.CreateSession();
        session->OpenDatabase(QStringLiteral("srcsafe.ini"), QStringLiteral("admin"), QString());
        return VersionFetch(std::move(session), Root);
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one in a failed
        // comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    MemoryDatabase Database;
    QTemporaryDir Dir;
    QString Root;
};

TEST_F(VersionFetchTest, AVersionLandsUnderItsProjectFoldersInAPrivateRoot)
{
    const VersionFetch fetch = Fetch();
    const QString main = fetch.FetchVersionToTemp(QStringLiteral("main.c"), QStringLiteral("$/app/src"), 7).Path;
    EXPECT_EQ(main, Root + QStringLiteral("/app/src/main.c.7"));
    EXPECT_EQ(Read(main), QByteArray("int main() { return 7; }\n"));
    const QString readme = fetch.FetchVersionToTemp(QStringLiteral("readme.txt"), QStringLiteral("$"), 1).Path;
    EXPECT_EQ(readme, Root + QStringLiteral("/readme.txt.1")) << "a file of the root project lies in the root";
    EXPECT_EQ(Read(readme), QByteArray("read me\n"));

    struct stat status = {};
    // Nothing in this test made the root, so these rights are the ones the fetch gave it.
    ASSERT_EQ(::stat(QFile::encodeName(Root).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(VersionFetchTest, AFetchedFileIsReplacedAndNeverWritableByEveryone)
{
    const VersionFetch fetch = Fetch();
    const QString path = Root + QStringLiteral("/app/src/main.c.1");
    // Puts an older file at the very path the fetch will use.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        // The block closes the file, so its text is on disk before its rights change and the fetch
        // begins.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // Longer than the new content, so writing over it without shortening the file would leave
        // a tail that the comparison below finds.
        stale.write("a longer text that a tool left behind, and made read-only");
    }
    // Read-only even for its owner, so the fetch cannot count on opening the old file for writing.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));

    // With a umask of 0 the file shows the very rights that the fetch asked for. 0664 is 0666
    // without the write right for others. The umask is put back before the first ASSERT.
    const mode_t previous = ::umask(0);
    const QString fetched = fetch.FetchVersionToTemp(QStringLiteral("main.c"), QStringLiteral("$/app/src"), 1).Path;
    ::umask(previous);
    ASSERT_EQ(fetched, path);
    EXPECT_EQ(Read(fetched), QByteArray("int main();\n")) << "replaced, not appended to";
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(fetched).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IWOTH, 0u);
    EXPECT_EQ(status.st_mode & 0666, 0664u) << "otherwise the umask decides";
}

TEST_F(VersionFetchTest, WhatCannotBeFetchedGivesAnEmptyPathAndWritesNothing)
{
    const VersionFetch fetch = Fetch();
    struct Row
    {
        const char* Name;
        QString FileName;
        QString Path;
        int Version;
    };
    // The climbing and empty-level rows lie close to files that do exist: "$/app//src" would be
    // the real project if its double slash were closed up, and version 7 of main.c is there. They
    // have to be refused for their form. Version 3 lies between two existing versions, so the
    // nearest one must not be given in its place.
    const Row rows[] = {
        {"a deleted file", QStringLiteral("old.c"), QStringLiteral("$/app/src"), 1},
        {"version 0, which no file has", QStringLiteral("main.c"), QStringLiteral("$/app/src"), 0},
        {"a version the file does not have", QStringLiteral("main.c"), QStringLiteral("$/app/src"), 3},
        {"a file that is not there", QStringLiteral("gone.c"), QStringLiteral("$/app"), 1},
        {"a project", QStringLiteral("src"), QStringLiteral("$/app"), 1},
        {"a climbing name", QStringLiteral("../../main.c"), QStringLiteral("$/app/src"), 7},
        {"a climbing project", QStringLiteral("main.c"), QStringLiteral("$/app/src/.."), 7},
        {"an empty level", QStringLiteral("main.c"), QStringLiteral("$/app//src"), 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(fetch.FetchVersionToTemp(row.FileName, row.Path, row.Version).Path, QString());
    }
    QStringList files;
    // Searches the whole temporary folder and not just Root, since a climbing name would write
    // beside it. Hidden files are included, so a leftover with a leading dot is found too. Folders
    // are not counted.
    for (QDirIterator it(Dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    EXPECT_EQ(files, QStringList());

    // Without a session both calls give an empty path, as for a file that cannot be fetched.
    const VersionFetch withoutConnection(nullptr, Root);
    EXPECT_EQ(withoutConnection.FetchVersionToTemp(QStringLiteral("main.c"), QStringLiteral("$/app/src"), 7).Path,
              QString());
    EXPECT_EQ(withoutConnection.LocalCopyPath(QStringLiteral("main.c"), QStringLiteral("$/app/src")), QString());
}

// A fetch that fails tells the user only that it failed: why goes to the developers' trace.
TEST_F(VersionFetchTest, WhyAFetchOrALookupFailedGoesToTheTrace)
{
    const VersionFetch fetch = Fetch();
    // Made after Fetch(), so that whatever opening the session may write stays out of the two
    // lines expected below.
    const test::TraceCapture trace;
    EXPECT_EQ(fetch.FetchVersionToTemp(QStringLiteral("main.c"), QStringLiteral("$/app/src"), 3).Path, QString());
    EXPECT_EQ(fetch.LocalCopyPath(QStringLiteral("gone.c"), QStringLiteral("$/app")), QString());
    const QStringList lines = trace.Lines();
    // Fatal, because both lines are indexed next; the message prints what was traced instead.
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    // The prefix names the operation, the version and the full path. It stops at the opening
    // bracket, so the wording of the reason itself is not fixed here.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("qm.sourcesafe fetching version 3 of $/app/src/main.c: [")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("qm.sourcesafe the working copy of $/app/gone.c: [")))
        << lines[1].toStdString();
}

TEST_F(VersionFetchTest, AWorkingCopyCountsOnlyWhereItIsAPathOfThisComputer)
{
    struct Row
    {
        const char* Name;
        QString LocalPath;
        QString Expected;
    };
    // A path counts when it is absolute on this platform and has no backslash.
    // "C:/work/src/main.c" has none, but it does not start with a slash and so would be relative
    // here. "/home/ann\src\main.c" does start with one and is still refused for its backslashes.
    const Row rows[] = {
        {"an absolute path", QStringLiteral("/home/ann/work/src/main.c"), QStringLiteral("/home/ann/work/src/main.c")},
        {"a drive letter", QStringLiteral("C:\\work\\src\\main.c"), QString()},
        {"a drive letter with slashes", QStringLiteral("C:/work/src/main.c"), QString()},
        {"a backslash", QStringLiteral("/home/ann\\src\\main.c"), QString()},
        {"a relative path", QStringLiteral("work/src/main.c"), QString()},
        {"no working folder", QString(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Set before Fetch() is called, so each row is looked up through a session opened after
        // the change.
        Database.SetLocalPath(QStringLiteral("$/app/src/main.c"), row.LocalPath);
        EXPECT_EQ(Fetch().LocalCopyPath(QStringLiteral("main.c"), QStringLiteral("$/app/src")), row.Expected);
    }
    // The project gets a path that would be accepted for a file, so the empty result comes from
    // its being a project.
    Database.SetLocalPath(QStringLiteral("$/app/src"), QStringLiteral("/home/ann/work/src"));
    EXPECT_EQ(Fetch().LocalCopyPath(QStringLiteral("src"), QStringLiteral("$/app")), QString()) << "a project";
}

TEST_F(VersionFetchTest, ALongNameIsFetchedShorterKeepingItsExtensionAndVersion)
{
    // The name has 251 + 4 = 255 bytes, and ".7" would make it 257, over the usual limit of 255
    // for one name.
    const FetchedVersion fetched = Fetch().FetchVersionToTemp(LongName, QStringLiteral("$/app/src"), 7);
    ASSERT_FALSE(fetched.Path.isEmpty()) << "a 255-byte name was once refused for its \".7\"";
    EXPECT_TRUE(fetched.Shortened);
    const QString name = QFileInfo(fetched.Path).fileName();
    // The cut has to come out of the middle: the extension and the version stay at the end, and at
    // least the first 200 characters stay at the front.
    EXPECT_TRUE(name.endsWith(QStringLiteral(".txt.7"))) << name.toStdString();
    EXPECT_TRUE(name.startsWith(QString(200, u'n')));
    // The limit is in bytes, so the encoded name is measured and not the number of characters.
    EXPECT_LE(QFile::encodeName(name).size(), 255);
    EXPECT_EQ(Read(fetched.Path), QByteArray("long\n"));
    // A name that fits must not be reported as shortened.
    EXPECT_FALSE(Fetch().FetchVersionToTemp(QStringLiteral("main.c"), QStringLiteral("$/app/src"), 7).Shortened);
}

TEST_F(VersionFetchTest, ALocalFailureIsToldAsSuchAndALinkInTheRootIsNotFollowed)
{
    // Lies beside the root and is the target of the planted links, so a fetch that followed one
    // would leave its mark here.
    const QString outside = Dir.filePath(QStringLiteral("outside"));
    const QString outsideFile = outside + QStringLiteral("/kept.txt");
    const test::SmallDisk disk(64);
    struct Case
    {
        // Link and Target choose what is planted. With both set it is a symbolic link, with Link
        // alone a plain file of that name, and with neither the disk is filled.
        const char* Name;
        QString Root;
        QString Link;
        QString Target;
        FileFailure::Kind What;
        int Error;
    };
    // The three links stand at each step of the way to main.c.7: the first folder, the second
    // folder and the file itself. The plain file "app" stands where a folder is needed, hence
    // ENOTDIR and the kind System.
    std::vector<Case> cases = {
        {"a link for a project folder", Root, QStringLiteral("app"), outside, FileFailure::Kind::Link, ELOOP},
        {"a link on the way", Root, QStringLiteral("app/src"), outside, FileFailure::Kind::Link, ELOOP},
        {"a link for the file", Root, QStringLiteral("app/src/main.c.7"), outsideFile, FileFailure::Kind::Link, ELOOP},
        {"a file for a project folder", Root, QStringLiteral("app"), QString(), FileFailure::Kind::System, ENOTDIR},
    };
    // The disk may not be available on every machine. The case is then left out with a printed
    // reason, and the other cases still run.
    if (disk.IsMounted())
        cases.push_back({"a full disk",
                         disk.Path() + QStringLiteral("/quillmark"),
                         QString(),
                         QString(),
                         FileFailure::Kind::System,
                         ENOSPC});
    else
        std::cout << disk.SkipReason().toStdString() << "; the full disk case is left out\n";
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // Clears what the case before planted or changed, so that every case starts from the same
        // state.
        QDir(Root).removeRecursively();
        QDir(outside).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(outside));
        {
            QFile kept(outsideFile);
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("kept");
        }
        // Prepared before anything is planted, so the failure comes from inside the root and not
        // from the root itself.
        ASSERT_TRUE(TemporaryRoot::Prepare(row.Root));
        const QString planted = row.Root + QLatin1Char('/') + row.Link;
        if (!row.Link.isEmpty()) {
            // Makes just the folders above the planted entry: for "app/src" that is app, and src
            // is left free for the link.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(planted).absolutePath()));
        }
        if (!row.Target.isEmpty()) {
            ASSERT_EQ(::symlink(QFile::encodeName(row.Target).constData(), QFile::encodeName(planted).constData()), 0);
        } else if (!row.Link.isEmpty()) {
            QFile file(planted);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else {
            // Filled after the root is prepared, because making the root needs some room itself.
            disk.Fill();
        }
        std::shared_ptr<sourcesafe::SourceSafeSession> session = Database.CreateSession();
        session->OpenDatabase(QStringLiteral("srcsafe.ini"), QStringLiteral("admin"), QString());
        const FetchedVersion fetched =
            VersionFetch(std::move(session), row.Root)
                .FetchVersionToTemp(QStringLiteral("main.c"), QStringLiteral("$/app/src"), 7);
        EXPECT_EQ(fetched.Path, QString());
        // An empty path alone would look the same as a version that SourceSafe could not give;
        // LocalFailure is what tells the two apart.
        ASSERT_TRUE(fetched.LocalFailure.has_value()) << "read from SourceSafe, failed here";
        EXPECT_EQ(fetched.LocalFailure->What, row.What);
        EXPECT_EQ(fetched.LocalFailure->Error, row.Error);
        // The failure names the place inside the root and not the target of the link.
        EXPECT_TRUE(fetched.LocalFailure->Path.startsWith(row.Root)) << fetched.LocalFailure->Path.toStdString();
        // Two checks are needed: the list shows that nothing was added outside, and the content
        // shows that the existing file was not written through the link.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"kept.txt"});
        EXPECT_EQ(Read(outsideFile), QByteArray("kept")) << "the target outside is untouched";
    }
    // If the full disk case was left out, the plain file "app" still lies in Root. Making the
    // local folders before asking SourceSafe for the file would then report a failure here.
    const VersionFetch fetch = Fetch();
    EXPECT_FALSE(fetch.FetchVersionToTemp(QStringLiteral("gone.c"), QStringLiteral("$/app"), 1).LocalFailure)
        << "what SourceSafe cannot give is no local failure";
}

TEST_F(VersionFetchTest, ARootThatIsALinkIsRefused)
{
    const QString elsewhere = Dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Here the root itself is the link, not something below it. Its target is an existing folder,
    // so following it would work and would leave files there.
    ASSERT_TRUE(QFile::link(elsewhere, Root));
    const FetchedVersion fetched = Fetch().FetchVersionToTemp(QStringLiteral("main.c"), QStringLiteral("$/app/src"), 7);
    EXPECT_EQ(fetched.Path, QString());
    ASSERT_TRUE(fetched.LocalFailure.has_value());
    EXPECT_EQ(fetched.LocalFailure->What, FileFailure::Kind::Link);
    // Not even the project folders may be made in the target.
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
} // namespace qm::tools
