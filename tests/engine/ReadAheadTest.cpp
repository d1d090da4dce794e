// SPDX-License-Identifier: MIT
// The read-ahead of walks, on the fixtures, a generated database and damaged copies, each read
// from the local disk with the read-ahead forced on and through a file system that waits before
// every operation, as a share does: a walk that reads ahead gives the same texts, errors and
// order as one that does not, reads each file once, keeps what it read ahead within the cache
// limit while reads are under way, sees a file changed between two walks and leaves no thread
// behind once it ends.
#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/Database.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/LatencyMount.h"
#include "tests/support/SourceSafeFailure.h"
#include "tests/support/WrittenDatabase.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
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

// Where a test reads a database: from the local disk, the read-ahead forced on after the open,
// or through a file system that waits before every operation, where the read-ahead starts by
// itself, from the open on, as on a share.
enum class Place
{
    Local,
    Share
};

std::string PlaceName(const testing::TestParamInfo<std::tuple<const char*, Place>>& info)
{
    return std::string(std::get<0>(info.param)) + (std::get<1>(info.param) == Place::Share ? "_Share" : "_Local");
}

// A database opened at a place, for as long as it lives.
class PlacedDatabase
{
public:
    static constexpr int ShareDelayMs = 1;

    PlacedDatabase(const QString& ini, Place place, const std::string& user = "Admin")
        : m_Folder(QFileInfo(ini).absolutePath())
    {
        QString opened = ini;
        if (place == Place::Share) {
            m_Mount.emplace(m_Folder, ShareDelayMs);
            opened = m_Mount->Point() + QLatin1Char('/') + QFileInfo(ini).fileName();
        }
        m_Database = Database::Open(opened.toStdString(), user, "", Database::AutomaticCodePage);
        if (place == Place::Local)
            m_Database->SetReadAheadThreads(16);
    }

    Database& operator*() const { return *m_Database; }
    Database* operator->() const { return m_Database.get(); }
    // A text read at the place, with the folder where it was seen named as the local one.
    std::string AsLocal(std::string text) const
    {
        if (!m_Mount)
            return text;
        const std::string point = m_Mount->Point().toStdString();
        const std::string folder = m_Folder.toStdString();
        for (std::size_t at = text.find(point); at != std::string::npos; at = text.find(point, at + folder.size()))
            text.replace(at, point.size(), folder);
        return text;
    }
    // Closes the database; what the file system counted, none for the local disk.
    std::map<QString, long> Close()
    {
        m_Database.reset();
        return m_Mount ? m_Mount->Unmount() : std::map<QString, long>{};
    }

private:
    QString m_Folder;
    std::optional<LatencyMount> m_Mount; // outlives the database
    std::unique_ptr<Database> m_Database;
};

#define QM_REQUIRE_PLACE(place)                                                                                        \
    do {                                                                                                               \
        if ((place) == Place::Share && !LatencyMount::Unavailable().isEmpty())                                         \
            GTEST_SKIP() << "no latency file system: " << LatencyMount::Unavailable().toStdString();                   \
    } while (false)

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
protected:
    virtual Place Where() const { return Place::Local; }

    void SetUp() override
    {
        QM_REQUIRE_PLACE(Where());
        TinyDatabaseTest::SetUp();
    }

    void ExpectTheSameTextsErrorsAndOrderOnIntactAndDamagedCopies() const
    {
        for (const Damage& damage : Damages) {
            SCOPED_TRACE(damage.Name);
            const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
            ASSERT_TRUE(copied->IsValid());
            ASSERT_TRUE(damage.Apply(*copied));
            const auto alone = OpenWith(copied->IniPath(), 0);
            const PlacedDatabase ahead(copied->IniPath(), Where());
            EXPECT_EQ(ahead.AsLocal(testing::PrintToString(ahead->Warnings())),
                      testing::PrintToString(alone->Warnings()));
            for (const WalkReads reads : {WalkReads::Histories, WalkReads::HistoriesAndContents}) {
                const std::string expected = TextWalk(*alone, reads).Run();
                EXPECT_EQ(ahead.AsLocal(TextWalk(*ahead, reads).Run()), expected);
                EXPECT_NE(expected.find("$/"), std::string::npos);
            }
        }
    }

    void ExpectAFileChangedBetweenTwoWalksButNotWithinOneReadAgain() const
    {
        const std::unique_ptr<FixtureCopy> copied = DatabaseCopy();
        ASSERT_TRUE(copied->IsValid());
        const PlacedDatabase database(copied->IniPath(), Where());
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
        // The kernel keeps what a file system in user space said of a file for a second.
        if (Where() == Place::Share)
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        const Database::Walk walk(*database, WalkReads::Histories);
        const std::size_t reads = database->Files().DiskReads();
        database->Versions("DAAAAAAA");
        EXPECT_EQ(database->Files().DiskReads(), reads + 1) << "the next walk reads the changed file again";
    }
};

class ReadAheadShareTest : public ReadAheadTest
{
protected:
    Place Where() const override { return Place::Share; }
};

INSTANTIATE_TEST_SUITE_P(Databases, ReadAheadTest, testing::Values("tiny", "written"));
INSTANTIATE_TEST_SUITE_P(Databases, ReadAheadShareTest, testing::Values("tiny", "written"));

