// SPDX-License-Identifier: MIT
// The main paths of the SourceSafe API, the project tree and damaged databases on databases the
// project writes itself, so that they are tested where the real databases of ../shared are
// absent: log-in, lookups by path, deleted and shared items, children in the database's order,
// versions with the labels of the projects above, contents and fetched files, damage.
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"
#include "sourcesafe/SourceSafeItems.h"
#include "tests/sourcesafe/FullRead.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/SourceSafeFailure.h"
#include "tests/support/WrittenDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace qm::test {
namespace {

using engine::ErrorCode;
using sourcesafe::SourceSafeItem;
using sourcesafe::SourceSafeSession;

// Drives the engine through its session and item calls on databases that each test has written for
// itself, so a test can damage files without disturbing another. The usual path is a
// WrittenDatabase, a session from OpenEngine, GetItem with a path and a flag for deleted items,
// and a call on the item whose result is compared with literals that match the history. The damage
// tests look up physical names first, rewrite those files and then read through a new session.
// Failures are checked by error code through ExpectFailure, while ReadEverything gathers its
// errors in a result.
const std::string SampleHistory = "sourcesafe/writer/sample/sample.history";
const std::string EveryFeature = "tests/writer/histories/every-feature.history";

// Lists the names in the order the engine gives them and marks deleted ones, so one list
// comparison checks order, names and deletion together.
QStringList Children(const SourceSafeItem& project, bool includeDeleted)
{
    QStringList names;
    const auto children = project.GetChildren(includeDeleted);
    // ChildAt counts from 1, so the loop includes Count itself; a project without children gives
    // an empty list.
    for (int n = 1; n <= children->Count(); ++n)
        names.append(children->ChildAt(n).Name() +
                     (children->ChildAt(n).IsDeleted() ? QStringLiteral(" (deleted)") : QString()));
    return names;
}

TEST(WrittenDatabaseTest, RefusesEachFailureWithItsOwnCode)
{
    using Damage = std::function<bool(const WrittenDatabase&)>;
    struct Row
    {
        const char* Name;
        const char* User;
        const char* Password;
        // Runs after the database is written and before it is opened; a null one leaves the files
        // as they are.
        Damage Change;
        ErrorCode Expected;
        // Stands last and has a default, so the rows that do not need a code page can leave it
        // out.
        const char* CodePage = "";
    };
    const auto dropDataPath = [](const WrittenDatabase& database) {
        QByteArrayList lines = ReadFile(database.IniPath()).split('\n');
        // Trimming and lowering the case first drops the line however it is indented or spelled,
        // so that "  Data_Path = x" goes as well as "data_path=x".
        lines.removeIf([](const QByteArray& line) { return line.trimmed().toLower().startsWith("data_path"); });
        return WriteFile(database.IniPath(), lines.join('\n'));
    };
    const Row rows[] = {
        {"wrong password", "Bob", "bobby", nullptr, ErrorCode::WrongPassword},
        {"empty password where one is set", "Chen", "", nullptr, ErrorCode::WrongPassword},
        {"unknown user", "Nobody", "", nullptr, ErrorCode::UnknownUser},
        {"missing srcsafe.ini",
         "Ann",
         "",
         [](const WrittenDatabase& database) { return QFile::remove(database.IniPath()); },
         ErrorCode::BadIni},
        {"srcsafe.ini without Data_Path", "Ann", "", dropDataPath, ErrorCode::BadIni},
        {"missing data folder",
         "Ann",
         "",
         [](const WrittenDatabase& database) {
             return QDir(database.Root() + QStringLiteral("/data")).removeRecursively();
         },
         ErrorCode::MissingData},
        {"data folder without um.dat",
         "Ann",
         "",
         [](const WrittenDatabase& database) {
             return QFile::remove(database.Root() + QStringLiteral("/data/um.dat"));
         },
         ErrorCode::MissingData},
        {"code page iconv does not know", "Ann", "", nullptr, ErrorCode::BadEncoding, "cp99999"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Each row needs a new database, because the damage of the row before may have removed
        // files.
        const WrittenDatabase database = WrittenDatabase::FromHistory(SampleHistory);
        // A std::function made from nullptr is empty and tests false, so the log-in rows skip this
        // step.
        if (row.Change) {
            ASSERT_TRUE(row.Change(database));
        }
        std::unique_ptr<SourceSafeSession> session = sourcesafe::CreateEngineSession();
        // The code page is set before opening, since it is OpenDatabase that must refuse an
        // unknown one.
        if (*row.CodePage)
            session->SetCodePage(QLatin1String(row.CodePage));
        ExpectFailure(
            [&] { session->OpenDatabase(database.IniPath(), QLatin1String(row.User), QLatin1String(row.Password)); },
            row.Expected);
        // A refused open must not leave the session half open.
        EXPECT_FALSE(session->IsOpen());
    }
}

TEST(WrittenDatabaseTest, LogsInWhateverTheCaseOfTheUserName)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(SampleHistory);
    for (const auto& [user, password] : {std::pair{"ann", ""}, std::pair{"BOB", "bob"}, std::pair{"Chen", "CHEN"}}) {
        SCOPED_TRACE(user);
        // The temporary session lasts until the end of the statement, so each log-in has a session
        // of its own.
        EXPECT_TRUE(OpenEngine(database.IniPath(), QLatin1String(user), QLatin1String(password))->IsOpen());
    }
    // The names come back as the database spells them, not as a user typed them at log-in.
    EXPECT_EQ(
        OpenEngine(database.IniPath(), QStringLiteral("Admin"))->UserNames(),
        QStringList({QStringLiteral("Admin"), QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Chen")}));
}

TEST(WrittenDatabaseTest, FindsItemsByPathWhateverTheirCaseAndTrailingSlash)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(SampleHistory);
    const auto session = OpenEngine(database.IniPath(), QStringLiteral("Ann"));
    struct Row
    {
        const char* Path;
        const char* ItemPath;
        const char* Name;
        int ItemType;
    };
    // ItemPath gives the stored spelling, not the one asked for: "$/stockroom/SRC" becomes
    // "$/Stockroom/src". A trailing slash is dropped except for the root, whose path is "$/" and
    // whose name is "$".
    const Row rows[] = {
        {"$/", "$/", "$", SourceSafeItem::Project},
        {"$/Stockroom/", "$/Stockroom", "Stockroom", SourceSafeItem::Project},
        {"$/stockroom/SRC", "$/Stockroom/src", "src", SourceSafeItem::Project},
        {"$/Stockroom/src/main.cpp", "$/Stockroom/src/main.cpp", "main.cpp", SourceSafeItem::File},
        {"$/STOCKROOM/src/Main.CPP", "$/Stockroom/src/main.cpp", "main.cpp", SourceSafeItem::File},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Path);
        const std::unique_ptr<SourceSafeItem> item = session->GetItem(QLatin1String(row.Path), false);
        EXPECT_EQ(item->ItemPath(), QLatin1String(row.ItemPath));
        EXPECT_EQ(item->Name(), QLatin1String(row.Name));
        EXPECT_EQ(item->ItemType() == SourceSafeItem::Project, row.ItemType == SourceSafeItem::Project);
        EXPECT_FALSE(item->IsDeleted());
    }
    // These are an unknown project, a path that goes on below a file, a path without "$/" and an
    // empty one. They all give NotFound, not an empty item.
    for (const char* missing : {"$/Nowhere", "$/Stockroom/src/main.cpp/x", "Stockroom", ""}) {
        SCOPED_TRACE(missing);
        ExpectFailure([&] { session->GetItem(QLatin1String(missing), false); }, ErrorCode::NotFound);
    }
}

TEST(WrittenDatabaseTest, DeletedItemsAreFoundOnlyWhenAskedForAndEverythingBelowThemIsDeleted)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory(SampleHistory);
    const auto session = OpenEngine(sample.IniPath(), QStringLiteral("Ann"));
    const QString notes = QStringLiteral("$/Stockroom/docs/notes.txt");
    ExpectFailure([&] { session->GetItem(notes, false); }, ErrorCode::NotFound);
    const std::unique_ptr<SourceSafeItem> deleted = session->GetItem(notes, true);
    EXPECT_TRUE(deleted->IsDeleted());
    // Versions come newest first, so back() is the oldest one, the creation. The history of a
    // deleted file can still be read.
    EXPECT_EQ(deleted->GetVersions().back().Action, QStringLiteral("Created notes.txt"));
    // The project itself is live, so it is found without the flag; the flag given to Children then
    // decides whether its deleted file is listed.
    const auto docs = session->GetItem(QStringLiteral("$/Stockroom/docs"), false);
    EXPECT_EQ(Children(*docs, false), QStringList{QStringLiteral("readme.txt")});
    EXPECT_EQ(Children(*docs, true),
              (QStringList{QStringLiteral("notes.txt (deleted)"), QStringLiteral("readme.txt")}));

    const WrittenDatabase features = WrittenDatabase::FromHistory(EveryFeature);
    // The names of this history are stored in cp936, so the session needs that code page before a
    // path with Chinese characters can match.
    const auto crm = OpenEngine(features.IniPath(), QStringLiteral("Admin"), {}, QStringLiteral("cp936"));
    // The path leads through Archive, a deleted project, so the lookup must ask for deleted items
    // although the question is about the file below it.
    const auto below = crm->GetItem(QStringLiteral("$/花城CRM/Archive/2019.txt"), true);
    EXPECT_TRUE(below->IsDeleted()) << "a file of a deleted project is deleted too";
}

TEST(WrittenDatabaseTest, ChildrenComeInTheDatabasesOrderWithTheirNamesDecoded)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(EveryFeature);
    // The user name and password are not ASCII either, so the log-in itself depends on the code
    // page.
    const auto session =
        OpenEngine(database.IniPath(), QStringLiteral("张三"), QStringLiteral("秘密"), QStringLiteral("cp936"));
    EXPECT_EQ(Children(*session->GetItem(QStringLiteral("$/"), false), true),
              (QStringList{QStringLiteral("Shared Library"), QStringLiteral("花城CRM")}));
    // The order is that of the stored bytes, not of Unicode. In cp936 工, 加 and 说 begin with B9, BC
    // and CB, while by code point 加 (U+52A0) would come before 工 (U+5DE5). Deleted items keep
    // their place among the live ones.
    EXPECT_EQ(Children(*session->GetItem(QStringLiteral("$/花城CRM"), false), true),
              (QStringList{QStringLiteral("Archive (deleted)"),
                           QStringLiteral("back.txt"),
                           QStringLiteral("common.h"),
                           QStringLiteral("old.txt (deleted)"),
                           QStringLiteral("工具"),
                           QStringLiteral("加密解密工具.exe"),
                           QStringLiteral("说明.txt")}));
    // This name has 54 characters, so it can be matched in full only if the engine does not stop
    // at the 33-byte field.
    const auto longNames = session->GetItem(
        QStringLiteral("$/Shared Library/A project name longer than the thirty-three byte field"), false);
    EXPECT_EQ(Children(*longNames, false),
              QStringList{QStringLiteral("a file name with blanks and far too long for the field.txt")});
}

