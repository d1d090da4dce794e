// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/UserFile.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>

namespace qm::engine {

// Reads the user list from a database's user file and computes the hash of a password.
// ReadUserFile throws if the file header is too short or has the wrong signature; after that a
// failure becomes a line in Damage and reading goes on, so the list may hold fewer users than the
// file counts. ReadUser reads one record of fixed size.
static constexpr std::size_t UserRecordSize = format::RecordHeaderSize + format::UserPayloadSize;

static UserEntry ReadUser(const RecordReader& reader, std::size_t offset)
{
    const Record record = reader.ReadAt(offset, format::UserRecord, format::UserPayloadSize);
    ByteCursor cursor = reader.PayloadCursor(record);
    UserEntry user;
    user.Name = cursor.ReadString(format::UserNameFieldSize);
    user.PasswordHash = cursor.ReadU16();
    user.Flags = cursor.ReadU16();
    return user;
}

UserList ReadUserFile(Bytes file, const std::string& fileName)
{
    const RecordReader reader(file, fileName);
    if (file.size() < format::UserFileHeaderSize)
        reader.Fail("user file shorter than its header", 0);
    ByteCursor header(file.first(format::UserFileHeaderSize), fileName);
    const std::string signature = header.ReadString(format::SignatureSize);
    // Tested before the general signature check, so that an older format is reported as
    // unsupported and not as corrupt.
    if (signature == format::OlderUserFileSignature)
        throw SourceSafeError(ErrorCode::Unsupported, std::string(format::OlderFormatMessage), fileName);
    if (signature != format::UserFileSignature)
        reader.Fail("not a SourceSafe user file", 0);

    UserList list;
    const std::size_t first = format::UserFileHeaderSize + format::RecordHeaderSize + format::UsersHeaderPayloadSize;
    // Without a readable count every record stands for a user, as long as the file has records.
    std::size_t count = (file.size() - std::min(file.size(), first)) / UserRecordSize;
    try {
        const Record usersHeader =
            reader.ReadAt(format::UserFileHeaderSize, format::UsersHeaderRecord, format::UsersHeaderPayloadSize);
        // If the read above fails, this assignment does not happen and count keeps the number
        // worked out from the file size.
        count = reader.PayloadCursor(usersHeader).ReadU16();
    } catch (const SourceSafeError& failure) {
        list.Damage.push_back("the user count cannot be read: " + std::string(failure.what()));
    }
    // User records have one size, so a damaged one does not hide where the next begins.
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t offset = first + index * UserRecordSize;
        // One line stands for all the users missing: with a count of 5 and three whole records,
        // index 3 begins at the file's end and the loop stops.
        if (offset >= file.size()) {
            list.Damage.push_back(fileName + " holds " + std::to_string(index) + " users, its header counts " +
                                  std::to_string(count));
            break;
        }
        try {
            list.Users.push_back(ReadUser(reader, offset));
        } catch (const SourceSafeError& failure) {
            list.Damage.push_back("user " + std::to_string(index + 1) + " cannot be read: " + failure.what());
        }
    }
    // Records past the count are not users, but a count that wrapped at 65,536 hides real ones.
    const std::size_t records = (file.size() - std::min(file.size(), first)) / UserRecordSize;
    if (records > count)
        list.Damage.push_back(fileName + " holds " + std::to_string(records) + " user records, its header counts " +
                              std::to_string(count) + ": those past the count are not read");
    return list;
}

// Adds up the characters, each XORed with a constant and multiplied by its position from 1, so
// that their order matters, and keeps the low 16 bits. ASCII case and what lies past
// PasswordHashLength have no effect.
std::uint16_t PasswordHash(std::string_view password)
{
    std::string text = AsciiUpper(password.substr(0, format::PasswordHashLength));
    // Makes up the length for a short password. The filler must be at least PasswordHashLength
    // long, or the loop would read past the text of an empty one.
    text += format::PasswordFiller;
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < format::PasswordHashLength; ++i)
        hash += static_cast<std::uint32_t>(i + 1) * (static_cast<std::uint8_t>(text[i]) ^ format::PasswordXor);
    return static_cast<std::uint16_t>(hash);
}

} // namespace qm::engine
