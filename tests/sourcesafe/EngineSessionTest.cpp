// SPDX-License-Identifier: MIT
// The SourceSafe API over the engine on the fixture databases: opening, lookups by path, child
// collections, shared files, version collections with the labels of the projects above, items at
// a version, and the content of every version against the other reader's hashes. The tests of
// tiny also run on a database written with tiny's tree, which is there where ../shared is absent.
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/SourceSafeItems.h"
#include "tests/sourcesafe/FullRead.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixturePeer.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/SourceSafeFailure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace qm::test {
namespace {

using engine::ErrorCode;
using sourcesafe::SourceSafeItem;
using sourcesafe::SourceSafeSession;
using sourcesafe::SourceSafeVersion;

QString Ini(const std::string& database)
{
    return QString::fromStdString(FixtureIni(database).string());
}

// A file's versions, one line each: number | user | date | action | label | comment.
QString VersionsText(const SourceSafeItem& item)
{
    QString text;
    for (const SourceSafeVersion& v : item.GetVersions())
        text += QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6\n")
                    .arg(v.VersionNumber)
                    .arg(v.User,
                         v.Date.ToDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         v.Action,
                         v.Label,
                         v.Comment);
    return text;
}

QString Sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

class EngineSessionOnTinyTest : public TinyDatabaseTest
{
};

INSTANTIATE_TEST_SUITE_P(Databases, EngineSessionOnTinyTest, testing::Values("tiny", "written"));

// What refuses an open is the engine's to tell (its own tests hold the table); the session
// passes the code on, stays closed, and refuses every lookup until an open succeeds.
TEST(EngineSessionTest, RefusesAnOpenWithItsCodeAndStaysClosed)
{
    QM_REQUIRE_FIXTURE("tiny");
    QM_REQUIRE_FIXTURE("small");
    struct Row
    {
        const char* Name;
        const char* Database;
        const char* User;
        const char* Password;
        bool RemoveIni;
        ErrorCode Expected;
        const char* CodePage = "";
    };
    const Row rows[] = {
        {"wrong password", "small", "Admin", "Sekrit", false, ErrorCode::WrongPassword},
        {"missing srcsafe.ini", "tiny", "Admin", "", true, ErrorCode::BadIni},
        {"code page iconv does not know", "tiny", "Admin", "", false, ErrorCode::BadEncoding, "cp99999"},
    };
    std::unique_ptr<SourceSafeSession> never = sourcesafe::CreateEngineSession();
    EXPECT_FALSE(never->IsOpen());
    ExpectFailure([&] { never->GetItem(QStringLiteral("$/"), false); }, ErrorCode::NotOpen, "");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        FixtureCopy copy(row.Database);
        ASSERT_TRUE(copy.IsValid());
        if (row.RemoveIni) {
            ASSERT_TRUE(copy.Remove(QStringLiteral("srcsafe.ini")));
        }
        std::unique_ptr<SourceSafeSession> session = sourcesafe::CreateEngineSession();
        if (*row.CodePage)
            session->SetCodePage(QLatin1String(row.CodePage));
        ExpectFailure(
            [&] { session->OpenDatabase(copy.IniPath(), QLatin1String(row.User), QLatin1String(row.Password)); },
            row.Expected);
        EXPECT_FALSE(session->IsOpen());
        ExpectFailure([&] { session->GetItem(QStringLiteral("$/"), false); }, ErrorCode::NotOpen);
    }
}

// The engine matches user names without case; the session lists the users as stored.
TEST_P(EngineSessionOnTinyTest, ListsTheUsersAsStoredWhateverTheCaseLoggedInWith)
{
    std::unique_ptr<SourceSafeSession> tiny;
    QM_EXPECT_NO_ERROR(tiny = OpenEngine(DatabaseIni(), QStringLiteral("JOHNS")));
    EXPECT_TRUE(tiny->IsOpen());
    EXPECT_EQ(
        tiny->UserNames(),
        QStringList(
            {QStringLiteral("Admin"), QStringLiteral("Guest"), QStringLiteral("johns"), QStringLiteral("Johnson")}));
}

