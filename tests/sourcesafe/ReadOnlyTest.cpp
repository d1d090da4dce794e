// SPDX-License-Identifier: MIT
// The engine never writes to a database: a full read with contents leaves every file of the
// fixtures as it was, and a database whose files cannot be written reads all the same (a copy of
// small, and of the sample database where ../shared is absent).
#include "tests/sourcesafe/FullRead.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/WriteOverrideDropped.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

namespace qm::test {
namespace {

// Fingerprints a directory tree before and after a full read and compares the two, then compares
// the counts of a read on a sealed copy with those read from the same copy while it was writable.
// Snapshot turns a tree into a map from path to FileState, whose equality decides whether an entry
// changed. The sealed test depends on its order: the expected counts are read first, then SetModes
// closes the files through Sealed, a probe confirms that writing is refused, and the verdict comes
// after the modes are open again.
struct FileState
{
    QByteArray Sha256;
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Modified;
    std::filesystem::perms Permissions;

    // Compares all four fields, so an entry with the same bytes but a newer write time counts as
    // changed.
    friend bool operator==(const FileState&, const FileState&) = default;
};

// Every file and folder below root, with what a write would change.
std::map<std::filesystem::path, FileState> Snapshot(const std::filesystem::path& root)
{
    std::map<std::filesystem::path, FileState> states;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        FileState state;
        // Taken for folders too: creating or deleting a file updates the time of its folder, so a
        // temporary file that is gone again still leaves a trace.
        state.Modified = entry.last_write_time();
        state.Permissions = entry.status().permissions();
        // Folders keep an empty hash and size 0 and are compared by time and permissions.
        if (entry.is_regular_file()) {
            state.Size = entry.file_size();
            QFile file(QString::fromStdString(entry.path().string()));
            if (file.open(QIODevice::ReadOnly))
                state.Sha256 = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        }
        states.emplace(entry.path(), state);
    }
    return states;
}

TEST(ReadOnlyTest, FullReadLeavesEveryFixtureFileAsItWas)
{
    for (const auto& [database, user] :
         {std::pair{"tiny", "Admin"}, std::pair{"small", "Guest"}, std::pair{"medium", "Admin"}}) {
        SCOPED_TRACE(database);
        // The skip returns from the whole test, so the databases after a missing one are not read
        // either.
        if (FixtureIni(database).empty())
            GTEST_SKIP() << "fixture database '" << database << "' not found under " << FixturesDir().string();
        const std::filesystem::path root = FixtureIni(database).parent_path();
        const auto before = Snapshot(root);
        // With an empty snapshot the comparisons below would pass without checking anything.
        ASSERT_FALSE(before.empty());
        {
            // The session lives in its own block, so whatever it does while closing comes before
            // the second snapshot.
            const auto session = OpenEngine(QString::fromStdString(FixtureIni(database).string()), QLatin1String(user));
            const FullReadResult result = ReadEverything(*session, true);
            EXPECT_TRUE(result.Errors.isEmpty()) << result.Errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_GT(result.Contents, 0);
        }
        const auto after = Snapshot(root);
        // The loop below walks the old paths and so finds removed or changed entries; an added one
        // shows in the count.
        EXPECT_EQ(after.size(), before.size()) << "files were added or removed";
        for (const auto& [path, state] : before) {
            const auto found = after.find(path);
            EXPECT_TRUE(found != after.end() && found->second == state) << path.string() << " changed";
        }
    }
}

void SetModes(const std::filesystem::path& root, bool writable)
{
    using std::filesystem::perms;
    const perms file =
        writable ? perms::owner_read | perms::owner_write : perms::owner_read | perms::group_read | perms::others_read;
    // The execute bits stay in both modes, because without them a folder's entries cannot be
    // reached.
    const perms folder = writable ? perms::owner_all
                                  : perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                                        perms::others_read | perms::others_exec;
    // Folder modes change after the walk in both directions. A 0555 folder can still be listed and
    // entered, and changing a file's mode takes ownership, not write access to its folder.
    std::vector<std::filesystem::path> folders{root};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
        else
            std::filesystem::permissions(entry.path(), file);
    }
    // Folders last when closing them, first when opening them again, so the walk can go on.
    for (const auto& path : folders)
        std::filesystem::permissions(path, folder);
}

// Files 0444 and folders 0555 for as long as it lives.
class Sealed
{
public:
    explicit Sealed(std::filesystem::path root) : m_Root(std::move(root)) { SetModes(m_Root, false); }
    // Removing entries needs a writable folder, so the owner's write bits must be back before the
    // copy can be cleared away.
    ~Sealed() { SetModes(m_Root, true); }
    // The destructor of a copy would open the files while the first object still counts on them
    // being closed.
    Sealed(const Sealed&) = delete;
    Sealed& operator=(const Sealed&) = delete;

private:
    std::filesystem::path m_Root;
};

struct SealedCase
{
    const char* Name;
    const char* Database; // a fixture, or a history of the source tree
    const char* User;
};

class ReadOnlyCopyTest : public testing::TestWithParam<SealedCase>
{
};

TEST_P(ReadOnlyCopyTest, ReadsADatabaseWhoseFilesCannotBeWritten)
{
    const SealedCase& database = GetParam();
    QM_REQUIRE_DATABASE(database.Database);
    const std::unique_ptr<FixtureCopy> copied = CopyOf(database.Database);
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    const std::filesystem::path root = copy.Root().toStdString();
    // Both results are declared outside the blocks, so they outlive the sessions and the sealed
    // modes.
    FullReadResult expected;
    {
        const auto session = OpenEngine(copy.IniPath(), QLatin1String(database.User));
        expected = ReadEverything(*session, true);
    }
    FullReadResult result;
    bool sealed = false;
    {
        // Locals are destroyed in reverse order: the session goes first, then dropped, and the
        // modes are opened last.
        const Sealed modes(root);
        const WriteOverrideDropped dropped;
        // The copy must really refuse writes, or the read below proves nothing.
        const std::string probe = (root / "data" / "um.dat").string();
        const int descriptor = open(probe.c_str(), O_WRONLY);
        // A process with root's privileges can open a 0444 file for writing, which is why the
        // modes alone are not taken as proof.
        sealed = descriptor < 0;
        if (descriptor >= 0)
            close(descriptor);
        if (sealed) {
            const auto session = OpenEngine(copy.IniPath(), QLatin1String(database.User));
            result = ReadEverything(*session, true);
        }
    }
    if (!sealed)
        GTEST_SKIP() << "this process can write to read-only files, so the modes prove nothing here";
    EXPECT_TRUE(result.Errors.isEmpty()) << result.Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.Items, expected.Items);
    EXPECT_EQ(result.Versions, expected.Versions);
    EXPECT_EQ(result.Contents, expected.Contents);
    EXPECT_EQ(result.ContentBytes, expected.ContentBytes);
}

// The last argument names each run after its row, so Name must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Databases,
                         ReadOnlyCopyTest,
                         testing::Values(SealedCase{"small", "small", "Guest"},
                                         SealedCase{"sample", "sourcesafe/writer/sample/sample.history", "Ann"}),
                         [](const testing::TestParamInfo<SealedCase>& row) { return std::string(row.param.Name); });

} // namespace
} // namespace qm::test
