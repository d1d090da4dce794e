// SPDX-License-Identifier: MIT
// The engine on databases the project writes itself, so that what the tests on ../shared check is
// also checked where it is absent: files read once and rebuilt versions reused, a changed file
// read again, files found whatever their case and through an include, a branch whose parent is
// lost, and damage reported with its file and offset.
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/SourceSafeError.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WrittenDatabase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using engine::Database;
using engine::ErrorCode;

// Version and content tests write a database from a history file, walk its project tree from the
// root to find an item's physical name, then ask the engine for versions or bytes under that name.
// Some alter the files beneath an open Database, which must notice the change by itself. Others
// alter them first and open a new Database, so nothing kept in memory can hide the damage. The
// last two tests check settings instead: the code page chosen and a user's working folders.
const std::string SampleHistory = "sourcesafe/writer/sample/sample.history";
const std::string EveryFeature = "tests/writer/histories/every-feature.history";

// Opens as Admin; tests that need another user call Database::Open themselves. The default code
// page suits the sample history, while the every-feature history has Chinese names and is opened
// with cp936 or "auto".
std::unique_ptr<Database> Open(const WrittenDatabase& database, const std::string& codePage = "cp1252")
{
    return Database::Open(database.IniPath().toStdString(), "Admin", "", codePage);
}

// The physical name of the live item at a "$/" path.
std::string Physical(Database& database, const std::string& path)
{
    // The walk begins at the root project's physical name, and 2 skips the "$/". A path of just
    // "$/" therefore returns the root.
    std::string physical = "AAAAAAAA";
    std::size_t start = 2;
    while (start < path.size()) {
        // The last name has no slash after it, so npos is cut down to the path's length. In
        // "$/Stockroom/src/report.cpp" the first name runs from 2 to 11 and the next starts at 12;
        // after the last one start is 27, past the length of 26, and the loop ends.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        std::string found;
        for (const engine::ChildItem& child : *database.Children(physical)) {
            // A deleted item may share its name with a live one, so only live children count.
            if (child.Name == name && !child.Deleted)
                found = child.Physical;
        }
        // Without this check a misspelt path would go on with an empty physical name.
        if (found.empty())
            throw std::runtime_error("no item " + path);
        physical = found;
        start = end + 1;
    }
    return physical;
}

std::string Content(Database& database, const std::string& physical, unsigned version)
{
    // The local variable holds the bytes while they are copied. Line ends are not converted, so
    // expected texts spell out \r\n.
    const engine::ContentBytes bytes = database.Content(physical, version);
    return {bytes->begin(), bytes->end()};
}

// Catches only SourceSafeError: another exception leaves the helper and fails the test. The file
// is compared exactly as the engine reports it, a physical name and not a disk path.
template <typename Call> void ExpectFailure(Call call, ErrorCode code, const std::string& file)
{
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const engine::SourceSafeError& error) {
        EXPECT_EQ(error.Code(), code) << error.what();
        EXPECT_EQ(error.File(), file) << error.what();
    }
}

TEST(WrittenHistoryTest, ReadsEachFileOnceAndReusesRebuiltVersions)
{
    const WrittenDatabase written = WrittenDatabase::FromHistory(SampleHistory);
    const auto database = Open(written);
    const std::string report = Physical(*database, "$/Stockroom/src/report.cpp");
    // This first pass makes the engine rebuild all three versions, so the count taken after it
    // includes every read they need.
    for (unsigned version = 3; version >= 1; --version)
        Content(*database, report, version);
    const std::size_t reads = database->Files().DiskReads();
    const std::string oldest = Content(*database, report, 1);
    for (unsigned version = 3; version >= 1; --version)
        Content(*database, report, version);
    // The version list is asked for here for the first time, and must still come without another
    // disk read.
    database->Versions(report);
    EXPECT_EQ(database->Files().DiskReads(), reads) << "nothing is read twice while the files stay the same";
    // The exact text shows that a reused version is also the right one, not merely a cheap one.
    EXPECT_EQ(oldest, "#include \"stock.h\"\r\n\r\nvoid Stock::Report() const\r\n{\r\n}\r\n");
}