TEST(EngineSessionTest, GetItemFindsPathsWhateverTheirCaseAndTrailingSlash)
{
    QM_REQUIRE_FIXTURE("small");
    const std::unique_ptr<SourceSafeSession> session = OpenEngine(Ini("small"), QStringLiteral("Guest"));
    struct Row
    {
        const char* Path;
        const char* ItemPath;
        const char* Name;
        int ItemType;
        const char* Physical;
    };
    const Row rows[] = {
        {"$/", "$/", "$", 0, "AAAAAAAA"},
        {"$//", "$/", "$", 0, "AAAAAAAA"},
        {"$/Eagent.root", "$/Eagent.root", "Eagent.root", 0, "BAAAAAAA"},
        {"$/Eagent.root/", "$/Eagent.root", "Eagent.root", 0, "BAAAAAAA"},
        {"$/imgproc.root/imgproc/res/", "$/imgproc.root/imgproc/res", "res", 0, "JBAAAAAA"},
        {"$/Eagent.root/Eagent/Agent.cpp", "$/Eagent.root/Eagent/Agent.cpp", "Agent.cpp", 1, "DAAAAAAA"},
        {"$/imgproc.root/imgproc/res/imgproc.ico",
         "$/imgproc.root/imgproc/res/imgproc.ico",
         "imgproc.ico",
         1,
         "KBAAAAAA"},
        {"$/EAGENT.root/eagent/agent.CPP", "$/Eagent.root/Eagent/Agent.cpp", "Agent.cpp", 1, "DAAAAAAA"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Path);
        std::unique_ptr<SourceSafeItem> item;
        QM_EXPECT_NO_ERROR(item = session->GetItem(QLatin1String(row.Path), false));
        EXPECT_EQ(item->ItemPath(), QLatin1String(row.ItemPath));
        EXPECT_EQ(item->Name(), QLatin1String(row.Name));
        EXPECT_EQ(item->ItemType(), row.ItemType);
        EXPECT_EQ(item->PhysicalName(), QLatin1String(row.Physical));
        EXPECT_FALSE(item->IsDeleted());
    }
    for (const char* missing : {"$/Nowhere",
                                "$/Eagent.root/Eagent/Agent.cpp/x",
                                "$/imgproc.root/imgproc/res/none.ico",
                                "$/Eagent.root//Eagent",
                                "Eagent.root",
                                ""}) {
        SCOPED_TRACE(missing);
        ExpectFailure([&] { session->GetItem(QLatin1String(missing), false); }, ErrorCode::NotFound);
    }
}

TEST(EngineSessionTest, FindsADeletedItemOnlyWithTheDeletedFlag)
{
    QM_REQUIRE_FIXTURE("medium");
    const std::unique_ptr<SourceSafeSession> session = OpenEngine(Ini("medium"), QStringLiteral("Admin"));
    const QString deleted = QStringLiteral("$/Invetory Shaili/64bitApp/~sak082e066b01d1672d.vbproj");
    ExpectFailure([&] { session->GetItem(deleted, false); }, ErrorCode::NotFound);
    std::unique_ptr<SourceSafeItem> item;
    QM_EXPECT_NO_ERROR(item = session->GetItem(deleted, true));
    EXPECT_TRUE(item->IsDeleted());
    EXPECT_EQ(item->ItemPath(), deleted);
    EXPECT_FALSE(item->GetVersions().empty());

    const std::unique_ptr<SourceSafeItem> live =
        session->GetItem(QStringLiteral("$/Invetory Shaili/64bitApp/64bitApp.vbproj"), false);
    EXPECT_FALSE(live->IsDeleted());
}