TEST(WrittenDatabaseTest, SharedFileIsTheSameUnderEachProject)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(SampleHistory);
    const auto session = OpenEngine(database.IniPath(), QStringLiteral("Ann"));
    const auto tools = session->GetItem(QStringLiteral("$/Tools/dates.h"), false);
    const auto stockroom = session->GetItem(QStringLiteral("$/Stockroom/src/dates.h"), false);
    // One physical name under two paths shows that both projects point to the same stored file,
    // not to two files with equal contents.
    EXPECT_EQ(tools->PhysicalName(), stockroom->PhysicalName());
    EXPECT_EQ(tools->ReadContent(), stockroom->ReadContent());
    // front() is the newest version, so its comment belongs to the last change of the shared file.
    EXPECT_EQ(tools->GetVersions().front().Comment, QStringLiteral("Bug 1020: days across a leap year"));
}

TEST(WrittenDatabaseTest, FileVersionsHoldTheLabelsOfTheProjectsAboveThatCoverThem)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(SampleHistory);
    const auto session = OpenEngine(database.IniPath(), QStringLiteral("Ann"));
    // Makes one line per entry: the version number, then the label if there is one, otherwise the
    // action. A label line carries the number of the version it covers, so a number can appear
    // several times.
    const auto describe = [&](const QString& path) {
        QStringList lines;
        for (const sourcesafe::SourceSafeVersion& version : session->GetItem(path, false)->GetVersions())
            lines.append(QString::number(version.VersionNumber) + QLatin1Char(' ') +
                         (version.Label.isEmpty() ? version.Action : QStringLiteral("label ") + version.Label));
        return lines;
    };
    // Newest first, with each label above the check-in it covers: Release 2.0 and 1.1 both found
    // version 3 current, Release 1.0 found version 2. In report.cpp below, version 3 was checked
    // in after Release 2.0 and so has no label.
    EXPECT_EQ(describe(QStringLiteral("$/Stockroom/src/stock.cpp")),
              (QStringList{QStringLiteral("3 label Release 2.0"),
                           QStringLiteral("3 label Release 1.1"),
                           QStringLiteral("3 Checked in $/Stockroom/src"),
                           QStringLiteral("2 label Release 1.0"),
                           QStringLiteral("2 Checked in $/Stockroom/src"),
                           QStringLiteral("1 Created stock.cpp")}));
    // Created after Release 1.1, so only the later label covers it.
    EXPECT_EQ(describe(QStringLiteral("$/Stockroom/src/report.cpp")),
              (QStringList{QStringLiteral("3 Checked in $/Stockroom/src"),
                           QStringLiteral("2 label Release 2.0"),
                           QStringLiteral("2 Checked in $/Stockroom/src"),
                           QStringLiteral("1 Created report.cpp")}));
}

