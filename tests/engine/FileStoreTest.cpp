// SPDX-License-Identifier: MIT
// FileStore alone, on files written into a temporary folder: what it keeps a record of follows
// what its holders keep, not every file it ever read, and one listing of a folder finds every
// name whatever its case.
#include "sourcesafe/engine/FileStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using engine::FileBytes;
using engine::FileStore;

// count files named f0 ... in folder, each holding its own name.
std::vector<fs::path> WriteFiles(const fs::path& folder, int count)
{
    std::vector<fs::path> paths;
    for (int n = 0; n < count; ++n) {
        paths.push_back(folder / ("f" + std::to_string(n)));
        std::ofstream(paths.back(), std::ios::binary) << paths.back().filename().string();
    }
    return paths;
}

TEST(FileStoreTest, KeepsARecordOfTheFilesHeldAndOfFewOthers)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<fs::path> paths = WriteFiles(folder.path().toStdString(), 5000);
    struct Row
    {
        const char* Name;
        bool InMoment;
    };
    for (const Row row : {Row{"between moments", false}, Row{"in a moment", true}}) {
        SCOPED_TRACE(row.Name);
        FileStore files;
        if (row.InMoment)
            files.OpenMoment(true);
        for (const fs::path& path : paths)
            EXPECT_EQ(files.Read(path)->size(), path.filename().string().size());
        EXPECT_LE(files.FilesTracked(), 1024U) << "none of the bytes is held";

        std::vector<FileBytes> held;
        for (const fs::path& path : paths)
            held.push_back(files.Read(path));
        EXPECT_GE(files.FilesTracked(), paths.size());
        const std::size_t reads = files.DiskReads();
        for (std::size_t at = 0; at < paths.size(); ++at)
            EXPECT_EQ(files.Read(paths[at]), held[at]) << "bytes held are handed out again";
        EXPECT_EQ(files.DiskReads(), reads);
        if (row.InMoment)
            files.CloseMoment();
    }
}

// While files are read ahead in a moment, the store remembers each file the walk read there, so
// that the read-ahead does not read again what the walk has had.
TEST(FileStoreTest, TheReadAheadOfAMomentKnowsWhatTheWalkHad)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<fs::path> paths = WriteFiles(folder.path().toStdString(), 3000);
    FileStore files;
    files.OpenMoment(true);
    const std::atomic<bool> stop{false};
    bool fresh = false;
    ASSERT_TRUE(files.ReadAhead(paths.front(), stop, {1}, fresh));
    for (const fs::path& path : paths)
        files.Read(path);
    EXPECT_GE(files.FilesTracked(), paths.size());
    const std::size_t reads = files.DiskReads();
    EXPECT_EQ(files.ReadAhead(paths[100], stop, {2}, fresh), nullptr);
    EXPECT_EQ(files.DiskReads(), reads);
    files.CloseMoment();
}

TEST(FileStoreTest, FindsEachNameWhateverItsCase)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fs::path root = folder.path().toStdString();
    for (const char* name : {"aaaaaaaa", "BAAAAAAA.A", "CaAaAaAa.b", "twin.txt", "TWIN.TXT"})
        std::ofstream(root / name) << name;
    struct Row
    {
        const char* Asked;
        const char* Found; // "" when none
    };
    const Row rows[] = {
        {"aaaaaaaa", "aaaaaaaa"},
        {"AAAAAAAA", "aaaaaaaa"},
        {"baaaaaaa.a", "BAAAAAAA.A"},
        {"cAaAaAaA.B", "CaAaAaAa.b"},
        {"twin.txt", "twin.txt"},
        {"TWIN.TXT", "TWIN.TXT"},
        {"daaaaaaa", ""},
    };
    FileStore files;
    for (const bool inMoment : {false, true}) {
        if (inMoment)
            files.OpenMoment(true);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.Asked) + (inMoment ? " in a moment" : ""));
            const std::optional<fs::path> found = files.Find(root, row.Asked);
            if (*row.Found == '\0') {
                EXPECT_FALSE(found);
                continue;
            }
            ASSERT_TRUE(found);
            EXPECT_EQ(found->filename().string(), row.Found);
        }
        if (inMoment)
            files.CloseMoment();
    }
}

} // namespace
} // namespace qm::test
