// SPDX-License-Identifier: MIT
// The engine on the real databases: trees, histories and contents compared, as indented text,
// with the sample histories the format notes give; log-in refusals; working folders; and that
// the session reads each file from disk once. The tests that change a copy of tiny also run on a
// written database with tiny's tree, names, versions and physical names.
#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/Database.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/SourceSafeFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace qm::test {
namespace {

using engine::Database;
using engine::ErrorCode;

// Opens databases through the engine's public Database and turns what it returns into text, so
// that a whole tree or history is compared in one expectation. Tests that only read open the
// fixture itself; those that do damage work on a copy, change its bytes through helpers that also
// mend the record CRCs, and then open it or ask an open session again. Failures are checked by
// code and, where it matters, by the file and offset they name. DiskReads of the session's file
// store shows whether an answer came from memory or from disk.
std::unique_ptr<Database> OpenFixture(const std::string& name, const std::string& user)
{
    return Database::Open(FixtureIni(name), user, "");
}

// Formats in UTC through gmtime_r, so the expected texts hold in whatever time zone the tests run.
// The result has 19 characters, which fits the buffer with its closing zero.
std::string StoredTime(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Line breaks and trailing blanks made visible, as the format notes write them.
std::string Visible(std::string text)
{
    // The search resumes at the start of the replacement, which is fine because "<CRLF>" holds no
    // line break itself; the loop therefore ends.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, "<CRLF>");
    // The mark is added behind the blank, which stays: "register " becomes "register <blank>". One
    // mark is written however many blanks there are.
    if (!text.empty() && text.back() == ' ')
        text += "<blank>";
    return text;
}

// Writes one line per version: number, user, time, action, label, comment and label comment,
// parted by bars. An empty field leaves two blanks between its bars. The versions come newest
// first, so a limit of 3 shows the three latest; the default is more than the histories compared
// whole here contain.
std::string HistoryText(const std::vector<engine::ItemVersion>& versions, std::size_t newest = 1000)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < versions.size() && i < newest; ++i) {
        const engine::ItemVersion& v = versions[i];
        out << v.VersionNumber << " | " << v.User << " | " << StoredTime(v.Time) << " | " << v.Action << " | "
            << v.Label << " | " << Visible(v.Comment) << " | " << Visible(v.LabelComment) << "\n";
    }
    return out.str();
}

// Prints a project's children in the order the engine gives them and goes down into each
// subproject right after its own line, two blanks deeper per level. The physical name is what the
// recursion hands on, as the engine finds children by it and not by the shown name.
void PrintTree(Database& database, const std::string& physical, int depth, std::ostringstream& out)
{
    for (const engine::ChildItem& child : *database.Children(physical)) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << child.Name << (child.IsProject ? "/" : "")
            << " " << child.Physical << (child.Deleted ? " deleted" : "") << (child.Shared ? " shared" : "") << "\n";
        if (child.IsProject)
            PrintTree(database, child.Physical, depth + 1, out);
    }
}

// Copies the bytes into a string, so the result stays usable after the engine drops or replaces
// what it has rebuilt, and compares directly with a literal.
std::string Content(Database& database, const std::string& physical, unsigned version)
{
    const engine::ContentBytes bytes = database.Content(physical, version);
    return std::string(bytes->begin(), bytes->end());
}