TEST(WrittenDatabaseTest, FetchFileWritesEachVersionsBytes)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(EveryFeature);
    const auto session = OpenEngine(database.IniPath(), QStringLiteral("Admin"), {}, QStringLiteral("cp936"));
    const auto branched = session->GetItem(QStringLiteral("$/花城CRM/common.h"), false);
    // Version 4 holds the same lines as version 2 in another order, so a wrong step in rebuilding
    // an old version shows in the bytes even where the length is right.
    const std::map<int, QByteArray> contents{
        {1, "#pragma once\r\nint Total();\r\n"},
        {2, "#pragma once\r\nint Total();\r\nint Count();\r\n"},
        {4, "#pragma once\r\nint Count();\r\nint Total();\r\n"},
        {6, "#pragma once\r\nint Count();\r\nint Total();\r\nint Crm();\r\n"},
    };
    QTemporaryDir folder;
    for (const auto& [version, bytes] : contents) {
        SCOPED_TRACE(version);
        const QString path = folder.filePath(QStringLiteral("v%1.h").arg(version));
        // Each version goes to a file of its own, v1.h, v2.h and so on, so an earlier fetch cannot
        // pass for a later one.
        branched->GetItemAtVersion(version)->FetchFile(path);
        EXPECT_EQ(ReadFile(path), bytes);
    }
    const auto binary = session->GetItem(QStringLiteral("$/花城CRM/加密解密工具.exe"), false);
    // The length is given because the literal holds a zero byte; without it the array would end
    // after "MZ".
    EXPECT_EQ(binary->ReadContent(), QByteArray("MZ\0\1\2", 5));
    // Version numbers run from 1 to 6 here, so 7 and 0 lie just outside both ends. Asking for the
    // version already fails, before any content is read.
    ExpectFailure([&] { branched->GetItemAtVersion(7); }, ErrorCode::NotFound);
    ExpectFailure([&] { branched->GetItemAtVersion(0); }, ErrorCode::NotFound);
}

