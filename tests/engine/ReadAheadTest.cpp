// The read-ahead of walks, on the fixtures, a generated database and damaged copies: a walk that
// reads ahead gives the same texts, errors and order as one that does not, reads each file once,
// keeps what it read ahead within the cache limit, sees a file changed between two walks and
// leaves no thread reading once it ends.
#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/Database.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/SourceSafeFailure.h"
#include "tests/support/WrittenDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qm::test {
namespace {

using engine::Database;
using engine::WalkReads;

// Everything a dump reads, depth first, as text: children, versions, damage and the CRC of each
// version's content, and every failure with its code, file and message where it happens. check
// runs after each step.
class TextWalk
{
public:
    TextWalk(Database& database, WalkReads reads, std::function<void()> check = {})
        : m_Database(database), m_Reads(reads), m_Check(std::move(check))
    {
    }

    std::string Run()
    {
        const Database::Walk walk(m_Database, m_Reads);
        Visit("AAAAAAAA", "$", true);
        return m_Out.str();
    }

private:
    template <typename Step> void Guarded(const std::string& what, Step&& step)
    {
        try {
            step();
        } catch (const engine::SourceSafeError& failure) {
            m_Out << "  " << what << " failed: " << engine::ErrorCodeName(failure.Code()) << " " << failure.File()
                  << " " << failure.what() << "\n";
        }
        if (m_Check)
            m_Check();
    }

    void Visit(const std::string& physical, const std::string& path, bool isProject)
    {
        m_Out << path << "\n";
        Guarded("versions", [&] {
            const engine::VersionList versions = m_Database.Versions(physical);
            for (const engine::ItemVersion& version : *versions) {
                m_Out << "  " << version.VersionNumber << " " << version.User << " " << version.Action << "\n";
                if (!isProject && m_Reads == WalkReads::HistoriesAndContents)
                    Guarded("content", [&] {
                        m_Out << "    " << engine::Crc32(*m_Database.Content(physical, version.VersionNumber)) << "\n";
                    });
            }
            m_Out << "  " << m_Database.HistoryDamage(physical) << "\n";
        });
        if (!isProject || !m_Visited.insert(physical).second)
            return;
        engine::ChildList children;
        Guarded("children", [&] { children = m_Database.Children(physical); });
        if (!children)
            return;
        for (const engine::ChildItem& child : *children) {
            if (child.Damage) {
                m_Out << path << "/" << child.Name << " damaged: " << child.Damage->what() << "\n";
                continue;
            }
            Visit(child.Physical, path + "/" + child.Name, child.IsProject);
        }
    }

    Database& m_Database;
    WalkReads m_Reads;
    std::function<void()> m_Check;
    std::ostringstream m_Out;
    std::set<std::string> m_Visited;
};

std::unique_ptr<Database> OpenWith(const QString& ini, unsigned threads, const std::string& user = "Admin")
{
    std::unique_ptr<Database> database = Database::Open(ini.toStdString(), user, "", Database::AutomaticCodePage);
    database->SetReadAheadThreads(threads);
    return database;
}

// What damages a copy, by the file it changes.
struct Damage
{
    const char* Name;
    std::function<bool(const FixtureCopy&)> Apply;
};

const Damage Damages[] = {
    {"intact", [](const FixtureCopy&) { return true; }},
    {"a file's item file missing",
     [](const FixtureCopy& copy) { return copy.Remove(copy.PhysicalFile(QStringLiteral("DAAAAAAA"))); }},
    {"a project's data file missing",
     [](const FixtureCopy& copy) { return copy.Remove(copy.DataFile(QStringLiteral("BAAAAAAA"))); }},
    {"an item file cut short",
     [](const FixtureCopy& copy) {
         const QString path = copy.PhysicalFile(QStringLiteral("CAAAAAAA"));
         return copy.Write(path, copy.Read(path).left(200));
     }},
    {"a project's data file cut short",
     [](const FixtureCopy& copy) {
         const QString path = copy.DataFile(QStringLiteral("BAAAAAAA"));
         return copy.Write(path, copy.Read(path).left(100));
     }},
    {"a file's content changed",
     [](const FixtureCopy& copy) {
         const QString path = copy.DataFile(QStringLiteral("DAAAAAAA"));
         return copy.Write(path, copy.Read(path) + "tail");
     }},
};

class ReadAheadTest : public TinyDatabaseTest
{
};

INSTANTIATE_TEST_SUITE_P(Databases, ReadAheadTest, testing::Values("tiny", "written"));

TEST_P(ReadAheadTest, GivesTheSameTextsErrorsAndOrderOnIntactAndDamagedCopies)
{
    for (const Damage& damage : Damages) {
        for (const WalkReads reads : {WalkReads::Histories, WalkReads::HistoriesAndContents}) {
            SCOPED_TRACE(damage.Name);
            const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
            ASSERT_TRUE(copied->IsValid());
            ASSERT_TRUE(damage.Apply(*copied));
            const auto alone = OpenWith(copied->IniPath(), 0);
            const auto ahead = OpenWith(copied->IniPath(), 16);
            const std::string expected = TextWalk(*alone, reads).Run();
            EXPECT_EQ(TextWalk(*ahead, reads).Run(), expected);
            EXPECT_NE(expected.find("$/"), std::string::npos);
        }
    }
}

// The real databases and a generated one with many projects, each read whole.
class ReadAheadDatabaseTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        const std::string name = GetParam();
        if (name == "generated") {
            writer::GeneratorOptions options;
            options.Projects = 40;
            options.Files = 400;
            options.Versions = 1500;
            m_Written.emplace(WrittenDatabase::Generated(options));
            m_Ini = m_Written->IniPath();
            return;
        }
        QM_REQUIRE_FIXTURE(name);
        m_Ini = QString::fromStdString(FixtureIni(name).string());
        if (name == "small")
            m_User = "Guest";
    }

    std::unique_ptr<Database> Open(unsigned threads) const { return OpenWith(m_Ini, threads, m_User); }

    std::optional<WrittenDatabase> m_Written;
    QString m_Ini;
    std::string m_User = "Admin";
};

