#include "sourcesafe/engine/UserFile.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/RecordReader.h"

namespace qm::engine {

std::vector<UserEntry> ReadUserFile(Bytes file, const std::string& fileName)
{
    const RecordReader reader(file, fileName);
    if (file.size() < format::UserFileHeaderSize)
        reader.Fail("user file shorter than its header", 0);
    ByteCursor header(file.first(format::UserFileHeaderSize), fileName);
    if (header.ReadString(format::SignatureSize) != format::UserFileSignature)
        reader.Fail("not a SourceSafe user file", 0);

    const Record usersHeader =
        reader.ReadAt(format::UserFileHeaderSize, format::UsersHeaderRecord, format::UsersHeaderPayloadSize);
    std::vector<UserEntry> users;
    for (std::size_t offset = usersHeader.End(); offset < reader.End();) {
        const Record record = reader.ReadAt(offset);
        offset = record.End();
        if (record.Type != format::UserRecord)
            continue;
        if (record.Payload.size() < format::UserPayloadSize)
            reader.Fail("user record shorter than " + std::to_string(format::UserPayloadSize) + " bytes",
                        record.Offset);
        ByteCursor cursor = reader.PayloadCursor(record);
        UserEntry user;
        user.Name = cursor.ReadString(32);
        user.PasswordHash = cursor.ReadU16();
        user.Flags = cursor.ReadU16();
        users.push_back(std::move(user));
    }
    return users;
}

std::uint16_t PasswordHash(std::string_view password)
{
    std::string text = AsciiUpper(password.substr(0, format::PasswordHashLength));
    text += format::PasswordFiller;
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < format::PasswordHashLength; ++i)
        hash += static_cast<std::uint32_t>(i + 1) * (static_cast<std::uint8_t>(text[i]) ^ format::PasswordXor);
    return static_cast<std::uint16_t>(hash);
}

} // namespace qm::engine
