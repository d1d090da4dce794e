// SPDX-License-Identifier: MIT
// What the writer writes, read back through the engine: users, tree, histories and contents.
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/SourceSafeError.h"
#include "sourcesafe/writer/DatabaseWriter.h"
#include "sourcesafe/writer/WriterError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qm::writer {
namespace {

namespace fs = std::filesystem;
using engine::Database;

// Builds databases with DatabaseWriter and reads them back through the engine. Each test makes its
// writer on the fixture's root folder, records its changes with stamps from At, calls Finish and
// only then opens the database. Child leads from names to the physical names the engine asks for,
// and Read fetches one version's content as a string. Other tests check what the writer must
// refuse: occupied folders and counts beyond the format's limits.
Content Text(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Also gives the expected time when a version is read back: At(2) is 1709283600 + 120 =
// 1709283720.
Stamp At(std::uint32_t minute, const std::string& user = "Admin", const std::string& comment = {})
{
    // 2024-03-01 09:00:00 on the writer's clock, then one minute per step.
    return {user, 1709283600U + minute * 60U, comment};
}

// Gives each test its own temporary folder, with the database in a subfolder that does not exist
// until the writer makes it.
class WriterReadBackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "qm-writer-XXXXXX").string();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
        m_Root = m_Dir / "db";
    }
    void TearDown() override
    {
        // Takes the error code so that a failed clean-up does not throw and fail the test.
        std::error_code error;
        fs::remove_all(m_Dir, error);
    }

    std::unique_ptr<Database>
    Open(const std::string& user = "Admin", const std::string& password = {}, const std::string& codePage = "cp1252")
    {
        return Database::Open(m_Root / "srcsafe.ini", user, password, codePage);
    }

    // The physical name of the child called name in a project.
    static std::string Child(Database& database, const std::string& project, const std::string& name)
    {
        for (const engine::ChildItem& child : *database.Children(project)) {
            // A deleted entry stays in the list of children, so it is passed over to find the live
            // one of that name.
            if (child.Name == name && !child.Deleted)
                return child.Physical;
        }
        // Records the failure without ending the test; the caller goes on with an empty physical
        // name.
        ADD_FAILURE() << "no child " << name;
        return {};
    }

    static std::string Read(Database& database, const std::string& physical, unsigned version)
    {
        const engine::ContentBytes bytes = database.Content(physical, version);
        return {bytes->begin(), bytes->end()};
    }

    // The temporary folder itself, removed with all its contents in TearDown.
    fs::path m_Dir;
    // The database folder inside m_Dir, handed to the writers and opened by Open.
    fs::path m_Root;
};

TEST_F(WriterReadBackTest, UsersLogInWithTheirPasswords)
{
    DatabaseWriter writer(m_Root);
    writer.AddUser("Ann", "secret");
    writer.AddUser("bob", {});
    writer.CreateProject("$/", At(0));
    writer.Finish();

    // Admin is in the list although the test never added it.
    EXPECT_EQ(Open()->UserNames(), (std::vector<std::string>{"Admin", "Ann", "bob"}));
    // Name and password both match regardless of case, while UserName returns the spelling that
    // was stored.
    EXPECT_EQ(Open("ann", "SECRET")->UserName(), "Ann");
    EXPECT_NO_THROW(Open("Bob"));
    // An empty password, one with a letter too many, and a name that does not exist. The error
    // code has to tell a wrong password from an unknown user.
    for (const auto& [user, password, code] : std::vector<std::tuple<std::string, std::string, engine::ErrorCode>>{
             {"Ann", "", engine::ErrorCode::WrongPassword},
             {"Ann", "secrets", engine::ErrorCode::WrongPassword},
             {"Carol", "", engine::ErrorCode::UnknownUser}}) {
        try {
            Open(user, password);
            ADD_FAILURE() << user << " logged in with '" << password << "'";
        } catch (const engine::SourceSafeError& error) {
            EXPECT_EQ(error.Code(), code) << user;
        }
    }
}

TEST_F(WriterReadBackTest, RefusesAFolderThatHoldsADatabaseOrAnythingElse)
{
    {
        // The inner scope ends the first writer, so the refusal below comes from what is on disk.
        DatabaseWriter writer(m_Root);
        writer.CreateProject("$/", At(0));
        writer.Finish();
    }
    EXPECT_THROW(DatabaseWriter{m_Root}, WriterError);
    fs::create_directories(m_Dir / "other");
    std::ofstream(m_Dir / "other" / "notes.txt") << "mine";
    EXPECT_THROW(DatabaseWriter(m_Dir / "other"), WriterError);
    // The refusal must leave the foreign file in place.
    EXPECT_TRUE(fs::exists(m_Dir / "other" / "notes.txt"));
}