// Children come in the database's order: the project's list, sorted by lower-cased short name.
// The probe files Visual Studio leaves (~sak...) have an empty short name and come first; the
// peer sorts by long name, so it is the order to expect only where the two agree.
TEST(EngineSessionTest, ChildrenCountAndOrder)
{
    QM_REQUIRE_FIXTURE("small");
    QM_REQUIRE_FIXTURE("medium");
    struct Row
    {
        const char* Database;
        const char* User;
        const char* Project;
        QStringList DatabaseOrder; // names with deleted ones, when the peer's order is not it
    };
    const Row rows[] = {
        {"small", "Guest", "$/", {}},
        {"small", "Guest", "$/imgproc.root/imgproc", {}},
        {"medium",
         "Admin",
         "$/Invetory Shaili/64bitApp",
         {QStringLiteral("~sak082e066b01d1672d.vbproj"),
          QStringLiteral("64bitApp.vbproj"),
          QStringLiteral("64bitApp.vbproj.vspscc")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Project);
        const QJsonObject peer = ReadFixturePeer(row.Database);
        const QString project = QLatin1String(row.Project);
        const QString prefix = project.endsWith(QLatin1Char('/')) ? project : project + QLatin1Char('/');
        QStringList all, live;
        for (const QJsonValue& value : peer.value(QStringLiteral("items")).toArray()) {
            const QString path = value.toObject().value(QStringLiteral("path")).toString();
            if (!path.startsWith(prefix) || path == prefix || path.mid(prefix.size()).contains(QLatin1Char('/')))
                continue;
            all << path.mid(prefix.size());
            if (!value.toObject().value(QStringLiteral("deleted")).toBool())
                live << path.mid(prefix.size());
        }
        if (!row.DatabaseOrder.isEmpty()) {
            QStringList expected = row.DatabaseOrder, found = all;
            expected.sort();
            found.sort();
            ASSERT_EQ(expected.join(QLatin1Char('|')).toStdString(), found.join(QLatin1Char('|')).toStdString());
            all = row.DatabaseOrder;
            live.clear();
            for (const QString& name : all) {
                if (!name.startsWith(QLatin1Char('~')))
                    live << name;
            }
        }
        const std::unique_ptr<SourceSafeSession> session = OpenEngine(Ini(row.Database), QLatin1String(row.User));
        const std::unique_ptr<SourceSafeItem> item = session->GetItem(project, false);
        for (const bool includeDeleted : {false, true}) {
            SCOPED_TRACE(includeDeleted ? "deleted included" : "live only");
            const auto children = item->GetChildren(includeDeleted);
            QStringList names;
            for (int n = 1; n <= children->Count(); ++n) {
                const SourceSafeItem& child = children->ChildAt(n);
                names << child.Name();
                EXPECT_EQ(child.ItemPath(), prefix + child.Name());
                EXPECT_EQ(child.IsDeleted(), !live.contains(child.Name())) << child.Name().toStdString();
            }
            EXPECT_EQ(names.join(QLatin1Char('|')).toStdString(),
                      (includeDeleted ? all : live).join(QLatin1Char('|')).toStdString());
            ExpectFailure([&] { children->ChildAt(0); }, ErrorCode::NotFound);
            ExpectFailure([&] { children->ChildAt(children->Count() + 1); }, ErrorCode::NotFound);
        }
    }
}

// tiny's project $/esign-java-authenticator marked deleted in the root's list (its JP entry's
// flag 0x01, CRC kept right): the project and everything below it count as deleted, found only
// with the deleted flag, and the root lists it only when deleted children are asked for.
TEST_P(EngineSessionOnTinyTest, EverythingBelowADeletedProjectIsDeleted)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    const QString list = copy.DataFile(QStringLiteral("AAAAAAAA"));
    QByteArray bytes = copy.Read(list);
    const std::vector<qsizetype> records = RecordOffsets(bytes, 0);
    ASSERT_EQ(records.size(), 1u);
    WriteU16(bytes, records[0] + 8 + 2, static_cast<std::uint16_t>(ReadU16(bytes, records[0] + 8 + 2) | 0x01));
    FixCrc(bytes, records[0]);
    ASSERT_TRUE(copy.Write(list, bytes));

    const auto session = OpenEngine(copy.IniPath(), QStringLiteral("Admin"));
    const auto root = session->GetItem(QStringLiteral("$/"), false);
    EXPECT_EQ(root->GetChildren(false)->Count(), 0);
    ASSERT_EQ(root->GetChildren(true)->Count(), 1);
    EXPECT_TRUE(root->GetChildren(true)->ChildAt(1).IsDeleted());
    for (const char* path : {"$/esign-java-authenticator", "$/esign-java-authenticator/Le.txt"}) {
        SCOPED_TRACE(path);
        ExpectFailure([&] { session->GetItem(QLatin1String(path), false); }, ErrorCode::NotFound);
        std::unique_ptr<SourceSafeItem> item;
        QM_EXPECT_NO_ERROR(item = session->GetItem(QLatin1String(path), true));
        EXPECT_TRUE(item->IsDeleted());
        EXPECT_FALSE(item->GetVersions().empty());
    }
    const auto project = session->GetItem(QStringLiteral("$/esign-java-authenticator"), true);
    const auto children = project->GetChildren(true);
    ASSERT_EQ(children->Count(), 2);
    for (int n = 1; n <= children->Count(); ++n)
        EXPECT_TRUE(children->ChildAt(n).IsDeleted()) << children->ChildAt(n).ItemPath().toStdString();
}