TEST(WrittenDatabaseTest, LocalPathFollowsTheWorkingFoldersOfTheUser)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(EveryFeature);
    const auto ann =
        OpenEngine(database.IniPath(), QStringLiteral("Ann"), QStringLiteral("quill"), QStringLiteral("cp936"));
    // Ann's working folder is set for the project, and the file's path is that folder, a backslash
    // and the file name.
    EXPECT_EQ(ann->GetItem(QStringLiteral("$/Shared Library/common.h"), false)->LocalPath(),
              QStringLiteral("C:\\Work\\Shared\\common.h"));
    EXPECT_EQ(ann->GetItem(QStringLiteral("$/Shared Library"), false)->LocalPath(), QStringLiteral("C:\\Work\\Shared"));
    const auto admin = OpenEngine(database.IniPath(), QStringLiteral("Admin"), {}, QStringLiteral("cp936"));
    // Working folders belong to a user: Admin gets an empty path here for the same file, not
    // Ann's.
    EXPECT_EQ(admin->GetItem(QStringLiteral("$/Shared Library/common.h"), false)->LocalPath(), QString());
}

TEST(WrittenDatabaseTest, AFullReadReadsEverythingAndWritesNothing)
{
    const WrittenDatabase database = WrittenDatabase::Generated({6, 60, 200, 4, 3});
    // The bytes are kept before the session opens, so a change made by the log-in would show as
    // well.
    std::map<std::string, QByteArray> before;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(database.Root().toStdString())) {
        if (entry.is_regular_file())
            before[entry.path().string()] = ReadFile(QString::fromStdString(entry.path().string()));
    }
    const auto session = OpenEngine(database.IniPath(), QStringLiteral("Admin"));
    const FullReadResult read = ReadEverything(*session, true);
    EXPECT_TRUE(read.Errors.isEmpty()) << read.Errors.join(QLatin1Char('\n')).toStdString();
    // An empty error list would also fit a walk that found nothing, so the number of contents read
    // is checked too.
    EXPECT_GE(read.Contents, 200);
    for (const auto& [path, bytes] : before)
        EXPECT_EQ(ReadFile(QString::fromStdString(path)), bytes) << path;
}