TEST(FixtureHistoryTest, TinyTreeHistoryAndEveryContent)
{
    QM_REQUIRE_FIXTURE("tiny");
    const std::unique_ptr<Database> database = OpenFixture("tiny", "Admin");
    std::ostringstream tree;
    // AAAAAAAA is the physical name of the root project; the root itself gets no line, just what
    // lies below it.
    PrintTree(*database, "AAAAAAAA", 0, tree);
    EXPECT_EQ(tree.str(),
              "esign-java-authenticator/ BAAAAAAA\n"
              "  clingBling.txt DAAAAAAA\n"
              "  Le.txt CAAAAAAA\n");

    EXPECT_EQ(
        HistoryText(*database->Versions("DAAAAAAA")),
        "3 | Johnson | 2023-05-09 19:46:16 | Checked in $/esign-java-authenticator |  | I want to make changes | \n"
        "2 | johns | 2023-05-05 11:35:50 | Checked in $/esign-java-authenticator |  | I am going to make changes "
        "to ClingBling | \n"
        "1 | johns | 2023-05-05 11:35:17 | Created clingBling.txt |  | Adding ClingBling | \n");
    EXPECT_EQ(HistoryText(*database->Versions("BAAAAAAA")),
              "3 | johns | 2023-05-05 11:35:19 | Added clingBling.txt |  |  | \n"
              "2 | johns | 2023-05-05 11:31:51 | Added Le.txt |  |  | \n"
              "1 | johns | 2023-05-05 11:26:47 | Created esign-java-authenticator |  |  | \n");

    // The data file lost its CRs; with them restored the CRC holds and every older version rebuilds.
    const std::string newest = Content(*database, "DAAAAAAA", 3);
    // The 35 bytes count the restored CRs, and the next check makes sure that they are in the
    // text.
    EXPECT_EQ(newest.size(), 35U);
    EXPECT_NE(newest.find("\r\n"), std::string::npos);
    EXPECT_EQ(Content(*database, "DAAAAAAA", 2), "SingleMingel");
    EXPECT_EQ(Content(*database, "DAAAAAAA", 1), "");
    EXPECT_EQ(Content(*database, "CAAAAAAA", 1), "");
    EXPECT_EQ(Content(*database, "CAAAAAAA", 2).size(), 23U);
    // The file has three versions, so 4 does not exist. BAAAAAAA does have a version 1, but it is
    // a project and so has no content to give.
    ExpectFailure([&] { database->Content("DAAAAAAA", 4); }, ErrorCode::NotFound, "DAAAAAAA");
    ExpectFailure([&] { database->Content("BAAAAAAA", 1); }, ErrorCode::NotFound, "BAAAAAAA");
}

TEST(FixtureHistoryTest, SmallProjectLabelAndCheckIns)
{
    QM_REQUIRE_FIXTURE("small");
    const std::unique_ptr<Database> database = OpenFixture("small", "Guest");
    // The limit cuts the 18 versions down to 18, 17 and 16. The label is a version of its own,
    // with its text both in the action and in the label field.
    EXPECT_EQ(HistoryText(*database->Versions("CAAAAAAA"), 3),
              "18 | Alex | 2017-07-11 23:22:16 | Labeled '20160520' | 20160520 |  | \n"
              "17 | Alex | 2017-07-11 23:20:13 | Added StdAfx.h |  |  | \n"
              "16 | Alex | 2017-07-11 23:20:13 | Added StdAfx.cpp |  |  | \n");
    EXPECT_EQ(HistoryText(*database->Versions("CBAAAAAA")),
              "2 | Alex | 2017-09-12 22:34:14 | Checked in $/imgproc.root/imgproc |  |  | \n"
              "1 | Alex | 2017-07-14 00:15:26 | Created imgprocDlg.cpp |  |  | \n");
    EXPECT_EQ(HistoryText(*database->Versions("DAAAAAAA")),
              "1 | Alex | 2017-07-11 23:20:12 | Created Agent.cpp |  |  | \n")
        << "a project's label stays in the project's own log";
}

TEST(FixtureHistoryTest, MediumCommentsKeepTheirLineBreaksAndBlanks)
{
    QM_REQUIRE_FIXTURE("medium");
    const std::unique_ptr<Database> database = OpenFixture("medium", "Admin");
    const std::string project = "$/Invetory Shaili/Inventory Shaili/Software Projects/Invetory Shaili 2015/Inventory "
                                "Shaili/Finish Goods";
    // Holds the action, the empty label and the bar before the comment, which the five check-ins
    // share. Version 1 is a creation and is written out in full below.
    const std::string checkIn = " | Checked in " + project + " |  | ";
    EXPECT_EQ(
        HistoryText(*database->Versions("JPAAAAAA")),
        "6 | Dhaval | 2017-02-19 00:04:38" + checkIn + "Add QC work order register <blank> | \n" +
            "5 | Dhaval | 2017-02-14 00:43:12" + checkIn + "Add Line clearance validation and report. | \n" +
            "4 | Dhaval | 2016-05-22 18:29:45" + checkIn +
            "Add new report date wise packing VI.<CRLF>Fix stock report for semi finish goods and fix other "
            "issue related to MIS. | \n" +
            "3 | Dhaval | 2016-05-22 00:46:54" + checkIn +
            "Add new field of work order number in batch generation form and report. | \n" +
            "2 | Dhaval | 2016-03-26 23:15:57" + checkIn + "Implement semi Finish good in batch requisition | \n" +
            "1 | Dhaval | 2016-03-06 12:42:16 | Created frmBatchGenerator.vb |  | Redeing and move to Finish Goods "
            "folder | \n");
}