// Names are bytes in the code page of the machine that wrote them; the session's code page
// decodes them. tiny's Le.txt renamed, in its project's list, to GBK bytes for "加密.txt".
TEST_P(EngineSessionOnTinyTest, NamesAreDecodedWithTheSessionsCodePage)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    const QString list = copy.DataFile(QStringLiteral("BAAAAAAA"));
    QByteArray bytes = copy.Read(list);
    bool renamed = false;
    for (const qsizetype record : RecordOffsets(bytes, 0)) {
        // JP payload: +06 the short name (34 bytes), +2E the physical name.
        if (bytes.mid(record + 8 + 0x2E, 8) != "CAAAAAAA")
            continue;
        const QByteArray name("\xbc\xd3\xc3\xdc.txt");
        bytes.replace(record + 8 + 6, 34, name + QByteArray(34 - name.size(), '\0'));
        FixCrc(bytes, record);
        renamed = true;
    }
    ASSERT_TRUE(renamed);
    ASSERT_TRUE(copy.Write(list, bytes));

    struct Row
    {
        const char* CodePage;
        QString Name;
    };
    const Row rows[] = {
        {"cp936", QString::fromUtf8("\xe5\x8a\xa0\xe5\xaf\x86.txt")},          // 加密.txt
        {"cp1252", QString::fromUtf8("\xc2\xbc\xc3\x93\xc3\x83\xc3\x9c.txt")}, // ¼ÓÃÜ.txt
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.CodePage);
        const auto session =
            OpenEngine(copy.IniPath(), QStringLiteral("Admin"), QString(), QLatin1String(row.CodePage));
        const auto children = session->GetItem(QStringLiteral("$/esign-java-authenticator"), false)->GetChildren(false);
        QStringList names;
        for (int n = 1; n <= children->Count(); ++n)
            names << children->ChildAt(n).Name();
        EXPECT_TRUE(names.contains(row.Name)) << names.join(QLatin1Char('|')).toStdString();
        std::unique_ptr<SourceSafeItem> file;
        QM_EXPECT_NO_ERROR(file = session->GetItem(QStringLiteral("$/esign-java-authenticator/") + row.Name, false));
        EXPECT_EQ(file->PhysicalName(), QStringLiteral("CAAAAAAA"));
        EXPECT_EQ(file->GetVersions().size(), 2u);
    }
}

// A file shared into two projects is one physical file: the same history and content under both
// paths, each path keeping its own name and deleted state.
TEST(EngineSessionTest, SharedFileIsTheSameUnderEachProject)
{
    QM_REQUIRE_FIXTURE("medium");
    const QJsonObject peer = ReadFixturePeer("medium");
    std::map<QString, std::vector<QJsonObject>> byPhysical;
    for (const QJsonValue& value : peer.value(QStringLiteral("items")).toArray()) {
        if (value.toObject().value(QStringLiteral("type")).toString() == QStringLiteral("file"))
            byPhysical[value.toObject().value(QStringLiteral("physical")).toString()].push_back(value.toObject());
    }
    const std::unique_ptr<SourceSafeSession> session = OpenEngine(Ini("medium"), QStringLiteral("Admin"));
    int shared = 0;
    for (const auto& [physical, places] : byPhysical) {
        if (places.size() < 2)
            continue;
        ++shared;
        SCOPED_TRACE(physical.toStdString());
        std::vector<std::unique_ptr<SourceSafeItem>> items;
        for (const QJsonObject& place : places) {
            const QString path = place.value(QStringLiteral("path")).toString();
            QM_EXPECT_NO_ERROR(
                items.push_back(session->GetItem(path, place.value(QStringLiteral("deleted")).toBool())));
            EXPECT_EQ(items.back()->ItemPath(), path);
            EXPECT_EQ(items.back()->PhysicalName(), physical);
            EXPECT_EQ(items.back()->IsDeleted(), place.value(QStringLiteral("deleted")).toBool());
        }
        const std::vector<SourceSafeVersion> first = items.front()->GetVersions();
        for (const auto& other : items) {
            const std::vector<SourceSafeVersion> versions = other->GetVersions();
            ASSERT_EQ(versions.size(), first.size());
            for (std::size_t i = 0; i < versions.size(); ++i) {
                EXPECT_EQ(versions[i].VersionNumber, first[i].VersionNumber);
                EXPECT_EQ(versions[i].Comment, first[i].Comment);
                EXPECT_EQ(versions[i].Date, first[i].Date);
            }
            EXPECT_EQ(other->ReadContent(), items.front()->ReadContent());
        }
    }
    EXPECT_EQ(shared, 13);
}