// What the format's counts cannot hold is refused, never stored cut down to what fits: one
// more than the most is refused with a message naming the limit, the most itself is written.
TEST_F(WriterReadBackTest, RefusesWhatTheFormatCannotCount)
{
    // Each row has two phases: UpToTheLimit does all that is still allowed, and the function it
    // returns makes the one call too many.
    const struct
    {
        const char* Name;
        // Does the most the format holds, then returns the call that goes one past it.
        std::function<std::function<void()>(DatabaseWriter&)> UpToTheLimit;
        // Only a part of the error text, found by searching.
        const char* Message;
        // Whether the database is written and read back after (not where it makes thousands of
        // files).
        bool ReadBack;
    } rows[] = {
        {"users",
         [](DatabaseWriter& writer) -> std::function<void()> {
             // Runs from 1 to 65,534; Admin below makes the 65,535th user, the last that fits.
             for (int n = 1; n < 0xFFFF; ++n)
                 writer.AddUser("u" + std::to_string(n), {});
             writer.AddUser("Admin", {});
             return [&writer] { writer.AddUser("one-more", {}); };
         },
         "more than 65,535 users",
         false},
        {"entries in one project",
         [](DatabaseWriter& writer) -> std::function<void()> {
             // p0 to p32766 are 32,767 entries. The one too many is a file, which shows that files
             // and projects in a project share one count.
             for (int n = 0; n < 0x7FFF; ++n)
                 writer.CreateProject("$/p" + std::to_string(n), At(1));
             return [&writer] { writer.AddFile("$/one-more.txt", Text("x"), At(2)); };
         },
         "more than 32,767 entries in one project",
         false},
        {"a comment",
         [](DatabaseWriter& writer) -> std::function<void()> {
             // 0xFFFE is 65,534 bytes and is accepted; the check-in then tries 65,535.
             writer.AddFile("$/a.txt", Text("x"), At(1, "Admin", std::string(0xFFFE, 'c')));
             return [&writer] { writer.CheckIn("$/a.txt", Text("y"), At(2, "Admin", std::string(0xFFFF, 'c'))); };
         },
         "a comment longer than 65,534 bytes",
         true},
        {"a label comment",
         [](DatabaseWriter& writer) -> std::function<void()> {
             writer.AddFile("$/a.txt", Text("x"), At(1));
             writer.Label("$/a.txt", "kept", std::string(0xFFFE, 'l'), At(2));
             return [&writer] { writer.Label("$/a.txt", "cut", std::string(0xFFFF, 'l'), At(3)); };
         },
         "a label comment longer than 65,534 bytes",
         true},
        {"a pinned version",
         [](DatabaseWriter& writer) -> std::function<void()> {
             writer.CreateProject("$/p", At(1));
             writer.AddFile("$/a.txt", Text("0"), At(1));
             // Check-ins 2 to 0x8000 bring the file to version 32,768, so the version of the
             // refused pin does exist and only the limit can be the reason. The text alternates
             // between 0 and 1.
             for (int version = 2; version <= 0x8000; ++version)
                 writer.CheckIn("$/a.txt", Text(std::to_string(version % 2)), At(2));
             writer.Share("$/a.txt", "$/p", At(3));
             // Version 32,767 is the highest that can be pinned. It is unpinned again before the
             // next pin is tried.
             writer.Pin("$/p/a.txt", 0x7FFF, At(4));
             writer.Unpin("$/p/a.txt", At(5));
             return [&writer] { writer.Pin("$/p/a.txt", 0x8000, At(6)); };
         },
         "a pin to version 32768",
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // All rows use the same root, and the writer refuses a folder that already holds a
        // database.
        fs::remove_all(m_Root);
        DatabaseWriter writer(m_Root);
        writer.CreateProject("$/", At(0));
        // Runs outside the try block, so an error raised before the limit fails the test instead
        // of passing for the refusal. The returned function refers to writer and must be called
        // while it lives.
        const std::function<void()> onePast = row.UpToTheLimit(writer);
        try {
            onePast();
            ADD_FAILURE() << "not refused";
        } catch (const WriterError& error) {
            EXPECT_NE(std::string(error.what()).find(row.Message), std::string::npos) << error.what();
        }
        if (row.ReadBack) {
            // Finishing after the refused call shows that the refusal left the writer usable and
            // the database readable.
            writer.Finish();
            EXPECT_NO_THROW(Open());
        }
    }
}

TEST_F(WriterReadBackTest, CheckInsKeepEveryVersionsContent)
{
    // The steps cover an empty start, a line inserted, a line moved and a line appended.
    const std::vector<std::string> contents{
        "", "one\r\ntwo\r\n", "one\r\n2\r\ntwo\r\n", "two\r\none\r\n2\r\n", "two\r\none\r\n2\r\nthree\r\n"};
    DatabaseWriter writer(m_Root);
    writer.AddUser("Ann", {});
    writer.CreateProject("$/", At(0));
    writer.CreateProject("$/Quill", At(1, "Admin", "The first project"));
    writer.AddFile("$/Quill/main.cpp", Text(contents[0]), At(2, "Ann", "Empty at first"));
    for (std::size_t i = 1; i < contents.size(); ++i)
        writer.CheckIn("$/Quill/main.cpp",
                       Text(contents[i]),
                       At(static_cast<std::uint32_t>(2 + i), "Ann", "Bug " + std::to_string(100 + i)));
    // The length is given because the content starts and ends with a zero byte.
    writer.AddFile("$/Quill/logo.bin", Text(std::string("\0\1\2\xff\0", 5)), At(10), true);
    writer.Finish();

    const auto database = Open();
    const std::string quill = Child(*database, "AAAAAAAA", "Quill");
    const std::string main = Child(*database, quill, "main.cpp");
    const engine::VersionList versions = database->Versions(main);
    // Must hold before the loop, which indexes the list by the expected count.
    ASSERT_EQ(versions->size(), contents.size());
    for (std::size_t i = 0; i < contents.size(); ++i) {
        // The engine lists the newest version first: with five versions, i = 0 reads index 4,
        // which is version 1.
        const engine::ItemVersion& version = (*versions)[contents.size() - 1 - i];
        EXPECT_EQ(version.VersionNumber, i + 1);
        EXPECT_EQ(version.User, "Ann");
        EXPECT_EQ(version.Time, At(static_cast<std::uint32_t>(2 + i)).Time);
        EXPECT_EQ(version.Comment, i == 0 ? "Empty at first" : "Bug " + std::to_string(100 + i));
        EXPECT_EQ(version.Action, i == 0 ? "Created main.cpp" : "Checked in $/Quill");
        EXPECT_EQ(Read(*database, main, static_cast<unsigned>(i + 1)), contents[i]) << "version " << i + 1;
    }
    const std::string logo = Child(*database, quill, "logo.bin");
    EXPECT_EQ(Read(*database, logo, 1), std::string("\0\1\2\xff\0", 5));
    const auto children = database->Children(quill);
    ASSERT_EQ(children->size(), 2U);
    EXPECT_EQ((*children)[0].Name, "logo.bin") << "entries are sorted by name";
    EXPECT_TRUE((*children)[0].Binary);

    const engine::VersionList project = database->Versions(quill);
    // One creation and two added files. The four check-ins count as versions of the file, not of
    // the project.
    ASSERT_EQ(project->size(), 3U);
    EXPECT_EQ((*project)[0].Action, "Added logo.bin");
    EXPECT_EQ((*project)[2].Action, "Created Quill");
    EXPECT_EQ((*project)[2].Comment, "The first project");
}

TEST_F(WriterReadBackTest, LongNamesBlanksAndAnotherCodePage)
{
    const std::string longName = "A file name that is far longer than the short field holds.txt";
    // The code page given to the writer has to be given to Open as well, or the names and comments
    // would not read back as the same text.
    DatabaseWriter writer(m_Root, "cp936");
    writer.AddUser("张三", {});
    writer.CreateProject("$/", At(0));
    writer.CreateProject("$/花城CRM", At(1, "张三", "客户管理"));
    writer.CreateProject("$/Release Notes", At(2));
    writer.AddFile("$/花城CRM/加密解密工具.exe", Text("MZ"), At(3, "张三", "加密"), true);
    writer.AddFile("$/Release Notes/" + longName, Text("x"), At(4));
    writer.AddFile("$/Release Notes/clingBling.txt", Text("y"), At(5));
    writer.Finish();

    const auto database = Open("张三", {}, "cp936");
    const std::string crm = Child(*database, "AAAAAAAA", "花城CRM");
    const std::string tool = Child(*database, crm, "加密解密工具.exe");
    // The tool has a single version, so the front is its creation.
    EXPECT_EQ(database->Versions(tool)->front().Comment, "加密");
    EXPECT_EQ(database->Versions(tool)->front().User, "张三");
    // The back is the oldest version, which carries the comment the project was created with.
    EXPECT_EQ(database->Versions(crm)->back().Comment, "客户管理");
    const std::string notes = Child(*database, "AAAAAAAA", "Release Notes");
    EXPECT_EQ(Read(*database, Child(*database, notes, longName), 1), "x");
    EXPECT_EQ(Read(*database, Child(*database, notes, "clingBling.txt"), 1), "y");
}

TEST_F(WriterReadBackTest, LabelsDeletesSharesPinsBranchesAndRenames)
{
    DatabaseWriter writer(m_Root);
    writer.CreateProject("$/", At(0));
    writer.CreateProject("$/App", At(1));
    writer.CreateProject("$/Lib", At(2));
    writer.AddFile("$/Lib/common.h", Text("v1\r\n"), At(3));
    writer.CheckIn("$/Lib/common.h", Text("v2\r\n"), At(4));
    // From here both projects show the same file, until the branch below separates them.
    writer.Share("$/Lib/common.h", "$/App", At(5));
    writer.Label("$/App", "1.0", "First release", At(6));
    // The label becomes version 3 of the shared file, so it also appears in the history the branch
    // takes over.
    writer.Label("$/Lib/common.h", "file label", "On the file", At(7));
    writer.Pin("$/App/common.h", 2, At(8));
    writer.Unpin("$/App/common.h", At(9));
    writer.Branch("$/App/common.h", At(10, "Admin", "App keeps its own"));
    // Changes only the copy in $/App: it becomes version 5 there, while the original stays at
    // version 3.
    writer.CheckIn("$/App/common.h", Text("v3 app\r\n"), At(11));
    writer.AddFile("$/App/old.txt", Text("old"), At(12));
    writer.Delete("$/App/old.txt", At(13));
    writer.AddFile("$/App/gone.txt", Text("gone"), At(14));
    writer.Delete("$/App/gone.txt", At(15));
    // Takes the entry out of the project altogether, though the project's history keeps its
    // adding, deleting and purging.
    writer.Destroy("$/App/gone.txt", At(16));
    writer.AddFile("$/App/back.txt", Text("back"), At(17));
    writer.Delete("$/App/back.txt", At(18));
    writer.Recover("$/App/back.txt", At(19));
    writer.Rename("$/App/back.txt", "front.txt", At(20));
    writer.Finish();

    const auto database = Open();
    const std::string app = Child(*database, "AAAAAAAA", "App");
    const std::string lib = Child(*database, "AAAAAAAA", "Lib");
    std::vector<std::string> actions;
    const engine::VersionList appVersions = database->Versions(app);
    for (const engine::ItemVersion& version : *appVersions)
        actions.push_back(version.Action);
    // Newest first. The check-in at minute 11 and the label on the file are missing because they
    // belong to the history of the file.
    EXPECT_EQ(actions,
              (std::vector<std::string>{"Renamed to front.txt from back.txt",
                                        "Recovered back.txt",
                                        "Deleted back.txt",
                                        "Added back.txt",
                                        "Purged gone.txt",
                                        "Deleted gone.txt",
                                        "Added gone.txt",
                                        "Deleted old.txt",
                                        "Added old.txt",
                                        "Branched common.h",
                                        "Unpinned common.h",
                                        "Pinned to version 2: common.h",
                                        "Labeled '1.0'",
                                        "Shared common.h",
                                        "Created App"}));
    const engine::VersionList labelled = database->Versions(app);
    // Index 12 is the project label, after the twelve newer versions in the list above.
    const engine::ItemVersion& label = (*labelled)[12];
    EXPECT_EQ(label.Label, "1.0");
    EXPECT_EQ(label.LabelComment, "First release");

    std::vector<std::string> names;
    for (const engine::ChildItem& child : *database->Children(app))
        names.push_back(child.Name + (child.Deleted ? " (deleted)" : ""));
    // Sorted by name, with old.txt still listed as deleted, gone.txt absent and back.txt under its
    // new name.
    EXPECT_EQ(names, (std::vector<std::string>{"common.h", "front.txt", "old.txt (deleted)"}));

    // The branch has its own copy from version 3 on and reads versions 1 and 2 in the original.
    const std::string branched = Child(*database, app, "common.h");
    const std::string original = Child(*database, lib, "common.h");
    EXPECT_NE(branched, original);
    std::vector<std::string> history;
    const engine::VersionList branchedVersions = database->Versions(branched);
    for (const engine::ItemVersion& version : *branchedVersions)
        history.push_back(std::to_string(version.VersionNumber) + " " + version.Action);
    EXPECT_EQ(history,
              (std::vector<std::string>{"5 Checked in $/App",
                                        "4 Branched at version 4",
                                        "3 Labeled 'file label'",
                                        "2 Checked in $/Lib",
                                        "1 Created common.h"}));
    EXPECT_EQ(Read(*database, branched, 5), "v3 app\r\n");
    // Labelling and branching change no content, so version 4 still reads as version 2 did.
    EXPECT_EQ(Read(*database, branched, 4), "v2\r\n");
    EXPECT_EQ(Read(*database, branched, 1), "v1\r\n");
    const engine::VersionList originalVersions = database->Versions(original);
    EXPECT_EQ(originalVersions->front().Label, "file label");
    EXPECT_EQ(originalVersions->front().LabelComment, "On the file");
    // The check-in on the branch did not reach the original, whose newest version is the label.
    EXPECT_EQ(Read(*database, original, 3), "v2\r\n");
}

} // namespace
} // namespace qm::writer