// Damage as copies from Windows machines and broken disks leave it; each is seen, none crashes.
TEST(WrittenDatabaseTest, DamagedFilesFailWithTheirCodeAndLeaveTheOthers)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(SampleHistory);
    // Opens a new session at each call, so the checks read the files as they are now and not what
    // an earlier session may hold.
    const auto open = [&] { return OpenEngine(database.IniPath(), QStringLiteral("Ann")); };
    // The physical names are looked up while everything is whole, because the items may no longer
    // open once their files are damaged.
    const QString main = open()->GetItem(QStringLiteral("$/Stockroom/src/main.cpp"), false)->PhysicalName();
    const QString stock = open()->GetItem(QStringLiteral("$/Stockroom/src/stock.cpp"), false)->PhysicalName();

    // Line ends lost in a text-mode copy are restored; the content then matches its CRC.
    const QString mainData = database.PhysicalFile(main, QStringLiteral(".a"));
    // The .a file holds the latest content as it stands, so these raw bytes also serve as the
    // expected result of ReadContent.
    const QByteArray crlf = ReadFile(mainData);
    ASSERT_TRUE(WriteFile(mainData, QByteArray(crlf).replace("\r\n", "\n")));
    EXPECT_EQ(open()->GetItem(QStringLiteral("$/Stockroom/src/main.cpp"), false)->ReadContent(), crlf);

    // Other changed content fails its CRC, and only that file's content.
    ASSERT_TRUE(WriteFile(mainData, QByteArray(crlf).replace("Stock", "Stick")));
    // "Stick" is as long as "Stock", so the size gives nothing away and the checksum has to. The
    // three checks share one session, which shows that a failed read leaves it usable.
    const auto session = open();
    ExpectFailure([&] { session->GetItem(QStringLiteral("$/Stockroom/src/main.cpp"), false)->ReadContent(); },
                  ErrorCode::ContentMismatch);
    EXPECT_FALSE(session->GetItem(QStringLiteral("$/Stockroom/src/main.cpp"), false)->GetVersions().empty());
    EXPECT_FALSE(session->GetItem(QStringLiteral("$/Stockroom/src/stock.cpp"), false)->ReadContent().isEmpty());

    // A log entry whose CRC no longer fits, and an item file cut short.
    const QString stockItem = database.PhysicalFile(stock);
    QByteArray item = ReadFile(stockItem);
    const qsizetype entry = FindLogEntry(item, 2);
    ASSERT_GT(entry, 0);
    // The xor with 0x55 changes the byte whatever its value. Offset 20 lies 12 bytes into the
    // payload, behind the 8-byte record header, and the stored CRC is left alone so that it no
    // longer fits.
    item[entry + 20] = static_cast<char>(item[entry + 20] ^ 0x55);
    ASSERT_TRUE(WriteFile(stockItem, item));
    ExpectFailure([&] { open()->GetItem(QStringLiteral("$/Stockroom/src/stock.cpp"), false)->GetVersions(); },
                  ErrorCode::Corrupt);
    // Keeps the first 64 bytes of the file, so the history is cut off rather than changed.
    ASSERT_TRUE(WriteFile(stockItem, item.left(0x40)));
    ExpectFailure([&] { open()->GetItem(QStringLiteral("$/Stockroom/src/stock.cpp"), false)->GetVersions(); },
                  ErrorCode::Corrupt);
    // Both the changed main.cpp and the shortened stock.cpp are still in place here, and the full
    // read must report errors instead of throwing at the first.
    const FullReadResult read = ReadEverything(*open(), true);
    EXPECT_FALSE(read.Errors.isEmpty());
    EXPECT_GT(read.Items, 10) << "the walk goes on past the damaged item";
}