// small's project $/Eagent.root/Eagent was labeled "20160520" two minutes after its files were
// created; each file's collection shows that label, newest first, as a version of the file.
TEST(EngineSessionTest, FileVersionsHoldTheLabelsOfTheProjectsAbove)
{
    QM_REQUIRE_FIXTURE("small");
    const std::unique_ptr<SourceSafeSession> session = OpenEngine(Ini("small"), QStringLiteral("Guest"));
    const OleDate labelDate = OleDate::FromDateAndTime(QDate(2017, 7, 11), QTime(23, 22, 16));

    const std::vector<SourceSafeVersion> agent =
        session->GetItem(QStringLiteral("$/Eagent.root/Eagent/Agent.cpp"), false)->GetVersions();
    ASSERT_EQ(agent.size(), 2u);
    EXPECT_EQ(agent[0].Action, QStringLiteral("Labeled '20160520'"));
    EXPECT_EQ(agent[0].Label, QStringLiteral("20160520"));
    EXPECT_EQ(agent[0].VersionNumber, 1);
    EXPECT_EQ(agent[0].User, QStringLiteral("Alex"));
    EXPECT_EQ(agent[0].Date, labelDate);
    EXPECT_EQ(agent[0].LabelComment, QString());
    EXPECT_EQ(agent[1].Action, QStringLiteral("Created Agent.cpp"));
    EXPECT_EQ(agent[1].Label, QString());
    EXPECT_EQ(agent[1].Date, OleDate::FromDateAndTime(QDate(2017, 7, 11), QTime(23, 20, 12)));

    // The labeled project's own collection has the label as its own version 18.
    const std::vector<SourceSafeVersion> project =
        session->GetItem(QStringLiteral("$/Eagent.root/Eagent"), false)->GetVersions();
    ASSERT_FALSE(project.empty());
    EXPECT_EQ(project[0].VersionNumber, 18);
    EXPECT_EQ(project[0].Label, QStringLiteral("20160520"));
    EXPECT_EQ(project[0].Date, labelDate);

    // Nothing above or beside the labeled project shows it.
    for (const char* path : {"$/Eagent.root", "$/", "$/imgproc.root/imgproc/imgprocDlg.cpp"}) {
        SCOPED_TRACE(path);
        for (const SourceSafeVersion& version : session->GetItem(QLatin1String(path), false)->GetVersions())
            EXPECT_EQ(version.Label, QString()) << version.Action.toStdString();
    }

    const std::vector<SourceSafeVersion> dialog =
        session->GetItem(QStringLiteral("$/imgproc.root/imgproc/imgprocDlg.cpp"), false)->GetVersions();
    ASSERT_EQ(dialog.size(), 2u);
    EXPECT_EQ(dialog[0].Action, QStringLiteral("Checked in $/imgproc.root/imgproc"));
    EXPECT_EQ(dialog[0].VersionNumber, 2);
    EXPECT_EQ(dialog[1].Action, QStringLiteral("Created imgprocDlg.cpp"));
}

// Every version of every file, fetched into a file that already holds something else, has the
// bytes whose hash the other reader gives (its content as stored, CRLF restored).
TEST(EngineSessionTest, FetchFileWritesEachVersionsBytes)
{
    for (const auto& [database, user] :
         {std::pair{"tiny", "Admin"}, std::pair{"small", "Guest"}, std::pair{"medium", "Admin"}}) {
        SCOPED_TRACE(database);
        if (FixtureIni(database).empty())
            GTEST_SKIP() << "fixture database '" << database << "' not found under " << FixturesDir().string();
        const QJsonObject peer = ReadFixturePeer(database);
        const std::unique_ptr<SourceSafeSession> session = OpenEngine(Ini(database), QLatin1String(user));
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("fetched"));
        int checked = 0;
        for (const QJsonValue& value : peer.value(QStringLiteral("items")).toArray()) {
            const QJsonObject item = value.toObject();
            if (item.value(QStringLiteral("type")).toString() != QStringLiteral("file"))
                continue;
            const QString path = item.value(QStringLiteral("path")).toString();
            std::unique_ptr<SourceSafeItem> file;
            QM_EXPECT_NO_ERROR(file = session->GetItem(path, item.value(QStringLiteral("deleted")).toBool()));
            for (const QJsonValue& version : item.value(QStringLiteral("versions")).toArray()) {
                const int number = version.toObject().value(QStringLiteral("version")).toInt();
                SCOPED_TRACE(QStringLiteral("%1 v%2").arg(path).arg(number).toStdString());
                QFile junk(target);
                ASSERT_TRUE(junk.open(QIODevice::WriteOnly) && junk.write(QByteArray(5000, 'x')) == 5000);
                junk.close();
                std::unique_ptr<SourceSafeItem> atVersion;
                QM_EXPECT_NO_ERROR(atVersion = file->GetItemAtVersion(number));
                QM_EXPECT_NO_ERROR(atVersion->FetchFile(target));
                QFile fetched(target);
                ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
                const QByteArray bytes = fetched.readAll();
                EXPECT_EQ(Sha256(bytes), version.toObject().value(QStringLiteral("sha256")).toString());
                EXPECT_EQ(atVersion->ReadContent(), bytes);
                ++checked;
            }
        }
        EXPECT_EQ(checked,
                  peer.value(QStringLiteral("summary")).toObject().value(QStringLiteral("file versions")).toInt());
    }
}