TEST(WrittenHistoryTest, ReadsAChangedFileAgain)
{
    const WrittenDatabase written = WrittenDatabase::FromHistory(SampleHistory);
    const auto database = Open(written);
    const std::string stock = Physical(*database, "$/Stockroom/src/stock.cpp");
    EXPECT_EQ(database->Versions(stock)->size(), 3U);
    const std::size_t reads = database->Files().DiskReads();
    // A second call on an unchanged file sets the baseline: only the change made below may raise
    // the count.
    database->Versions(stock);
    EXPECT_EQ(database->Files().DiskReads(), reads);

    const QString path = written.PhysicalFile(QString::fromStdString(stock));
    // Keeps the first 1280 bytes while the Database stays open. left() returns everything when the
    // file is shorter, so the item has to be longer than that for the cut to matter.
    ASSERT_TRUE(WriteFile(path, ReadFile(path).left(0x500)));
    // A list served from memory would raise no error here.
    ExpectFailure([&] { database->Versions(stock); }, ErrorCode::Corrupt, stock);
    EXPECT_GT(database->Files().DiskReads(), reads);
}

TEST(WrittenHistoryTest, FindsFilesWhateverTheirCaseAndFollowsAnInclude)
{
    const WrittenDatabase written = WrittenDatabase::FromHistory(SampleHistory);
    // The temporary Database is gone at the end of this statement, before any file is renamed.
    const std::string main = Physical(*Open(written), "$/Stockroom/src/main.cpp");
    const QString letter = QString::fromStdString(main.substr(0, 1)).toLower();
    const QString lower = QString::fromStdString(main).toLower();
    const QString root = written.Root();
    // The order matters: the letter folder is renamed before the content file inside it, whose old
    // path already uses the upper-case letter.
    for (const auto& [from, to] :
         {std::pair{QStringLiteral("/data/um.dat"), QStringLiteral("/data/UM.DAT")},
          std::pair{QStringLiteral("/data/") + letter, QStringLiteral("/data/") + letter.toUpper()},
          std::pair{QStringLiteral("/data/") + letter.toUpper() + QLatin1Char('/') + lower + QStringLiteral(".a"),
                    QStringLiteral("/data/") + letter.toUpper() + QLatin1Char('/') + lower.toUpper() +
                        QStringLiteral(".A")},
          std::pair{QStringLiteral("/data/names.dat"), QStringLiteral("/data/Names.Dat")}}) {
        ASSERT_TRUE(QFile::rename(root + from, root + to)) << from.toStdString();
    }
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("client")));
    // The included path is relative to the client folder and leads up to the database's own
    // srcsafe.ini. Its backslash has to work on platforms that separate with a slash too.
    ASSERT_TRUE(WriteFile(root + QStringLiteral("/client/srcsafe.ini"), "#include ..\\srcsafe.ini\r\n"));
    const auto database = Database::Open((root + QStringLiteral("/client/srcsafe.ini")).toStdString(), "Ann", "");
    EXPECT_EQ(database->Versions(main)->size(), 2U);
    EXPECT_EQ(Content(*database, main, 1).substr(0, 18), "#include \"stock.h\"");
}

TEST(WrittenHistoryTest, ABranchWhoseParentIsMissingKeepsItsOwnVersions)
{
    const WrittenDatabase written = WrittenDatabase::FromHistory(EveryFeature);
    const auto intact = Open(written, "cp936");
    const std::string branch = Physical(*intact, "$/花城CRM/common.h");
    const std::string parent = Physical(*intact, "$/Shared Library/common.h");
    // With the parent present the branch lists six versions, the four oldest of them inherited.
    ASSERT_EQ(intact->Versions(branch)->size(), 6U);
    ASSERT_TRUE(QFile::remove(written.PhysicalFile(QString::fromStdString(parent))));

    // A new Database, because the intact one has already seen the parent's history.
    const auto database = Open(written, "cp936");
    const engine::VersionList versions = database->Versions(branch);
    ASSERT_EQ(versions->size(), 2U);
    // The list runs from newest to oldest, so back() is version 5, where the branch begins.
    EXPECT_EQ(versions->back().Action, "Branched at version 5");
    EXPECT_EQ(Content(*database, branch, 6), "#pragma once\r\nint Count();\r\nint Total();\r\nint Crm();\r\n");
    EXPECT_EQ(Content(*database, branch, 5), "#pragma once\r\nint Count();\r\nint Total();\r\n");
    // Version 2 was in the lost parent. The error is NotFound and names the branch, the item that
    // was asked for.
    ExpectFailure([&] { database->Content(branch, 2); }, ErrorCode::NotFound, branch);
}

