// SPDX-License-Identifier: MIT
// Damaged databases never crash or hang the engine: truncated and bit-flipped copies of the
// fixtures' files go through a full read (tree, versions, contents), and every failure is a
// SourceSafeError. Flips are also made with the record's CRC fixed up afterwards, so that the
// damage reaches the parsers behind the checksum. The mutations are seeded, so a failure names
// one that can be made again.
#include "tests/sourcesafe/FullRead.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/RecordBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

namespace qm::test {
namespace {

// Ends the whole test program, naming the mutation, when one read takes far too long: a hang
// must show as a failure with its cause, not as a time-out of the test run.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds limit) : m_Thread([this, limit] { Watch(limit); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Done = true;
        }
        m_Wake.notify_all();
        m_Thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Start(const std::string& what)
    {
        std::lock_guard lock(m_Mutex);
        m_What = what;
        ++m_Generation;
        m_Wake.notify_all();
    }

private:
    void Watch(std::chrono::seconds limit)
    {
        std::unique_lock lock(m_Mutex);
        while (!m_Done) {
            const unsigned generation = m_Generation;
            if (!m_Wake.wait_for(lock, limit, [&] { return m_Done || m_Generation != generation; })) {
                std::fprintf(stderr,
                             "a full read of a damaged copy did not end within %lld s: %s\n",
                             static_cast<long long>(limit.count()),
                             m_What.c_str());
                std::abort();
            }
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::string m_What;
    unsigned m_Generation = 0;
    bool m_Done = false;
    std::thread m_Thread;
};

struct Target
{
    const char* Physical; // or a path inside data/
    const char* Suffix;
    qsizetype RecordsFrom; // -1: not a record file
};

struct Mutation
{
    QString Description;
    QByteArray Bytes;
};

// A bounded, seeded set of damaged forms of one file.
std::vector<Mutation> Mutations(const QByteArray& original, const Target& target, unsigned seed)
{
    std::vector<Mutation> out;
    std::mt19937 random(seed);
    for (const qsizetype size : {qsizetype{0},
                                 qsizetype{1},
                                 qsizetype{9},
                                 qsizetype{0x34},
                                 qsizetype{0x3C},
                                 original.size() / 3,
                                 original.size() / 2,
                                 original.size() - 1}) {
        if (size >= 0 && size < original.size())
            out.push_back({QStringLiteral("cut to %1 bytes").arg(size), original.left(size)});
    }
    if (original.isEmpty())
        return out;
    for (int i = 0; i < 12; ++i) {
        QByteArray bytes = original;
        const qsizetype at = static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()));
        const int bit = static_cast<int>(random() % 8);
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
        out.push_back({QStringLiteral("bit %1 of byte 0x%2 flipped").arg(bit).arg(at, 0, 16), bytes});
    }
    if (target.RecordsFrom < 0)
        return out;
    const std::vector<qsizetype> records = RecordOffsets(original, target.RecordsFrom);
    for (int i = 0; i < 30 && !records.empty(); ++i) {
        QByteArray bytes = original;
        const qsizetype record = records[random() % records.size()];
        const std::uint32_t length = ReadU32(bytes, record);
        if (length == 0)
            continue;
        // Four bytes at once: offsets and lengths inside payloads are u16 and u32 fields.
        const qsizetype at = record + 8 + static_cast<qsizetype>(random() % length);
        QString what;
        for (qsizetype k = at; k < std::min<qsizetype>(at + 4, record + 8 + length); ++k) {
            bytes[k] = static_cast<char>(random() % 256);
            what += QStringLiteral("%1").arg(static_cast<unsigned char>(bytes[k]), 2, 16, QLatin1Char('0'));
        }
        FixCrc(bytes, record);
        out.push_back({QStringLiteral("bytes at 0x%1 set to %2, record at 0x%3 with its CRC fixed")
                           .arg(at, 0, 16)
                           .arg(what)
                           .arg(record, 0, 16),
                       bytes});
    }
    return out;
}

struct DatabaseCase
{
    const char* Database;
    const char* User;
    std::vector<Target> Targets;
};

TEST(DamagedDatabaseTest, FullReadOfDamagedCopiesOnlyEverFailsCleanly)
{
    const DatabaseCase databases[] = {
        {"tiny",
         "Admin",
         {
             {"AAAAAAAA", "", 0x34}, // root project's item file
             {"BAAAAAAA", ".a", 0},  // project data file: the list of children
             {"DAAAAAAA", "", 0x34}, // file with check-ins and their reverse deltas
             {"DAAAAAAA", ".a", -1}, // its content, line ends lost in copying
             {"names.dat", "", 0},
             {"um.dat", "", 0x34},
         }},
        {"small",
         "Guest",
         {
             {"CAAAAAAA", "", 0x34}, // the labeled project
             {"CAAAAAAA", ".a", 0},
             {"XAAAAAAA", "", 0x34}, // a file with a check-in
             {"CBAAAAAA", ".b", -1},
             {"names.dat", "", 0},
             {"srcsafe.ini", "", -1},
         }},
    };
    Watchdog watchdog(std::chrono::seconds(60));
    int reads = 0;
    int refused = 0; // reads that met at least one error: the damage was seen, not ignored
    unsigned seed = 20231222;
    for (const DatabaseCase& database : databases) {
        if (FixtureIni(database.Database).empty())
            GTEST_SKIP() << "fixture database '" << database.Database << "' not found under " << FixturesDir().string();
        FixtureCopy copy(database.Database);
        ASSERT_TRUE(copy.IsValid());
        for (const Target& target : database.Targets) {
            const QString name = QLatin1String(target.Physical);
            const QString path =
                name.contains(QLatin1Char('.'))
                    ? copy.FilePath((name == QStringLiteral("srcsafe.ini") ? QString() : QStringLiteral("data/")) +
                                    name)
                    : copy.PhysicalFile(name, QLatin1String(target.Suffix));
            const QByteArray original = copy.Read(path);
            ASSERT_FALSE(original.isEmpty()) << path.toStdString();
            for (const Mutation& mutation : Mutations(original, target, seed++)) {
                const std::string what = std::string(database.Database) + " " + target.Physical + target.Suffix + ": " +
                                         mutation.Description.toStdString();
                SCOPED_TRACE(what);
                ASSERT_TRUE(copy.Write(path, mutation.Bytes));
                watchdog.Start(what);
                try {
                    std::unique_ptr<sourcesafe::SourceSafeSession> session;
                    try {
                        session = OpenEngine(copy.IniPath(), QLatin1String(database.User));
                    } catch (const sourcesafe::SourceSafeError&) {
                        // Refusing to open a damaged database is a clean failure.
                        ++refused;
                    }
                    if (session && !ReadEverything(*session, true).Errors.isEmpty())
                        ++refused;
                } catch (const std::exception& error) {
                    ADD_FAILURE() << "not a SourceSafeError: " << error.what();
                }
                ++reads;
            }
            ASSERT_TRUE(copy.Write(path, original));
        }
    }
    RecordProperty("DamagedReads", reads);
    RecordProperty("ReadsWithErrors", refused);
    EXPECT_GT(reads, 0);
}

} // namespace
} // namespace qm::test