// The item at a version has the history up to that version and reads and fetches that version's
// content; a project has no content, a file no children.
TEST_P(EngineSessionOnTinyTest, AnItemAtAVersionHasItsHistoryAndContent)
{
    const std::unique_ptr<SourceSafeSession> session = OpenEngine(DatabaseIni(), QStringLiteral("Admin"));
    const std::unique_ptr<SourceSafeItem> file =
        session->GetItem(QStringLiteral("$/esign-java-authenticator/clingBling.txt"), false);
    EXPECT_EQ(
        VersionsText(*file),
        "3 | Johnson | 2023-05-09 19:46:16 | Checked in $/esign-java-authenticator |  | I want to make changes\n"
        "2 | johns | 2023-05-05 11:35:50 | Checked in $/esign-java-authenticator |  | I am going to make changes to "
        "ClingBling\n"
        "1 | johns | 2023-05-05 11:35:17 | Created clingBling.txt |  | Adding ClingBling\n");
    const std::unique_ptr<SourceSafeItem> second = file->GetItemAtVersion(2);
    EXPECT_EQ(second->GetVersions().size(), 2U);
    EXPECT_EQ(second->ReadContent(), "SingleMingel");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString nowhere = folder.filePath(QStringLiteral("no/such/folder/x"));
    ExpectFailure([&] { second->FetchFile(nowhere); }, ErrorCode::Io, nowhere.toStdString());

    const std::unique_ptr<SourceSafeItem> project =
        session->GetItem(QStringLiteral("$/esign-java-authenticator"), false);
    ExpectFailure([&] { project->ReadContent(); }, ErrorCode::NotFound, "BAAAAAAA");
    EXPECT_EQ(file->GetChildren(true)->Count(), 0);
}

TEST_P(EngineSessionOnTinyTest, GetItemAtVersionRefusesVersionsThatDoNotExist)
{
    const std::unique_ptr<SourceSafeSession> session = OpenEngine(DatabaseIni(), QStringLiteral("Admin"));
    const std::unique_ptr<SourceSafeItem> file =
        session->GetItem(QStringLiteral("$/esign-java-authenticator/clingBling.txt"), false);
    for (const int number : {0, -1, 4, 65536}) {
        SCOPED_TRACE(number);
        ExpectFailure([&] { file->GetItemAtVersion(number)->ReadContent(); }, ErrorCode::NotFound);
    }
    EXPECT_EQ(file->GetItemAtVersion(2)->ReadContent(), QByteArray("SingleMingel"));
    EXPECT_EQ(file->GetItemAtVersion(1)->ReadContent(), QByteArray());
}

// A version the file listed is taken without a second read of its log: once its item file has
// gone, the versions it listed are still taken (their content then fails to read), while one it
// did not list is looked for in the log, which is missing now.
TEST_P(EngineSessionOnTinyTest, AListedVersionIsTakenWithoutReadingTheLogAgain)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    ASSERT_TRUE(copied->IsValid());
    const std::unique_ptr<SourceSafeSession> session = OpenEngine(copied->IniPath(), QStringLiteral("Admin"));
    const std::unique_ptr<SourceSafeItem> file =
        session->GetItem(QStringLiteral("$/esign-java-authenticator/clingBling.txt"), false);
    ASSERT_EQ(file->GetVersions().size(), 3U);
    ASSERT_TRUE(QFile::remove(copied->PhysicalFile(file->PhysicalName())));
    for (const int number : {1, 2, 3}) {
        SCOPED_TRACE(number);
        std::unique_ptr<SourceSafeItem> atVersion;
        QM_EXPECT_NO_ERROR(atVersion = file->GetItemAtVersion(number));
        ExpectFailure([&] { atVersion->ReadContent(); }, ErrorCode::MissingData);
    }
    ExpectFailure([&] { file->GetItemAtVersion(4); }, ErrorCode::MissingData);
}