TEST(WrittenDatabaseTest, TruncatedAndFlippedFilesOnlyEverFailCleanly)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(EveryFeature);
    const auto session = OpenEngine(database.IniPath(), QStringLiteral("Admin"), {}, QStringLiteral("cp936"));
    // Covers the different kinds of file: the root's item file, a project's child list, the item
    // files of a branched file and its source, the names and the users.
    const QStringList targets{
        database.PhysicalFile(QStringLiteral("AAAAAAAA")),
        database.PhysicalFile(session->GetItem(QStringLiteral("$/花城CRM"), false)->PhysicalName(),
                              QStringLiteral(".a")),
        database.PhysicalFile(session->GetItem(QStringLiteral("$/花城CRM/common.h"), false)->PhysicalName()),
        database.PhysicalFile(session->GetItem(QStringLiteral("$/Shared Library/common.h"), false)->PhysicalName()),
        database.Root() + QStringLiteral("/data/names.dat"),
        database.Root() + QStringLiteral("/data/um.dat"),
    };
    int reads = 0;
    for (const QString& target : targets) {
        const QByteArray original = ReadFile(target);
        ASSERT_FALSE(original.isEmpty()) << target.toStdString();
        std::vector<QByteArray> damaged;
        // Cuts the file to nothing, to 9 bytes, to 60, to half and to one byte short of whole, so
        // reads end in different places.
        for (const qsizetype size :
             {qsizetype{0}, qsizetype{9}, qsizetype{0x3C}, original.size() / 2, original.size() - 1})
            damaged.push_back(original.left(size));
        // Spreads the flips evenly: a 705-byte file gives a step of 100 and eight flips, at 0, 100
        // and so on to 700. The lower bound of 1 keeps the loop moving for files under 7 bytes.
        for (qsizetype at = 0; at < original.size(); at += std::max<qsizetype>(1, original.size() / 7)) {
            QByteArray flipped = original;
            // Inverts all eight bits, so the byte differs from the original whatever it was.
            flipped[at] = static_cast<char>(~flipped[at]);
            damaged.push_back(flipped);
        }
        for (const QByteArray& bytes : damaged) {
            ASSERT_TRUE(WriteFile(target, bytes));
            // Opening and reading are both inside the try, since damage to names.dat or um.dat may
            // already stop the log-in.
            try {
                ReadEverything(*OpenEngine(database.IniPath(), QStringLiteral("Admin"), {}, QStringLiteral("cp936")),
                               true);
            } catch (const sourcesafe::SourceSafeError&) {
                // Refusing to open a damaged database is a clean failure.
            } catch (const std::exception& error) {
                ADD_FAILURE() << target.toStdString() << ": not a SourceSafeError: " << error.what();
            }
            ++reads;
        }
        // Puts the file back before the next target, so that one file at a time is damaged.
        ASSERT_TRUE(WriteFile(target, original));
    }
    // Shows that the loops did run: five cuts and at least seven flips for a file of 7 bytes or
    // more make 72 reads for six such files.
    EXPECT_GT(reads, 40);
}