TEST(FixtureHistoryTest, ReadsEachFileOnceAndReusesRebuiltVersions)
{
    QM_REQUIRE_FIXTURE("medium");
    const std::unique_ptr<Database> database = OpenFixture("medium", "Admin");
    // The unsigned counter ends the loop at 0, where the condition fails before another step could
    // wrap it. This first pass goes through the six versions, newest to oldest, so that what they
    // need has been read before the count is taken.
    for (unsigned version = 6; version >= 1; --version)
        Content(*database, "JPAAAAAA", version);
    const std::size_t reads = database->Files().DiskReads();
    // Jumps from the newest state of the walk back to the oldest version and then runs the whole
    // walk again; the history is asked for too. The read count must not move for either contents
    // or metadata.
    const std::string oldest = Content(*database, "JPAAAAAA", 1);
    for (unsigned version = 6; version >= 1; --version)
        Content(*database, "JPAAAAAA", version);
    database->Versions("JPAAAAAA");
    EXPECT_EQ(database->Files().DiskReads(), reads) << "nothing is read twice while the files stay the same";
    EXPECT_EQ(Content(*database, "JPAAAAAA", 1), oldest);
}

// A session that reads the versions of a file in any order gets what a fresh session gets for
// each: the rebuilt version kept for the next read never leaks into another.
TEST(FixtureHistoryTest, VersionsReadInAnyOrderGiveTheSameContents)
{
    QM_REQUIRE_FIXTURE("medium");
    // Indexed by version number, so there are seven places for six versions and place 0 stays
    // unused.
    std::vector<std::string> alone(7);
    // A new session for each version means that no earlier rebuild can have shaped the text that
    // later serves as the expected one.
    for (unsigned version = 1; version <= 6; ++version)
        alone[version] = Content(*OpenFixture("medium", "Admin"), "JPAAAAAA", version);
    // Covers walking down, walking up, jumping both ways, asking for the same version twice in a
    // row, and starting in the middle. Going up matters most: a reverse delta leads from a newer
    // version to an older one, so a kept version 1 is of no use for building version 2.
    const std::vector<std::vector<unsigned>> orders = {
        {6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6}, {3, 1, 6, 2, 5, 4}, {2, 2, 6, 1, 1, 5}, {4, 5, 3, 6, 1}};
    for (const std::vector<unsigned>& order : orders) {
        const std::unique_ptr<Database> database = OpenFixture("medium", "Admin");
        for (const unsigned version : order)
            EXPECT_EQ(Content(*database, "JPAAAAAA", version), alone[version]) << "version " << version;
    }
}

TEST(FixtureHistoryTest, LogInNeedsAKnownUserAndTheRightPassword)
{
    QM_REQUIRE_FIXTURE("tiny");
    QM_REQUIRE_FIXTURE("small");
    struct Row
    {
        const char* Name;
        const char* Database;
        const char* User;
        const char* Password;
        ErrorCode Code;
    };
    // An unknown name and a wrong password have different codes. The last row shows that an
    // account without a password does not take just anything: "x" is refused where the empty
    // string is accepted.
    const Row rows[] = {
        {"unknown user", "tiny", "Nobody", "", ErrorCode::UnknownUser},
        {"user with a password, none given", "tiny", "Johnson", "", ErrorCode::WrongPassword},
        {"small's Admin has a password", "small", "Admin", "", ErrorCode::WrongPassword},
        {"wrong password for a user without one", "tiny", "Admin", "x", ErrorCode::WrongPassword},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        ExpectFailure([&] { Database::Open(FixtureIni(row.Database), row.User, row.Password); }, row.Code, "");
    }
    // The empty password fits these accounts, so the spelling of the name is what is tried: ADMIN,
    // JOHNS and guest differ in case from the names used elsewhere.
    for (const auto& [database, user] : {std::pair{"tiny", "ADMIN"},
                                         std::pair{"tiny", "johns"},
                                         std::pair{"tiny", "JOHNS"},
                                         std::pair{"small", "guest"}}) {
        SCOPED_TRACE(user);
        EXPECT_NO_THROW(Database::Open(FixtureIni(database), user, "")) << "user names match without case";
    }
}