// Working folders come from the logged-in user's ss.ini: the nearest project section above the
// item with a Dir for this machine, else one without a machine, the rest of the path appended with
// the folder's own separator.
TEST(EngineSessionTest, LocalPathFollowsTheWorkingFoldersOfTheUser)
{
    QM_REQUIRE_FIXTURE("small");
    FixtureCopy copy("small");
    ASSERT_TRUE(copy.IsValid());
    {
        const auto session = OpenEngine(copy.IniPath(), QStringLiteral("Guest"));
        EXPECT_EQ(session->GetItem(QStringLiteral("$/Eagent.root/Eagent/Agent.cpp"), false)->LocalPath(), QString())
            << "no working folder is set in the fixture";
    }
    const QByteArray machine = QSysInfo::machineHostName().toUpper().toUtf8();
    const QString ini = QStringLiteral("users/guest/ss.ini");
    ASSERT_TRUE(copy.Write(ini,
                           copy.Read(ini) +
                               "[$/]\r\nDir = C:\\\r\n"
                               "[$/Eagent.root]\r\nDir = /home/ann/agent/\r\n"
                               "[$/imgproc.root]\r\nDir (NOT-THIS-MACHINE) = D:\\Elsewhere\r\n"
                               "Dir = C:\\Work\\img\\\r\n"
                               "[$/imgproc.root/imgproc/res]\r\nDir = F:\\General\r\nDir (" +
                               machine + ") = E:\\Mine\r\n"));
    const auto session = OpenEngine(copy.IniPath(), QStringLiteral("Guest"));
    struct Row
    {
        const char* Path;
        const char* LocalPath;
    };
    const Row rows[] = {
        {"$/Eagent.root/Eagent/Agent.cpp", "/home/ann/agent/Eagent/Agent.cpp"},
        {"$/Eagent.root/Eagent", "/home/ann/agent/Eagent"},
        {"$/imgproc.root/imgproc/imgproc.cpp", "C:\\Work\\img\\imgproc\\imgproc.cpp"},
        {"$/imgproc.root/imgproc/res/imgproc.ico", "E:\\Mine\\imgproc.ico"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Path);
        EXPECT_EQ(session->GetItem(QLatin1String(row.Path), false)->LocalPath(), QLatin1String(row.LocalPath));
    }
}

