// SPDX-License-Identifier: MIT
// The byte-level pieces of the engine on hand-made bytes: the cursor, the checksums, record
// framing, names.dat, um.dat and the password hash, and the line-end repair.
#include "sourcesafe/engine/ByteCursor.h"
#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/HistoryWalker.h"
#include "sourcesafe/engine/LineEnds.h"
#include "sourcesafe/engine/NamesFile.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/UserFile.h"
#include "tests/engine/HandMadeBytes.h"
#include "tests/support/SourceSafeFailure.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

namespace qm::test {
namespace {

using engine::ErrorCode;

// Feeds hand-made bytes to the engine's readers and checks both what they return and how they
// refuse damage. The helpers build sound files from framed records, and the tests then change
// single bytes or the order of links. ExpectFailure runs a call and checks the error's code, its
// file and, where given, its offset. A record carries a checksum over its payload, so a test aimed
// at a later check has to renew that checksum after changing the payload.
TEST(ByteCursorTest, ReadsLittleEndianAndRefusesToReadPastTheEnd)
{
    const std::vector<std::uint8_t> bytes = HandMadeBytes().U16(0x1234).U32(0xA1B2C3D4).Field("ab", 4, 'x').Bytes();
    engine::ByteCursor cursor(bytes, "FILE", 100);
    EXPECT_EQ(cursor.ReadU16(), 0x1234);
    EXPECT_EQ(cursor.ReadU32(), 0xA1B2C3D4U);
    EXPECT_EQ(cursor.ReadString(4), "ab") << "text is cut at the NUL, the junk after it ignored";
    EXPECT_EQ(cursor.Remaining(), 0U);
    // Errors add the base offset given to the constructor: ten bytes were read, so 100 + 10 is
    // reported.
    ExpectFailure([&] { cursor.ReadU16(); }, ErrorCode::Corrupt, "FILE", 110);
    cursor.Seek(7);
    // Three bytes are left and four are needed; the offset named is where the read began, 100 + 7.
    ExpectFailure([&] { cursor.ReadU32(); }, ErrorCode::Corrupt, "FILE", 107);
    ExpectFailure([&] { cursor.Seek(11); }, ErrorCode::Corrupt, "FILE");
    // The shift needs a std::size_t wider than 40 bits.
    ExpectFailure([&] { cursor.Skip(std::size_t{1} << 40); }, ErrorCode::Corrupt, "FILE");
}

TEST(CrcTest, IsTheReflectedCrc32WithZeroStartAndNoInversion)
{
    EXPECT_EQ(engine::Crc32({}), 0U);
    const std::vector<std::uint8_t> digits = ToBytes("123456789");
    EXPECT_EQ(engine::Crc32(digits), 0x2DFD2D88U);
    // The 16-bit value is the two halves of the 32-bit one combined by XOR: 0x2DFD ^ 0x2D88 =
    // 0x0075.
    EXPECT_EQ(engine::Crc16(digits), 0x0075U);
}

// Long inputs take a faster path than short ones: every length and start gives what the
// definition, one bit at a time, gives.
TEST(CrcTest, EveryLengthAndStartGivesTheBitwiseResult)
{
    const auto bitwise = [](std::span<const std::uint8_t> bytes) {
        std::uint32_t crc = 0;
        for (const std::uint8_t byte : bytes) {
            crc ^= byte;
            // The lowest bit leaves first, and the polynomial is applied only if that bit was 1;
            // this is the reflected form.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1U) != 0 ? 0xEDB88320U ^ (crc >> 1) : crc >> 1;
        }
        return crc;
    };
    // Room for the furthest slice: start 15 plus 4983 bytes ends at 4998.
    std::vector<std::uint8_t> bytes(5000);
    std::uint32_t state = 1;
    for (std::uint8_t& byte : bytes) {
        // A fixed seed and wrapping unsigned arithmetic give the same bytes on every run, so a
        // failure can be repeated.
        state = state * 1103515245U + 12345U;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    for (std::size_t start = 0; start < 16; ++start) {
        // Most sizes sit at or next to multiples of 16 and 64, where code working in blocks hands
        // over to its handling of the rest.
        for (const std::size_t size :
             {0, 1, 15, 16, 17, 63, 64, 65, 79, 80, 127, 128, 129, 191, 255, 256, 4096, 4983}) {
            const std::span<const std::uint8_t> part(bytes.data() + start, size);
            EXPECT_EQ(engine::Crc32(part), bitwise(part)) << "start " << start << ", " << size << " bytes";
        }
    }
}

TEST(RecordReaderTest, FramesRecordsAndChecksEveryLengthAndChecksum)
{
    const std::vector<std::uint8_t> payload = ToBytes("hello");
    const std::vector<std::uint8_t> good =
        HandMadeBytes().Record("EL", payload).Record("MC", ToBytes("note"), false).Bytes();
    const engine::RecordReader reader(good, "CAAAAAAA");
    const engine::Record first = reader.ReadAt(0, engine::format::LogEntryRecord);
    EXPECT_EQ(std::string(first.Payload.begin(), first.Payload.end()), "hello");
    // Eight header bytes and five of payload, so the next record starts at 13.
    EXPECT_EQ(first.End(), 13U);
    const engine::Record comment = reader.ReadAt(13, engine::format::CommentRecord);
    EXPECT_EQ(comment.Payload.size(), 4U) << "a comment has no CRC to check";

    std::vector<std::uint8_t> badCrc = good;
    // Byte 8 is the first after the header, so the payload no longer fits the stored checksum.
    badCrc[8] ^= 0x01;
    std::vector<std::uint8_t> longLength = good;
    // The length fills the first four bytes, low byte first: 5 becomes 0xFF0000FF.
    longLength[0] = 0xFF;
    longLength[3] = 0xFF;
    const std::vector<std::uint8_t> cutHeader(good.begin(), good.begin() + 5);
    struct Row
    {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        std::size_t Offset;
        engine::format::RecordType Expected;
        std::size_t Minimum;
    };
    // The offset near the top guards against overflow: adding the eight header bytes to it wraps
    // round to 4, which looks like a place inside the file.
    const Row rows[] = {
        {"payload changed under its CRC", badCrc, 0, engine::format::LogEntryRecord, 0},
        {"length past the end of the file", longLength, 0, engine::format::LogEntryRecord, 0},
        {"header cut off", cutHeader, 0, engine::format::LogEntryRecord, 0},
        {"offset beyond the file", good, 1000, engine::format::LogEntryRecord, 0},
        {"offset near the top of the range", good, ~std::size_t{0} - 3, engine::format::LogEntryRecord, 0},
        {"another type than expected", good, 0, engine::format::ItemHeaderRecord, 0},
        {"payload shorter than its kind needs", good, 0, engine::format::LogEntryRecord, 404},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const engine::RecordReader damaged(row.Bytes, "CAAAAAAA");
        ExpectFailure([&] { damaged.ReadAt(row.Offset, row.Expected, row.Minimum); },
                      ErrorCode::Corrupt,
                      "CAAAAAAA",
                      static_cast<std::int64_t>(row.Offset));
    }

    // The limit of 15 leaves two header bytes of the second record, so it is refused although the
    // vector holds all of it.
    const engine::RecordReader shortened(good, "CAAAAAAA", 15);
    ExpectFailure([&] { shortened.ReadAt(13); }, ErrorCode::Corrupt, "CAAAAAAA", 13);
}

// names.dat: an HN header of 80 bytes, then one SN record at 0x58 holding a DOS and a long name.
std::vector<std::uint8_t> NamesDat()
{
    const std::vector<std::uint8_t> strings =
        HandMadeBytes().Field("clingB~1.txt", 13).Field("clingBling.txt", 15).Bytes();
    // After the count and one more field come pairs of kind and offset. Offsets count from the
    // start of the strings, so the long name lies at 13, just behind the short name and its NUL.
    const std::vector<std::uint8_t> set =
        HandMadeBytes().U16(2).U16(0x7777).U16(1).U16(0).U16(2).U16(13).Append(strings).Bytes();
    return HandMadeBytes().Record("HN", std::vector<std::uint8_t>(80, 0)).Record("SN", set).Bytes();
}

TEST(NamesFileTest, ResolvesNamesByKindAndFallsBackToTheShortName)
{
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(NamesDat());
    const engine::NamesFile names(bytes, "names.dat");
    EXPECT_EQ(names.Find(0x58, 1).value_or("-"), "clingB~1.txt");
    EXPECT_EQ(names.Find(0x58, 2).value_or("-"), "clingBling.txt");
    EXPECT_FALSE(names.Find(0x58, 10).has_value());

    engine::SsName name;
    // Cut one letter short of the stored long name, so the result shows which of the two Resolve
    // took.
    name.ShortName = "clingBling.tx";
    name.NameOffset = 0x58;
    EXPECT_EQ(names.Resolve(name, false), "clingBling.txt");
    EXPECT_EQ(names.Resolve(name, true), "clingBling.tx") << "a project takes only a project name";
    // Offset 0 means that there is no entry to look up: the short name is used and no error
    // raised.
    name.NameOffset = 0;
    EXPECT_EQ(names.Resolve(name, false), "clingBling.tx");

    // This lies inside the header record's payload, where no record begins.
    ExpectFailure([&] { names.Find(0x10, 2); }, ErrorCode::Corrupt, "names.dat", 0x10);
    std::vector<std::uint8_t> badOffset = NamesDat();
    badOffset[0x58 + 8 + 10] = 0xF0; // the long name's offset, far outside the set
    const std::vector<std::uint8_t> payload(badOffset.begin() + 0x60, badOffset.end());
    // The checksum is renewed over the changed payload; otherwise the record would be refused for
    // its checksum and the name's offset never tested.
    const std::uint16_t crc = engine::Crc16(payload);
    badOffset[0x58 + 6] = static_cast<std::uint8_t>(crc & 0xFF);
    badOffset[0x58 + 7] = static_cast<std::uint8_t>(crc >> 8);
    const engine::NamesFile damaged(std::make_shared<const std::vector<std::uint8_t>>(badOffset), "names.dat");
    ExpectFailure([&] { damaged.Find(0x58, 2); }, ErrorCode::Corrupt, "names.dat", 0x58);
}

// The fields take 40 bytes and the rest is filled with zeros up to 56. The stored hash, 0x6E90, is
// that of the empty password.
std::vector<std::uint8_t> UserRecord(const char* name)
{
    std::vector<std::uint8_t> user = HandMadeBytes().Field(name, 32).U16(0x6E90).U16(0).U32(0x114).Bytes();
    user.resize(56);
    return user;
}

// um.dat with a header counting count users, then the records.
std::vector<std::uint8_t> UserFile(std::uint16_t count, const std::vector<std::vector<std::uint8_t>>& records)
{
    std::vector<std::uint8_t> usersHeader = HandMadeBytes().U16(count).U16(count - 1).U32(1).Bytes();
    usersHeader.resize(64);
    HandMadeBytes file;
    // The text field, the number and the filler take 32 + 2 + 18 = 52 bytes, so the header record
    // starts at 0x34; tests that change the count depend on this.
    file.Field("UserManagement@Microsoft", 32)
        .U16(8)
        .Append(std::vector<std::uint8_t>(18, 0))
        .Record("HU", usersHeader);
    for (const std::vector<std::uint8_t>& record : records)
        file.Append(record);
    return file.Bytes();
}

// Passing false for crc gives a record without a valid checksum, which stands for a damaged user.
std::vector<std::uint8_t> Framed(const char* name, bool crc = true)
{
    return HandMadeBytes().Record("UU", UserRecord(name), crc).Bytes();
}

std::string Names(const engine::UserList& list)
{
    std::string names;
    for (const engine::UserEntry& user : list.Users)
        names += (names.empty() ? "" : ",") + user.Name;
    return names;
}

TEST(UserFileTest, ReadsUsersAndHashesPasswordsAsSourceSafeDoes)
{
    const std::vector<std::uint8_t> file = UserFile(1, {Framed("Admin")});
    const engine::UserList users = engine::ReadUserFile(file, "um.dat");
    // An ASSERT, because the lines below index the first user.
    ASSERT_EQ(users.Users.size(), 1U);
    EXPECT_EQ(users.Users[0].Name, "Admin");
    EXPECT_EQ(users.Users[0].PasswordHash, 0x6E90);
    EXPECT_TRUE(users.Damage.empty());

    struct Row
    {
        const char* Password;
        std::uint16_t Hash;
    };
    // The upper-case and lower-case spellings share one hash, so case does not count in a
    // password.
    const Row rows[] = {{"", 0x6E90}, {"ADAD", 0x6DAF}, {"adad", 0x6DAF}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Password);
        EXPECT_EQ(engine::PasswordHash(row.Password), row.Hash);
    }

    std::vector<std::uint8_t> foreign = file;
    foreign[0] = 'X';
    ExpectFailure([&] { engine::ReadUserFile(foreign, "um.dat"); }, ErrorCode::Corrupt, "um.dat", 0);
}

// The header's count says which records are users: those past it are not read but told, since a
// count that wrapped at 65,536 would hide real users; a damaged record costs only its own user.
TEST(UserFileTest, TheHeaderCountsTheUsersAndADamagedRecordCostsOnlyItself)
{
    std::vector<std::uint8_t> badHeader = UserFile(2, {Framed("Admin"), Framed("Guest")});
    // Skips the eight bytes of record header and turns the count from 2 into 3 without renewing
    // the checksum.
    badHeader[0x34 + 8] ^= 1; // the count, under the header record's CRC
    struct Row
    {
        const char* Name;
        std::vector<std::uint8_t> File;
        const char* Users;
        std::size_t Damage;
    };
    // A wrong count gives one damage entry however many records it concerns: three counted and one
    // present is still one. A damaged record uses up its place in the count, so Guest, the third,
    // is still read.
    const Row rows[] = {
        {"a record past the count", UserFile(2, {Framed("Admin"), Framed("Guest"), Framed("Admin")}), "Admin,Guest", 1},
        {"count of none", UserFile(0, {Framed("Admin")}), "", 1},
        {"damaged record between sound ones",
         UserFile(3, {Framed("Admin"), Framed("Bob", false), Framed("Guest")}),
         "Admin,Guest",
         1},
        {"fewer records than counted", UserFile(3, {Framed("Admin")}), "Admin", 1},
        {"count unreadable: every record", badHeader, "Admin,Guest", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const engine::UserList users = engine::ReadUserFile(row.File, "um.dat");
        EXPECT_EQ(Names(users), row.Users);
        EXPECT_EQ(users.Damage.size(), row.Damage);
    }

    // 65,538 users counted modulo 65,536: two are read, and the rest are told.
    std::vector<std::vector<std::uint8_t>> many(65538, Framed("User"));
    const engine::UserList wrapped = engine::ReadUserFile(UserFile(2, many), "um.dat");
    EXPECT_EQ(wrapped.Users.size(), 2U);
    // The 65,536 records left over share a single message instead of one each.
    ASSERT_EQ(wrapped.Damage.size(), 1U);
    EXPECT_EQ(wrapped.Damage[0],
              "um.dat holds 65538 user records, its header counts 2: those past the count are not read");
}

// A user file of SourceSafe's older format is named as such, not as damage.
TEST(UserFileTest, AnOlderFormatIsNamed)
{
    std::vector<std::uint8_t> older = UserFile(1, {Framed("Admin")});
    const std::string signature = "UserManagement@Icarus";
    // Clears the whole field first, since the new signature is three letters shorter and would
    // otherwise keep the end of the old one.
    std::fill(older.begin(), older.begin() + 32, std::uint8_t{0});
    std::copy(signature.begin(), signature.end(), older.begin());
    try {
        engine::ReadUserFile(older, "um.dat");
        // Without this the test would pass when nothing is thrown.
        ADD_FAILURE() << "read as a user file";
    } catch (const engine::SourceSafeError& error) {
        EXPECT_EQ(error.Code(), ErrorCode::Unsupported);
        EXPECT_EQ(error.Message(), "an older SourceSafe database format; SourceSafe 6's ddconv converts it");
        EXPECT_EQ(error.File(), "um.dat");
    }
}

// Three label entries after eight bytes of filler, each pointing to the previous entry given for
// it (an index, or none); the offsets of the entries come back in offsets.
std::vector<std::uint8_t> LogOfThree(const std::vector<int>& previous, std::vector<std::uint32_t>& offsets)
{
    constexpr std::uint32_t First = 8;
    constexpr std::uint32_t Step = engine::format::RecordHeaderSize + engine::format::LogEntryCommonSize;
    offsets = {First, First + Step, First + 2 * Step};
    HandMadeBytes file;
    file.Append(std::vector<std::uint8_t>(First, 0));
    for (std::size_t at = 0; at < offsets.size(); ++at) {
        HandMadeBytes entry;
        // A link of 0 ends the chain. The filler keeps the first entry away from offset 0, so no
        // real entry can be mistaken for that end.
        entry.U32(previous[at] < 0 ? 0 : offsets[static_cast<std::size_t>(previous[at])])
            .U16(0)
            .U16(static_cast<std::uint16_t>(at + 1))
            .U32(0)
            .Field("Ann", engine::format::UserNameFieldSize)
            .Field("", engine::format::LabelFieldSize)
            .U32(0)
            .U32(0)
            .U16(0)
            .U16(0);
        file.Record("EL", entry.Bytes());
    }
    return file.Bytes();
}

// The chain of previous entries is followed whatever its direction in the file; one that comes
// back to an entry it passed is refused, not walked until the step limit.
TEST(HistoryWalkerTest, FollowsTheChainAnyWayAndRefusesALoop)
{
    // In the step up the file, the walk starts at entry 1, goes on to 2 and then 0, giving
    // versions 2, 3, 1. In the last case it runs 0, 1, 2 and back to 1, so the loop is reported at
    // entry 1 and not at the newest.
    const struct
    {
        const char* Name;
        std::vector<int> Previous; // of the entries at the three offsets
        int Last;
        std::vector<std::uint16_t> Versions; // none: a loop
        int LoopsAt = -1;                    // the entry the loop comes back to
    } cases[] = {
        {"each entry after the one before", {-1, 0, 1}, 2, {3, 2, 1}},
        {"a step up the file", {-1, 2, 0}, 1, {2, 3, 1}},
        {"back to the newest", {2, 0, 1}, 2, {}, 2},
        {"an entry naming itself", {-1, 1, 1}, 2, {}, 1},
        {"a loop after a step up", {1, 2, 1}, 0, {}, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        std::vector<std::uint32_t> offsets;
        const std::vector<std::uint8_t> bytes = LogOfThree(test.Previous, offsets);
        const engine::RecordReader file(bytes, "LOG");
        const std::uint32_t last = offsets[static_cast<std::size_t>(test.Last)];
        if (test.Versions.empty()) {
            ExpectFailure([&] { engine::WalkHistory(file, last); },
                          ErrorCode::Corrupt,
                          "LOG",
                          offsets[static_cast<std::size_t>(test.LoopsAt)]);
            continue;
        }
        std::vector<std::uint16_t> versions;
        // The limit equals the number of entries, so a sound chain that uses all of them must
        // still be accepted.
        for (const engine::LogRecord& entry : engine::WalkHistory(file, last, 3))
            versions.push_back(entry.Version);
        EXPECT_EQ(versions, test.Versions);
    }
}

TEST(LineEndsTest, RestoresCrOnlyWhereItIsMissing)
{
    struct Row
    {
        const char* Name;
        std::string In;
        std::string Out;
    };
    // The leading LF has no byte before it, so a check for a preceding CR must not look back
    // there.
    const Row rows[] = {
        {"empty", "", ""},
        {"bare LF", "a\nb\n", "a\r\nb\r\n"},
        {"CRLF kept", "a\r\nb", "a\r\nb"},
        {"leading LF", "\n", "\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::vector<std::uint8_t> out = engine::RestoreCrLf(ToBytes(row.In));
        EXPECT_EQ(std::string(out.begin(), out.end()), row.Out);
    }
}

} // namespace
} // namespace qm::test
