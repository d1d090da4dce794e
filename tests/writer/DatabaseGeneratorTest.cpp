// SPDX-License-Identifier: MIT
// The generator: the same options give the same bytes, and the database has what was asked for.
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/writer/DatabaseGenerator.h"
#include "tests/writer/HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace qm::writer {
namespace {

namespace fs = std::filesystem;
using test::TemporaryFolder;

// Writes generated databases into temporary folders and checks them in two ways. One test compares
// the raw bytes of whole folder trees, gathered by AllFiles into maps that can be compared
// directly. The other opens a database through the engine and lets Count walk it recursively from
// the root, adding up in one shared Census what it finds. The totals are then held against the
// options the generator was given.
std::map<std::string, std::string> AllFiles(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        // Binary mode keeps the bytes as they are on disk, which a comparison of bytes needs.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The key is relative to root, so two databases in different folders can compare equal.
        files[fs::relative(entry.path(), root).string()] = bytes.str();
    }
    return files;
}

const GeneratorOptions Small{12, 150, 600, 8, 42};

TEST(DatabaseGeneratorTest, TheSameOptionsGiveTheSameBytes)
{
    const TemporaryFolder folder;
    DatabaseGenerator::Write(Small, folder.Path() / "one");
    DatabaseGenerator::Write(Small, folder.Path() / "two");
    GeneratorOptions otherSeed = Small;
    otherSeed.Seed = 43;
    DatabaseGenerator::Write(otherSeed, folder.Path() / "three");
    const auto one = AllFiles(folder.Path() / "one");
    // Guards the comparison below: two empty folders would also be equal.
    EXPECT_GT(one.size(), 150U);
    EXPECT_TRUE(one == AllFiles(folder.Path() / "two"));
    EXPECT_FALSE(one == AllFiles(folder.Path() / "three"));
}

struct Census
{
    std::size_t Projects = 0;
    std::set<std::string> Files;
    std::size_t FileVersions = 0;
    std::size_t Labels = 0;
    std::size_t Deleted = 0;
    std::size_t Shared = 0;
    std::size_t LargestProject = 0;
};

// Recurses through the projects, adding to the one census. A file is counted by its physical name,
// so its versions count once however many projects show it.
void Count(engine::Database& database, const std::string& project, Census& census)
{
    ++census.Projects;
    const engine::VersionList projectVersions = database.Versions(project);
    for (const engine::ItemVersion& version : *projectVersions)
        census.Labels += version.IsLabel() ? 1 : 0;
    std::size_t files = 0;
    for (const engine::ChildItem& child : *database.Children(project)) {
        if (child.IsProject) {
            Count(database, child.Physical, census);
            continue;
        }
        ++files;
        // Counted before the duplicate check, so deleted and shared are numbers of entries, not of
        // distinct files.
        census.Deleted += child.Deleted ? 1 : 0;
        census.Shared += child.Shared ? 1 : 0;
        if (!census.Files.insert(child.Physical).second)
            continue;
        const engine::VersionList versions = database.Versions(child.Physical);
        for (const engine::ItemVersion& version : *versions) {
            ++census.FileVersions;
            census.Labels += version.IsLabel() ? 1 : 0;
            // The content is thrown away; reading it is the check, since an exception fails the
            // test.
            database.Content(child.Physical, version.VersionNumber);
        }
    }
    census.LargestProject = std::max(census.LargestProject, files);
}

TEST(DatabaseGeneratorTest, HoldsWhatWasAskedForAndEveryContentReads)
{
    const TemporaryFolder folder;
    DatabaseGenerator::Write(Small, folder.Path() / "db");
    for (const auto& [user, password] : DatabaseGenerator::Users())
        EXPECT_NO_THROW(engine::Database::Open(folder.Path() / "db" / "srcsafe.ini", user, password)) << user;
    const auto database = engine::Database::Open(folder.Path() / "db" / "srcsafe.ini", "Admin", {});
    Census census;
    Count(*database, "AAAAAAAA", census);
    // The walk also counts the root project, hence one more than asked for.
    EXPECT_EQ(census.Projects, Small.Projects + 1);
    EXPECT_EQ(census.Files.size(), Small.Files);
    EXPECT_EQ(census.Labels, Small.Labels);
    // Labels on files are versions of their own.
    EXPECT_GE(census.FileVersions, Small.Versions);
    EXPECT_LE(census.FileVersions, Small.Versions + Small.Labels);
    EXPECT_GT(census.Deleted, 0U);
    EXPECT_GT(census.Shared, 0U);
    EXPECT_GE(census.LargestProject, Small.Files / 4) << "one project is large and flat";
}

} // namespace
} // namespace qm::writer