// Faults planted behind the record checks, as in real databases: an action code no SourceSafe
// writes, a file that keeps only its latest version, a project that lists the root as its child.
TEST(WrittenDatabaseTest, PlantedFaultsAreReadAsInRealDatabases)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(SampleHistory);
    // This session looks up the physical names before any fault is planted; the faults are then
    // read through later ones.
    const auto original = OpenEngine(database.IniPath(), QStringLiteral("Ann"));
    const QString docs = original->GetItem(QStringLiteral("$/Stockroom/docs"), false)->PhysicalName();
    const QString stock = original->GetItem(QStringLiteral("$/Stockroom/src/stock.cpp"), false)->PhysicalName();
    const QString src = original->GetItem(QStringLiteral("$/Stockroom/src"), false)->PhysicalName();
    const QString stockroom = original->GetItem(QStringLiteral("$/Stockroom"), false)->PhysicalName();

    QByteArray project = ReadFile(database.PhysicalFile(docs));
    const qsizetype added = FindLogEntry(project, 2);
    ASSERT_GT(added, 0);
    WriteU16(project, added + 8 + 4, 99); // EL +04: the action code
    // The CRC is made to fit the changed record. Otherwise the read would stop at the checksum and
    // not reach the unknown action code.
    FixCrc(project, added);
    ASSERT_TRUE(WriteFile(database.PhysicalFile(docs), project));

    QByteArray file = ReadFile(database.PhysicalFile(stock));
    constexpr qsizetype flags = ItemFileRecords + 8 + 0x50; // DH payload +50: the file flags
    // Sets one bit and keeps the other flags as they were.
    WriteU16(file, flags, static_cast<std::uint16_t>(ReadU16(file, flags) | 0x04));
    FixCrc(file, ItemFileRecords);
    ASSERT_TRUE(WriteFile(database.PhysicalFile(stock), file));

    QByteArray list = ReadFile(database.PhysicalFile(stockroom, QStringLiteral(".a")));
    // A child list names its items by physical name, so the entry of src is found by searching for
    // those characters.
    const qsizetype child = list.indexOf(src.toLatin1());
    ASSERT_GT(child, 0);
    // Eight characters replace eight, so the records behind them keep their offsets.
    list.replace(child, 8, "AAAAAAAA");
    // The search does not tell which record holds the name, so the CRC of each one is computed
    // again; for an unchanged record that gives the same value.
    for (const qsizetype record : RecordOffsets(list, 0))
        FixCrc(list, record);
    // The changed list is not written yet: it takes src out of Stockroom, and stock.cpp must still
    // be found below src in the checks before that.
    const QString stockroomList = database.PhysicalFile(stockroom, QStringLiteral(".a"));

    const auto session = OpenEngine(database.IniPath(), QStringLiteral("Ann"));
    const auto versions = session->GetItem(QStringLiteral("$/Stockroom/docs"), false)->GetVersions();
    ASSERT_GE(versions.size(), 3U);
    // With the newest first, the second entry from the end is version 2, the one given code 99.
    // The size check above keeps the index in range.
    const sourcesafe::SourceSafeVersion& unknown = versions[versions.size() - 2];
    EXPECT_EQ(unknown.VersionNumber, 2);
    // The number itself must appear in the action, so an unknown code is shown to the user and
    // does not end the history.
    EXPECT_TRUE(unknown.Action.contains(QStringLiteral("99"))) << unknown.Action.toStdString();

    const auto latestOnly = session->GetItem(QStringLiteral("$/Stockroom/src/stock.cpp"), false);
    EXPECT_FALSE(latestOnly->GetItemAtVersion(3)->ReadContent().isEmpty());
    // The version exists in the history but its content was not kept, hence NotAvailable and not
    // NotFound.
    ExpectFailure([&] { latestOnly->GetItemAtVersion(1)->ReadContent(); }, ErrorCode::NotAvailable);

    ASSERT_TRUE(WriteFile(stockroomList, list));
    const auto looped = OpenEngine(database.IniPath(), QStringLiteral("Ann"));
    // Contents are left out, as the walk over the projects is what matters here. It has to come to
    // an end although a child names the root.
    const FullReadResult all = ReadEverything(*looped, false);
    // The planted child is reported as an error of the list and not followed, so it does not count
    // as a cycle.
    EXPECT_TRUE(all.Cycles.isEmpty()) << all.Cycles.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(all.Errors.isEmpty());
}