TEST_P(ReadAheadTest, GivesTheSameTextsErrorsAndOrderOnIntactAndDamagedCopies)
{
    ExpectTheSameTextsErrorsAndOrderOnIntactAndDamagedCopies();
}

TEST_P(ReadAheadShareTest, GivesTheSameTextsErrorsAndOrderOnIntactAndDamagedCopies)
{
    ExpectTheSameTextsErrorsAndOrderOnIntactAndDamagedCopies();
}

TEST_P(ReadAheadTest, SeesAFileChangedBetweenTwoWalksButNotWithinOne)
{
    ExpectAFileChangedBetweenTwoWalksButNotWithinOneReadAgain();
}

TEST_P(ReadAheadShareTest, SeesAFileChangedBetweenTwoWalksButNotWithinOne)
{
    ExpectAFileChangedBetweenTwoWalksButNotWithinOneReadAgain();
}

// The real databases and a generated one with many projects, each read whole, at each place.
class ReadAheadDatabaseTest : public testing::TestWithParam<std::tuple<const char*, Place>>
{
protected:
    void SetUp() override
    {
        QM_REQUIRE_PLACE(Where());
        const std::string name = std::get<0>(GetParam());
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

    Place Where() const { return std::get<1>(GetParam()); }
    std::unique_ptr<Database> Alone() const { return OpenWith(m_Ini, 0, m_User); }
    PlacedDatabase Ahead() const { return PlacedDatabase(m_Ini, Where(), m_User); }

    std::optional<WrittenDatabase> m_Written;
    QString m_Ini;
    std::string m_User = "Admin";
};

INSTANTIATE_TEST_SUITE_P(Databases,
                         ReadAheadDatabaseTest,
                         testing::Combine(testing::Values("small", "medium", "generated"),
                                          testing::Values(Place::Local, Place::Share)),
                         PlaceName);

TEST_P(ReadAheadDatabaseTest, GivesTheSameTextsAndReadsEachFileOnce)
{
    const auto alone = Alone();
    PlacedDatabase ahead = Ahead();
    const std::size_t aloneBefore = alone->Files().DiskReads();
    const std::size_t aheadBefore = ahead->Files().DiskReads();
    const std::string expected = TextWalk(*alone, WalkReads::HistoriesAndContents).Run();
    EXPECT_EQ(ahead.AsLocal(TextWalk(*ahead, WalkReads::HistoriesAndContents).Run()), expected);
    EXPECT_LE(ahead->Files().DiskReads() - aheadBefore, alone->Files().DiskReads() - aloneBefore)
        << "no file is read twice for a walk that reads ahead";
    EXPECT_EQ(ahead->Files().ReadsUnderWay(), 0U);
    if (Where() == Place::Share) {
        std::map<QString, long> counts = ahead.Close();
        // The open and the walk: each file opened once, a few guessed ahead and not needed.
        EXPECT_GT(counts[QStringLiteral("distinct_open")], 0);
        EXPECT_LE(counts[QStringLiteral("open")] * 100, counts[QStringLiteral("distinct_open")] * 105);
    }
}

TEST_P(ReadAheadDatabaseTest, KeepsWhatItReadsAheadWithinTheCacheLimit)
{
    constexpr std::size_t Limit = std::size_t{256} << 10;
    const PlacedDatabase ahead = Ahead();
    ahead->SetCacheLimit(Limit);
    std::size_t largest = 0;
    int checks = 0;
    const auto check = [&] {
        // The second check follows the root's child list, which starts the reads ahead: the walk
        // waits there for the first of them, which a loaded machine might otherwise start only
        // after the walk took every file itself.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const bool afterRootList = ++checks == 2;
        while (afterRootList && ahead->Files().DiskReadsAhead() == 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::size_t held = ahead->Files().ReadAheadBytes();
        EXPECT_LE(held, Limit / 8) << "read ahead and not yet taken, or being read";
        // The cache keeps the item used last whatever its size.
        largest = std::max(largest, ahead->CachedBytes() - held);
        EXPECT_LE(ahead->CachedBytes(), Limit + largest);
    };
    TextWalk(*ahead, WalkReads::HistoriesAndContents, check).Run();
    EXPECT_GT(ahead->Files().DiskReadsAhead(), 0U) << "something was read ahead";
    EXPECT_EQ(ahead->Files().ReadAheadBytes(), 0U) << "the end of the walk lets go of what was not taken";
}

TEST_P(ReadAheadDatabaseTest, AWalkThatEndsEarlyLeavesNoThreadBehind)
{
    const PlacedDatabase ahead = Ahead();
    const std::size_t threads = ProcessThreads();
    {
        const Database::Walk walk(*ahead, WalkReads::HistoriesAndContents);
        ahead->Children("AAAAAAAA");
        EXPECT_GT(ProcessThreads(), threads) << "the walk reads ahead";
        // Stopped at once, while the reads ahead are under way.
    }
    EXPECT_EQ(ProcessThreads(), threads);
    EXPECT_EQ(ahead->Files().ReadsUnderWay(), 0U);
    EXPECT_EQ(ahead->Files().ReadAheadBytes(), 0U);
    const std::size_t reads = ahead->Files().DiskReads();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ahead->Files().DiskReads(), reads) << "nothing reads after the walk ended";
}

} // namespace
} // namespace qm::test