TEST(FixtureHistoryTest, WorkingFoldersComeFromTheUsersSsIniDownTheTree)
{
    QM_REQUIRE_FIXTURE("tiny");
    const std::unique_ptr<Database> johns = Database::Open(FixtureIni("tiny"), "johns", "");
    EXPECT_EQ(johns->WorkingFolder("$/esign-java-authenticator", "LAPTOP-577GL8D8"), "C:\\Users\\johns\\Desktop");
    // The setting belongs to the parent project; the rest of the path, src/main, is added with
    // backslashes. The computer name matches without case.
    EXPECT_EQ(johns->WorkingFolder("$/esign-java-authenticator/src/main", "laptop-577gl8d8"),
              "C:\\Users\\johns\\Desktop\\src\\main");
    // A setting for one computer does not serve another, and one on a subproject says nothing
    // about the root above it. Both give an empty string rather than a failure.
    EXPECT_EQ(johns->WorkingFolder("$/esign-java-authenticator", "OTHER-PC"), "");
    EXPECT_EQ(johns->WorkingFolder("$/", "LAPTOP-577GL8D8"), "");

    FixtureCopy copy("tiny");
    ASSERT_TRUE(copy.IsValid());
    // The root's folder is set for the computer PC alone, the folder of $/a/b for whichever
    // computer asks. This lets the last check tell nearness in the tree from having a computer
    // name.
    ASSERT_TRUE(
        copy.Write(QStringLiteral("users/admin/ss.ini"), "[$/]\r\nDir (PC) = C:\\\r\n[$/a/b]\r\nDir = D:\\b\r\n"));
    const std::unique_ptr<Database> admin = Database::Open(copy.IniPath().toStdString(), "Admin", "");
    EXPECT_EQ(admin->WorkingFolder("$/esign-java-authenticator", "pc"), "C:\\esign-java-authenticator")
        << "a drive root's backslash is not doubled";
    // The search goes up from $/a/b/c and stops at $/a/b, so D:\b gains \c. The root's setting for
    // PC is not used although it names the computer.
    EXPECT_EQ(admin->WorkingFolder("$/a/b/c", "pc"), "D:\\b\\c") << "a nearer project's setting wins";
}

// Carries the tests that run once per database name given below. It is a type of its own because
// the parameter values are bound to a suite by its name; what it can do comes from its base.
class TinyHistoryTest : public TinyDatabaseTest
{
};

INSTANTIATE_TEST_SUITE_P(Databases, TinyHistoryTest, testing::Values("tiny", "written"));

TEST_P(TinyHistoryTest, OpeningRefusesWhatIsNotADatabase)
{
    struct Row
    {
        const char* Name;
        const char* File;
        QByteArray Bytes;              // empty: remove the file or folder
        std::optional<ErrorCode> Code; // none: the database opens
    };
    // Three rows open and five are refused. A missing names.dat is no reason to refuse, whereas
    // the user file, the data folder and the root project must be there. The share path falls back
    // to the data folder beside the ini, and both the key and the folder name match without case.
    const Row rows[] = {
        {"no Data_Path", "srcsafe.ini", "Users_Txt = users.txt\n", ErrorCode::BadIni},
        {"Data_Path to nowhere", "srcsafe.ini", "Data_Path = nowhere\n", ErrorCode::MissingData},
        {"Windows Data_Path falls back beside the ini",
         "srcsafe.ini",
         "Data_Path = \\\\server\\share\\data\n",
         std::nullopt},
        {"Data_Path in another case", "srcsafe.ini", "data_path = DATA\n", std::nullopt},
        {"no data folder", "data", "", ErrorCode::MissingData},
        {"no um.dat", "data/um.dat", "", ErrorCode::MissingData},
        {"no names.dat: short names", "data/names.dat", "", std::nullopt},
        {"no root project", "data/a/aaaaaaaa", "", ErrorCode::MissingData},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A fresh copy per row, since a row removes or overwrites files that the next one needs.
        const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
        const FixtureCopy& copy = *copied;
        ASSERT_TRUE(copy.IsValid());
        const QString file = QString::fromLatin1(row.File);
        // Asked before the removal, because a folder and a file are removed by different calls and
        // the table marks both with empty bytes.
        const bool folder = QFileInfo(copy.FilePath(file)).isDir();
        // Three cases: a folder goes with its contents, a file with no new bytes is removed, and
        // another file is overwritten. The assertion stops the test if the change did not happen,
        // as an unchanged copy would open and mislead.
        ASSERT_TRUE(folder                ? QDir(copy.FilePath(file)).removeRecursively()
                    : row.Bytes.isEmpty() ? copy.Remove(file)
                                          : copy.Write(file, row.Bytes));
        try {
            Database::Open(copy.IniPath().toStdString(), "Admin", "");
            EXPECT_FALSE(row.Code.has_value()) << "opened although it should not";
        } catch (const engine::SourceSafeError& error) {
            // Io is expected by no row, so it serves as the code to compare with when a row that
            // should open is refused.
            EXPECT_EQ(error.Code(), row.Code.value_or(ErrorCode::Io)) << error.what();
        }
    }
    // With no ini there is nothing to open at all; the failure carries the path just as it was
    // given.
    ExpectFailure(
        [] { Database::Open("/nonexistent/srcsafe.ini", "Admin", ""); }, ErrorCode::BadIni, "/nonexistent/srcsafe.ini");
}

