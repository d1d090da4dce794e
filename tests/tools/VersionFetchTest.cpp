// Fetching result versions into the private temporary root, under project folders and NAME.VERSION,
// and finding working copies; crafted names write nothing anywhere.
#include "tests/support/MemoryDatabase.h"
#include "tools/VersionFetch.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qm::tools {
namespace {

using test::MemoryDatabase;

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
)");

class VersionFetchTest : public ::testing::Test
{
protected:
    VersionFetchTest() : Database(Description)
    {
        Database.SetContent(QStringLiteral("$/readme.txt"), 1, "read me\n");
        Database.SetContent(QStringLiteral("$/app/src/main.c"), 7, "int main() { return 7; }\n");
        Database.SetContent(QStringLiteral("$/app/src/main.c"), 1, "int main();\n");
        Root = Dir.filePath(QStringLiteral("quillmark"));
    }

    VersionFetch Fetch() const
    {
        std::shared_ptr<sourcesafe::SourceSafeSession> session = Database.CreateSession();
        session->OpenDatabase(QStringLiteral("srcsafe.ini"), QStringLiteral("admin"), QString());
        return VersionFetch(std::move(session), Root);
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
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
    ASSERT_EQ(::stat(QFile::encodeName(Root).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(VersionFetchTest, AFetchedFileIsReplacedAndNeverWritableByEveryone)
{
    const VersionFetch fetch = Fetch();
    const QString path = Root + QStringLiteral("/app/src/main.c.1");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("a longer text that a tool left behind, and made read-only");
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));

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
    const Row rows[] = {
        {"a deleted file", QStringLiteral("old.c"), QStringLiteral("$/app/src"), 1},
        {"an empty Ver text", QStringLiteral("main.c"), QStringLiteral("$/app/src"), 0},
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
    for (QDirIterator it(Dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    EXPECT_EQ(files, QStringList());

    const VersionFetch withoutConnection(nullptr, Root);
    EXPECT_EQ(withoutConnection.FetchVersionToTemp(QStringLiteral("main.c"), QStringLiteral("$/app/src"), 7).Path,
              QString());
    EXPECT_EQ(withoutConnection.LocalCopyPath(QStringLiteral("main.c"), QStringLiteral("$/app/src")), QString());
}

TEST_F(VersionFetchTest, AWorkingCopyCountsOnlyWhereItIsAPathOfThisComputer)
{
    struct Row
    {
        const char* Name;
        QString LocalPath;
        QString Expected;
    };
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
        Database.SetLocalPath(QStringLiteral("$/app/src/main.c"), row.LocalPath);
        EXPECT_EQ(Fetch().LocalCopyPath(QStringLiteral("main.c"), QStringLiteral("$/app/src")), row.Expected);
    }
    Database.SetLocalPath(QStringLiteral("$/app/src"), QStringLiteral("/home/ann/work/src"));
    EXPECT_EQ(Fetch().LocalCopyPath(QStringLiteral("src"), QStringLiteral("$/app")), QString()) << "a project";
}

} // namespace
} // namespace qm::tools