TEST(WrittenHistoryTest, DamageIsReportedWithItsFileAndOffsetAndMetadataSurvivesContentLoss)
{
    const WrittenDatabase written = WrittenDatabase::FromHistory(SampleHistory);
    const std::string readme = Physical(*Open(written), "$/Stockroom/docs/readme.txt");
    const QString item = written.PhysicalFile(QString::fromStdString(readme));
    const QByteArray original = ReadFile(item);

    // A reverse delta that copies from beyond the newer content.
    QByteArray delta = original;
    // Takes the first "FD" in the file; the assertion stops the test before a missing mark could
    // put the writes below in the wrong place. With the mark at 1000, the bytes changed are 1006
    // and 1014.
    const qsizetype fd = delta.indexOf("FD");
    ASSERT_GT(fd, 0);
    const qsizetype operation = fd + 6; // the first operation of the payload
    delta[operation] = 1;               // a copy...
    delta[operation + 8] = '\x7f';      // ...of more bytes than there are
    ASSERT_TRUE(WriteFile(item, delta));
    {
        // The inner scope ends this Database before the item file is restored.
        const auto database = Open(written);
        try {
            // Version 1 is the one rebuilt through the delta; version 2, the newest, does not need
            // it and is still read below.
            database->Content(readme, 1);
            ADD_FAILURE() << "no error";
        } catch (const engine::SourceSafeError& error) {
            // Written out instead of using ExpectFailure, because the offset is checked as well.
            EXPECT_EQ(error.Code(), ErrorCode::Corrupt) << error.what();
            EXPECT_EQ(error.File(), readme);
            EXPECT_GT(error.Offset(), 0);
        }
        EXPECT_EQ(database->Versions(readme)->size(), 2U) << "the history survives";
        EXPECT_EQ(Content(*database, readme, 2).substr(0, 9), "Stockroom");
    }

    // Content that fails its CRC: the history stays readable.
    ASSERT_TRUE(WriteFile(item, original));
    const QString data = written.PhysicalFile(QString::fromStdString(readme), QStringLiteral(".a"));
    ASSERT_TRUE(WriteFile(data, "something else\r\n"));
    const auto database = Open(written);
    // The error names the content file with an upper-case suffix, although the test asked for the
    // path with ".a".
    ExpectFailure([&] { database->Content(readme, 2); }, ErrorCode::ContentMismatch, readme + ".A");
    EXPECT_EQ(database->Versions(readme)->front().Comment, "Document the list file");
}

TEST(WrittenHistoryTest, EachWrittenDatabaseGetsItsCodePage)
{
    const WrittenDatabase chinese = WrittenDatabase::FromHistory(EveryFeature);
    const WrittenDatabase western = WrittenDatabase::FromHistory(SampleHistory);
    // Both databases exist at once, so the choice made for one must not carry over to the other.
    EXPECT_EQ(Open(chinese, "auto")->Encoding().Name(), "cp936");
    EXPECT_EQ(Open(western, "auto")->Encoding().Name(), "cp1252");
}

TEST(WrittenHistoryTest, WorkingFoldersComeFromTheUsersSsIniDownTheTree)
{
    const WrittenDatabase written = WrittenDatabase::FromHistory(EveryFeature);
    const auto database = Database::Open(written.IniPath().toStdString(), "Ann", "quill", "cp936");
    EXPECT_EQ(database->WorkingFolder("$/Shared Library", "ANY"), "C:\\Work\\Shared");
    // The answer is the parent's folder with the project's name added, and the long name must
    // arrive whole.
    EXPECT_EQ(database->WorkingFolder("$/Shared Library/A project name longer than the thirty-three byte field", "PC"),
              "C:\\Work\\Shared\\A project name longer than the thirty-three byte field");
    // This folder belongs to one computer: the same project asked for from OTHER-PC gives an empty
    // string.
    EXPECT_EQ(database->WorkingFolder("$/花城CRM/工具", "CRM-PC"), "D:\\crm\\工具");
    EXPECT_EQ(database->WorkingFolder("$/花城CRM/工具", "OTHER-PC"), "");
    EXPECT_EQ(Open(written, "cp936")->WorkingFolder("$/Shared Library", "ANY"), "") << "Admin has none";
}

} // namespace
} // namespace qm::test