// Lists the paths parent first, then each subtree in order. The node is expanded before its
// children are counted, so children that are filled in on expansion are walked too.
void ExpandAll(QTreeWidgetItem& node, QStringList& lines)
{
    node.setExpanded(true);
    lines.append(sourcesafe::ProjectTree::GetNodePath(&node));
    for (int i = 0; i < node.childCount(); ++i)
        ExpandAll(*node.child(i), lines);
}

TEST(WrittenDatabaseTest, TheProjectTreeHoldsTheLiveProjectsAndNothingElse)
{
    const WrittenDatabase database = WrittenDatabase::FromHistory(SampleHistory);
    // The tree is given the function that makes sessions, not a session, so it can make one itself
    // when it connects.
    sourcesafe::ProjectTree tree(&sourcesafe::CreateEngineSession);
    ASSERT_TRUE(tree.ConnectDatabase(database.IniPath(), QStringLiteral("Bob"), QStringLiteral("bob")));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QStringList lines;
    ExpandAll(*tree.topLevelItem(0), lines);
    // Files do not appear, nor do deleted items; the order is depth first, so docs and src stand
    // between Stockroom and Tools.
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("$/"),
                           QStringLiteral("$/Stockroom"),
                           QStringLiteral("$/Stockroom/docs"),
                           QStringLiteral("$/Stockroom/src"),
                           QStringLiteral("$/Tools")}));
    // A refused log-in is reported by the return value here, while the session's own OpenDatabase
    // throws.
    EXPECT_FALSE(tree.ConnectDatabase(database.IniPath(), QStringLiteral("Bob"), QStringLiteral("wrong")));
    EXPECT_EQ(tree.topLevelItemCount(), 1) << "a refused log-in keeps the tree";
}

} // namespace
} // namespace qm::test