// A record's payload starts 8 bytes after the record itself, and the header is the first record of
// an item file. FixCrc takes the start of the record, not of the payload, so the two offsets must
// not be mixed up.
constexpr qsizetype ItemHeaderPayload = ItemFileRecords + 8;

// Sets bits in the file flags of an item header.
bool SetFileFlags(const FixtureCopy& copy, const QString& path, std::uint8_t flags)
{
    QByteArray bytes = copy.Read(path);
    // Keeps the accesses below within the bytes. A file that could not be read comes back too
    // short and ends here as well.
    if (bytes.size() < ItemHeaderPayload + 0x164)
        return false;
    // The new bits are added to those already set, so the rest of the flags stays as the database
    // had it.
    bytes[ItemHeaderPayload + 0x50] = static_cast<char>(bytes[ItemHeaderPayload + 0x50] | static_cast<char>(flags));
    // The CRC is mended after the change; otherwise the record would count as damaged and the test
    // would meet that failure instead of the flag's effect.
    FixCrc(bytes, ItemFileRecords);
    return copy.Write(path, bytes);
}

// Makes EAAAAAAA a branch of tiny's clingBling.txt (DAAAAAAA) taken at its version 3: the new
// file holds version 3 as its branch point, versions 1 and 2 stay in the file it came from.
bool MakeBranch(const FixtureCopy& copy)
{
    QByteArray bytes = copy.Read(copy.PhysicalFile(QStringLiteral("DAAAAAAA")));
    // The header gives the file offset of the last record, here the one for version 3. It is read
    // from the copy's bytes rather than fixed, so the same steps work on both databases.
    const qsizetype last = ReadU32(bytes, ItemHeaderPayload + 0x34);
    WriteU16(bytes, ItemHeaderPayload + 0x02, 1);
    // The branch version. It equals the newest version of the file copied, so the newest content
    // can be taken over as it stands.
    WriteU16(bytes, ItemHeaderPayload + 0x2C, 3);
    // The physical name of the file branched from, eight characters in place of eight, so that
    // nothing behind it moves.
    bytes.replace(ItemHeaderPayload + 0x52, 8, "DAAAAAAA");
    // Two records are changed, the header and the last one, and each has its own CRC; this mends
    // the header's, and the call further down the last one's.
    FixCrc(bytes, ItemFileRecords);
    bytes.replace(last + 8, 4, QByteArray(4, '\0'));
    WriteU16(bytes, last + 8 + 4, 19);
    FixCrc(bytes, last);
    // The folder has to exist before the files go into it, as physical files lie in a folder named
    // by their first letter. The data file with the newest content is copied unchanged. The first
    // step that fails ends the chain and gives false.
    return QDir(copy.Root()).mkpath(QStringLiteral("data/e")) &&
           copy.Write(copy.PhysicalFile(QStringLiteral("EAAAAAAA")), bytes) &&
           copy.Write(copy.PhysicalFile(QStringLiteral("EAAAAAAA"), QStringLiteral(".a")),
                      copy.Read(copy.PhysicalFile(QStringLiteral("DAAAAAAA"), QStringLiteral(".a"))));
}

TEST_P(TinyHistoryTest, ABranchedFileTakesItsOlderVersionsFromTheFileItCameFrom)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    ASSERT_TRUE(MakeBranch(copy));
    const std::unique_ptr<Database> database = Database::Open(copy.IniPath().toStdString(), "Admin", "");
    // Version 3 keeps the user, time and comment it had in DAAAAAAA but reads as a branch.
    // Versions 2 and 1 are the lines of DAAAAAAA itself, joined on with their numbers running
    // through.
    EXPECT_EQ(HistoryText(*database->Versions("EAAAAAAA")),
              "3 | Johnson | 2023-05-09 19:46:16 | Branched at version 3 |  | I want to make changes | \n"
              "2 | johns | 2023-05-05 11:35:50 | Checked in $/esign-java-authenticator |  | I am going to make changes "
              "to ClingBling | \n"
              "1 | johns | 2023-05-05 11:35:17 | Created clingBling.txt |  | Adding ClingBling | \n");
    EXPECT_EQ(Content(*database, "EAAAAAAA", 3).size(), 35U);
    // To reach version 2 the rebuild has to cross from the branch's own log into that of the older
    // file.
    EXPECT_EQ(Content(*database, "EAAAAAAA", 2), "SingleMingel");
    EXPECT_EQ(Content(*database, "EAAAAAAA", 1), "");
}