// Damage confined to one item: its lookups or reads fail with the code that says what is wrong,
// its project still lists it, and the items beside it read as before.
TEST_P(EngineSessionOnTinyTest, DamagedItemFailsWithItsCodeAndLeavesTheOthers)
{
    const QString project = QStringLiteral("$/esign-java-authenticator");
    const QString cling = project + QStringLiteral("/clingBling.txt");
    const QString le = project + QStringLiteral("/Le.txt");
    using Damage = std::function<bool(const FixtureCopy&)>;
    struct Row
    {
        const char* Name;
        Damage Change;
        ErrorCode Expected;
        bool VersionsKept; // the history still reads; only the content fails
    };
    const Row rows[] = {
        {"item file missing",
         [](const FixtureCopy& copy) { return copy.Remove(copy.PhysicalFile(QStringLiteral("CAAAAAAA"))); },
         ErrorCode::MissingData,
         false},
        {"data file missing",
         [](const FixtureCopy& copy) { return copy.Remove(copy.DataFile(QStringLiteral("CAAAAAAA"))); },
         ErrorCode::MissingData,
         true},
        {"data file changed, not only its line ends",
         [](const FixtureCopy& copy) {
             const QString path = copy.DataFile(QStringLiteral("CAAAAAAA"));
             QByteArray bytes = copy.Read(path);
             bytes[3] = static_cast<char>(bytes[3] ^ 0x20);
             return copy.Write(path, bytes);
         },
         ErrorCode::ContentMismatch,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
        const FixtureCopy& copy = *copied;
        ASSERT_TRUE(copy.IsValid());
        ASSERT_TRUE(row.Change(copy));
        const std::unique_ptr<SourceSafeSession> session = OpenEngine(copy.IniPath(), QStringLiteral("Admin"));
        EXPECT_EQ(ErrorOf([&] { session->GetItem(le, false)->GetVersions(); }),
                  row.VersionsKept ? std::nullopt : std::optional(row.Expected));
        ExpectFailure([&] { session->GetItem(le, false)->GetItemAtVersion(1)->ReadContent(); }, row.Expected);

        QM_EXPECT_NO_ERROR(EXPECT_EQ(session->GetItem(project, false)->GetChildren(true)->Count(), 2));
        QM_EXPECT_NO_ERROR(EXPECT_EQ(session->GetItem(cling, false)->GetVersions().size(), 3u));
        QM_EXPECT_NO_ERROR(
            EXPECT_EQ(session->GetItem(cling, false)->GetItemAtVersion(2)->ReadContent(), QByteArray("SingleMingel")));
    }
}

// What a report sees of a tree: every item looked up again by its path, as the report walk does,
// with its version numbers; one line per item.
void WalkByPath(const SourceSafeSession& session, const QString& path, QStringList& lines)
{
    const std::unique_ptr<SourceSafeItem> item = session.GetItem(path, false);
    QString line = path + QLatin1Char(':');
    for (const SourceSafeVersion& version : item->GetVersions())
        line += QLatin1Char(' ') + QString::number(version.VersionNumber);
    lines.append(line);
    const auto children = item->GetChildren(false);
    for (int n = 1; n <= children->Count(); ++n)
        WalkByPath(session, children->ChildAt(n).ItemPath(), lines);
}

// A session keeps what it has read of each project for its lookups, but a project or a file
// changed on disk after one walk is seen by the next: here a child renamed in its project's list
// and a file whose history was replaced.
TEST_P(EngineSessionOnTinyTest, ASessionSeesFilesChangedOnDiskBetweenTwoWalks)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    const auto session = OpenEngine(copy.IniPath(), QStringLiteral("Admin"));
    QStringList before;
    QM_EXPECT_NO_ERROR(WalkByPath(*session, QStringLiteral("$/"), before));
    EXPECT_EQ(before,
              QStringList({QStringLiteral("$/: 2 1"),
                           QStringLiteral("$/esign-java-authenticator: 3 2 1"),
                           QStringLiteral("$/esign-java-authenticator/clingBling.txt: 3 2 1"),
                           QStringLiteral("$/esign-java-authenticator/Le.txt: 2 1")}));

    // SourceSafe rewrites a project's item file with its list; a later time stamp stands for that,
    // since a copy made within the same clock tick could keep the old one.
    const auto replace = [&](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return copy.Write(path, bytes) && file.open(QIODevice::ReadWrite) &&
               file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    };
    const QString list = copy.PhysicalFile(QStringLiteral("BAAAAAAA"), QStringLiteral(".a"));
    QByteArray entries = copy.Read(list);
    const QByteArray oldName("Le.txt");
    const qsizetype name = entries.indexOf(oldName);
    ASSERT_GT(name, 0);
    entries.replace(name, oldName.size(), QByteArray("Lx.txt"));
    for (const qsizetype record : RecordOffsets(entries, 0))
        FixCrc(entries, record);
    ASSERT_TRUE(replace(list, entries));
    const QString project = copy.PhysicalFile(QStringLiteral("BAAAAAAA"));
    ASSERT_TRUE(replace(project, copy.Read(project)));
    ASSERT_TRUE(replace(copy.PhysicalFile(QStringLiteral("CAAAAAAA")),
                        copy.Read(copy.PhysicalFile(QStringLiteral("DAAAAAAA")))));
    ASSERT_TRUE(replace(copy.PhysicalFile(QStringLiteral("CAAAAAAA"), QStringLiteral(".a")),
                        copy.Read(copy.PhysicalFile(QStringLiteral("DAAAAAAA"), QStringLiteral(".a")))));

    QStringList after;
    QM_EXPECT_NO_ERROR(WalkByPath(*session, QStringLiteral("$/"), after));
    EXPECT_EQ(after,
              QStringList({QStringLiteral("$/: 2 1"),
                           QStringLiteral("$/esign-java-authenticator: 3 2 1"),
                           QStringLiteral("$/esign-java-authenticator/clingBling.txt: 3 2 1"),
                           QStringLiteral("$/esign-java-authenticator/Lx.txt: 3 2 1")}));
    ExpectFailure([&] { session->GetItem(QStringLiteral("$/esign-java-authenticator/Le.txt"), true); },
                  ErrorCode::NotFound);
}

} // namespace
} // namespace qm::test