INSTANTIATE_TEST_SUITE_P(Databases, ReadAheadDatabaseTest, testing::Values("small", "medium", "generated"));

TEST_P(ReadAheadDatabaseTest, GivesTheSameTextsAndReadsEachFileOnce)
{
    const auto alone = Open(0);
    const auto ahead = Open(16);
    const std::size_t aloneBefore = alone->Files().DiskReads();
    const std::size_t aheadBefore = ahead->Files().DiskReads();
    const std::string expected = TextWalk(*alone, WalkReads::HistoriesAndContents).Run();
    EXPECT_EQ(TextWalk(*ahead, WalkReads::HistoriesAndContents).Run(), expected);
    EXPECT_LE(ahead->Files().DiskReads() - aheadBefore, alone->Files().DiskReads() - aloneBefore)
        << "no file is read twice for a walk that reads ahead";
    EXPECT_EQ(ahead->Files().ReadsUnderWay(), 0U);
}

TEST_P(ReadAheadDatabaseTest, KeepsWhatItReadsAheadWithinTheCacheLimit)
{
    constexpr std::size_t Limit = std::size_t{256} << 10;
    const auto ahead = Open(16);
    ahead->SetCacheLimit(Limit);
    std::size_t largest = 0;
    std::size_t most = 0;
    const auto check = [&] {
        const std::size_t held = ahead->Files().ReadAheadBytes();
        most = std::max(most, held);
        EXPECT_LE(held, Limit / 8) << "read ahead and not yet taken, or being read";
        // The cache keeps the item used last whatever its size.
        largest = std::max(largest, ahead->CachedBytes() - held);
        EXPECT_LE(ahead->CachedBytes(), Limit + largest);
    };
    TextWalk(*ahead, WalkReads::HistoriesAndContents, check).Run();
    EXPECT_EQ(ahead->Files().ReadAheadBytes(), 0U) << "the end of the walk lets go of what was not taken";
}

TEST_P(ReadAheadDatabaseTest, AWalkThatEndsEarlyLeavesNoThreadReading)
{
    const auto ahead = Open(16);
    {
        const Database::Walk walk(*ahead, WalkReads::HistoriesAndContents);
        ahead->Children("AAAAAAAA");
        // Stopped at once, while the reads ahead are under way.
    }
    EXPECT_EQ(ahead->Files().ReadsUnderWay(), 0U);
    EXPECT_EQ(ahead->Files().ReadAheadBytes(), 0U);
    const std::size_t reads = ahead->Files().DiskReads();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ahead->Files().DiskReads(), reads) << "nothing reads after the walk ended";
}

TEST_P(ReadAheadTest, SeesAFileChangedBetweenTwoWalksButNotWithinOne)
{
    const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
    ASSERT_TRUE(copied->IsValid());
    const auto database = OpenWith(copied->IniPath(), 16);
    const QString path = copied->PhysicalFile(QStringLiteral("DAAAAAAA"));
    const QByteArray before = copied->Read(path);
    {
        const Database::Walk walk(*database, WalkReads::Histories);
        TextWalk(*database, WalkReads::Histories).Run();
        // What was read ahead and not asked for may still be on its way.
        for (int wait = 0; wait < 100 && database->Files().ReadsUnderWay() > 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::size_t reads = database->Files().DiskReads();
        ASSERT_TRUE(copied->Write(path, before + QByteArray(16, '\0')));
        EXPECT_EQ(database->Versions("DAAAAAAA")->size(), 3U);
        database->Children("BAAAAAAA");
        EXPECT_EQ(database->Files().DiskReads(), reads) << "a walk reads one moment of the database";
    }
    const Database::Walk walk(*database, WalkReads::Histories);
    const std::size_t reads = database->Files().DiskReads();
    database->Versions("DAAAAAAA");
    EXPECT_EQ(database->Files().DiskReads(), reads + 1) << "the next walk reads the changed file again";
}

} // namespace
} // namespace qm::test