// The file a branch came from lost from the copy: the branch keeps its own versions; the older
// ones, kept there, are gone.
TEST_P(TinyHistoryTest, ABranchWhoseParentIsMissingKeepsItsOwnVersions)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    ASSERT_TRUE(MakeBranch(copy));
    // Removes the item file with the log and leaves the data file; it is the log that versions 1
    // and 2 would come from.
    ASSERT_TRUE(copy.Remove(copy.PhysicalFile(QStringLiteral("DAAAAAAA"))));
    const std::unique_ptr<Database> database = Database::Open(copy.IniPath().toStdString(), "Admin", "");
    EXPECT_EQ(HistoryText(*database->Versions("EAAAAAAA")),
              "3 | Johnson | 2023-05-09 19:46:16 | Branched at version 3 |  | I want to make changes | \n");
    EXPECT_EQ(Content(*database, "EAAAAAAA", 3).size(), 35U);
    // The failure names the branch that was asked for, not the file that is gone, and says
    // NotFound: to the caller the version simply does not exist.
    ExpectFailure([&] { database->Content("EAAAAAAA", 2); }, ErrorCode::NotFound, "EAAAAAAA");
}

TEST(FixtureHistoryTest, DamageIsReportedWithItsFileAndOffsetAndMetadataSurvivesContentLoss)
{
    QM_REQUIRE_FIXTURE("tiny");
    QM_REQUIRE_FIXTURE("small");
    using Change = std::function<bool(const FixtureCopy&)>;
    const auto truncate = [](const char* physical, const char* suffix, qsizetype size) {
        // Captures by copy, because the change runs long after this call has returned; the names
        // are string literals and outlive it.
        return Change([=](const FixtureCopy& copy) {
            const QString path = copy.PhysicalFile(QLatin1String(physical), QLatin1String(suffix));
            return copy.Write(path, copy.Read(path).left(size));
        });
    };
    const auto flipContent = Change([](const FixtureCopy& copy) {
        const QString path = copy.PhysicalFile(QStringLiteral("CAAAAAAA"), QStringLiteral(".b"));
        QByteArray bytes = copy.Read(path);
        // Flips one bit and leaves the size alone, so the CRC is what can tell the new content
        // from the old.
        bytes[3] = static_cast<char>(bytes[3] ^ 0x20);
        return copy.Write(path, bytes);
    });
    struct Row
    {
        const char* Name;
        const char* Fixture;
        const char* User;
        Change Damage;
        // The call that must throw. It runs after the database was opened, so the damage must not
        // get in the way of opening.
        std::function<void(Database&)> Read;
        ErrorCode Code;
        const char* File;
        std::int64_t Offset;
    };
    // A child list's damage is an entry of its own, after the entries that still read.
    const auto lastChild = [](const char* project) {
        // Children returns normally on a damaged list, so the damage found in the last entry is
        // thrown here to let these rows be checked like the others. With no damage nothing is
        // thrown, and the expectation fails.
        return [=](Database& db) {
            const engine::ChildList children = db.Children(project);
            if (!children->empty() && children->back().Damage)
                throw *children->back().Damage;
        };
    };
    // A cut file is reported at the offset where its data stops: 64 for a list cut after 64 bytes,
    // 0 for an emptied one, 0x9D9 for an item file of 0x9DA bytes without its last. Wrong content
    // has no single place, hence NoOffset. The file named is the one damaged, a data file with its
    // suffix.
    const Row rows[] = {
        {"child list cut after its first entry",
         "tiny",
         "Admin",
         truncate("BAAAAAAA", ".a", 64),
         lastChild("BAAAAAAA"),
         ErrorCode::Corrupt,
         "BAAAAAAA.A",
         64},
        {"child list emptied",
         "tiny",
         "Admin",
         truncate("BAAAAAAA", ".a", 0),
         lastChild("BAAAAAAA"),
         ErrorCode::Corrupt,
         "BAAAAAAA.A",
         0},
        {"item file cut by its last byte",
         "tiny",
         "Admin",
         truncate("DAAAAAAA", "", 0x9D9),
         [](Database& db) { db.Versions("DAAAAAAA"); },
         ErrorCode::Corrupt,
         "DAAAAAAA",
         0x9D9},
        {"content changed under its CRC",
         "tiny",
         "Admin",
         flipContent,
         [](Database& db) { db.Content("CAAAAAAA", 2); },
         ErrorCode::ContentMismatch,
         "CAAAAAAA.B",
         engine::SourceSafeError::NoOffset},
        {"older content of a file that keeps only its latest",
         "tiny",
         "Admin",
         [](const FixtureCopy& copy) {
             // CAAAAAAA has two versions; with this flag set, asking for the older one gives
             // NotAvailable, which is not the NotFound of a version that does not exist.
             return SetFileFlags(copy, copy.PhysicalFile(QStringLiteral("CAAAAAAA")), 0x04);
         },
         [](Database& db) { db.Content("CAAAAAAA", 1); },
         ErrorCode::NotAvailable,
         "CAAAAAAA",
         engine::SourceSafeError::NoOffset},
        {"a project's child list emptied on another database",
         "small",
         "Guest",
         truncate("CAAAAAAA", ".a", 0),
         lastChild("CAAAAAAA"),
         ErrorCode::Corrupt,
         "CAAAAAAA.A",
         0},
        {"a project's item file cut by its last byte",
         "small",
         "Guest",
         truncate("CAAAAAAA", "", 0x1EA9),
         [](Database& db) { db.Versions("CAAAAAAA"); },
         ErrorCode::Corrupt,
         "CAAAAAAA",
         0x1EA9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        FixtureCopy copy(row.Fixture);
        ASSERT_TRUE(copy.IsValid());
        // The damage is done before the session opens, so no earlier reading can hide it.
        ASSERT_TRUE(row.Damage(copy));
        const std::unique_ptr<Database> database = Database::Open(copy.IniPath().toStdString(), row.User, "");
        ExpectFailure([&] { row.Read(*database); }, row.Code, row.File, row.Offset);
    }

    FixtureCopy copy("tiny");
    ASSERT_TRUE(copy.IsValid());
    ASSERT_TRUE(flipContent(copy));
    const std::unique_ptr<Database> database = Database::Open(copy.IniPath().toStdString(), "Admin", "");
    // Versions needs the item file alone, so damage in the data file does not reach it.
    EXPECT_EQ(database->Versions("CAAAAAAA")->size(), 2U) << "the history stays readable";
}

TEST(FixtureHistoryTest, FindsFilesWhateverTheirCaseAndFollowsAnInclude)
{
    QM_REQUIRE_FIXTURE("tiny");
    FixtureCopy copy("tiny");
    ASSERT_TRUE(copy.IsValid());
    // The order counts: the folder d becomes D first, and the next pair then finds the data file
    // under its new name.
    for (const auto& [from, to] : {std::pair{"data/um.dat", "data/UM.DAT"},
                                   std::pair{"data/d", "data/D"},
                                   std::pair{"data/D/daaaaaaa.a", "data/D/DAAAAAAA.A"},
                                   std::pair{"data/names.dat", "data/Names.Dat"}}) {
        ASSERT_TRUE(QFile::rename(copy.FilePath(QLatin1String(from)), copy.FilePath(QLatin1String(to)))) << from;
    }
    ASSERT_TRUE(QDir(copy.Root()).mkdir(QStringLiteral("client")));
    // The include climbs one folder with a backslash and ends in CRLF, as a Windows client writes
    // it; both have to be understood.
    ASSERT_TRUE(copy.Write(QStringLiteral("client/srcsafe.ini"), "#include ..\\srcsafe.ini\r\n"));
    const std::unique_ptr<Database> database =
        Database::Open(copy.FilePath(QStringLiteral("client/srcsafe.ini")).toStdString(), "Admin", "");
    // Version 2 needs the item file and the data file, so this passes through the renamed folder
    // and the renamed file.
    EXPECT_EQ(Content(*database, "DAAAAAAA", 2), "SingleMingel");
    EXPECT_EQ(database->Versions("DAAAAAAA")->size(), 3U);
}

TEST(FixtureHistoryTest, ReadsAChangedFileAgain)
{
    QM_REQUIRE_FIXTURE("tiny");
    FixtureCopy copy("tiny");
    ASSERT_TRUE(copy.IsValid());
    const std::unique_ptr<Database> database = Database::Open(copy.IniPath().toStdString(), "Admin", "");
    EXPECT_EQ(database->Versions("CAAAAAAA")->size(), 2U);
    const std::size_t reads = database->Files().DiskReads();
    // A second call with nothing changed. The count must stand still here, or its later growth
    // would say nothing about the change.
    database->Versions("CAAAAAAA");
    EXPECT_EQ(database->Files().DiskReads(), reads);

    const QString path = copy.PhysicalFile(QStringLiteral("CAAAAAAA"));
    // The file shrinks to 0x500 bytes while the session that has read it stays open.
    ASSERT_TRUE(copy.Write(path, copy.Read(path).left(0x500)));
    ExpectFailure([&] { database->Versions("CAAAAAAA"); }, ErrorCode::Corrupt, "CAAAAAAA");
    // Together with the failure this shows that the session went back to disk instead of answering
    // from what it held.
    EXPECT_GT(database->Files().DiskReads(), reads);
}

// The files of a folder copied into another, which is made.
bool CopyFolder(const QString& from, const QString& to)
{
    // Succeeds as well when the folder is already there, so a folder that exists is filled, not
    // refused.
    if (!QDir().mkpath(to))
        return false;
    // Hidden entries are taken along, so nothing is left behind for its name. The entries . and ..
    // are left out; following them would lead the recursion back into this folder or up out of it.
    for (const QFileInfo& entry :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // Folders are copied by recursion, files by QFile::copy, which gives false when the target
        // exists. The first failure ends the copying and leaves what was copied so far.
        if (entry.isDir() ? !CopyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// However a changed item file comes to lie where the old one lay, the next call reads it: written
// in place, renamed over the old one, in a folder put in the place of its own, in a copy of the
// whole database put in the place of the database.
TEST_P(TinyHistoryTest, ReadsAChangedFileAgainHoweverItCameThere)
{
    using Change = std::function<bool(const FixtureCopy& copy, const QString& path, const QByteArray& bytes)>;
    // Renames the folder and copies it back under the old name. The path is the same afterwards,
    // but the folder and the files in it are new ones on disk, while those the session has read
    // live on under "-old".
    const auto moveAside = [](const QString& folder) {
        return QDir().rename(folder, folder + QStringLiteral("-old")) &&
               CopyFolder(folder + QStringLiteral("-old"), folder);
    };
    const struct
    {
        const char* Name;
        Change Apply;
    } cases[] = {
        {"written in place",
         [](const FixtureCopy& copy, const QString& path, const QByteArray& bytes) { return copy.Write(path, bytes); }},
        {"renamed over the old one",
         [](const FixtureCopy& copy, const QString& path, const QByteArray& bytes) {
             // Written beside the target, so the rename stays within one folder. std::rename is
             // used because on POSIX it replaces an existing file, which QFile::rename refuses to
             // do.
             const QString beside = path + QStringLiteral(".new");
             return copy.Write(beside, bytes) && std::rename(qPrintable(beside), qPrintable(path)) == 0;
         }},
        {"its folder replaced",
         [&](const FixtureCopy& copy, const QString& path, const QByteArray& bytes) {
             // Moves just the folder that holds the item file; the folders above it stay the ones
             // the session has seen.
             return moveAside(QFileInfo(path).absolutePath()) && copy.Write(path, bytes);
         }},
        {"the database replaced",
         [&](const FixtureCopy& copy, const QString& path, const QByteArray& bytes) {
             // Here even the root is replaced. The path still points into the place of the
             // database, so the write lands in the new copy and not in the one moved aside.
             return moveAside(copy.Root()) && copy.Write(path, bytes);
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
        const FixtureCopy& copy = *copied;
        ASSERT_TRUE(copy.IsValid());
        const std::unique_ptr<Database> database = Database::Open(copy.IniPath().toStdString(), "Admin", "");
        // Asked twice before the change, so that the session holds the history and has answered
        // from it when the file is swapped.
        EXPECT_EQ(database->Versions("CAAAAAAA")->size(), 2U);
        database->Versions("CAAAAAAA");
        const QString path = copy.PhysicalFile(QStringLiteral("CAAAAAAA"));
        // The shortened bytes are read before Apply starts, so they come from the old file even
        // where its folder is then moved away.
        ASSERT_TRUE(test.Apply(copy, path, copy.Read(path).left(0x500)));
        // The session stayed open throughout. An answer of two versions instead of this failure
        // would mean that it still used the file it read before.
        ExpectFailure([&] { database->Versions("CAAAAAAA"); }, ErrorCode::Corrupt, "CAAAAAAA");
    }
}

} // namespace
} // namespace qm::test
