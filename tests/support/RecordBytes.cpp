// SPDX-License-Identifier: MIT
#include "tests/support/RecordBytes.h"

#include "sourcesafe/engine/Crc.h"

#include <span>

namespace qm::test {

// Reads and patches little-endian numbers in raw bytes and walks records made of an 8-byte header
// and a payload. The header holds the payload length at +0, the type at +4 and the CRC at +6.
// Offsets from RecordOffsets feed the other record functions, and FixCrc has to run after the last
// change to a payload. Callers of the number functions must pass offsets that lie within the
// bytes.
std::uint32_t ReadU32(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    // Goes from the highest byte down, so 34 12 00 00 gives 0x1234. The cast keeps bytes from 0x80
    // up from being sign-extended.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::uint16_t ReadU16(const QByteArray& bytes, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1])
                                                                                 << 8);
}

void WriteU32(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

void WriteU16(QByteArray& bytes, qsizetype at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

std::vector<qsizetype> RecordOffsets(const QByteArray& bytes, qsizetype start)
{
    std::vector<qsizetype> offsets;
    for (qsizetype offset = start; offset + 8 <= bytes.size();) {
        const std::uint32_t length = ReadU32(bytes, offset);
        // Comparing with the bytes left, rather than adding to the offset, keeps a huge length
        // from overflowing.
        if (length > static_cast<std::uint64_t>(bytes.size() - offset - 8))
            break;
        offsets.push_back(offset);
        offset += 8 + static_cast<qsizetype>(length);
    }
    return offsets;
}

QByteArray RecordType(const QByteArray& bytes, qsizetype record)
{
    return bytes.mid(record + 4, 2);
}

void FixCrc(QByteArray& bytes, qsizetype record)
{
    const std::uint32_t length = ReadU32(bytes, record);
    const auto* payload = reinterpret_cast<const std::uint8_t*>(bytes.constData() + record + 8);
    // The CRC covers the payload alone, and the length in the header decides how far that reaches.
    WriteU16(bytes, record + 6, engine::Crc16(std::span(payload, length)));
}

qsizetype FindLogEntry(const QByteArray& itemFile, int version)
{
    for (const qsizetype record : RecordOffsets(itemFile, ItemFileRecords)) {
        // EL payload: +04 u16 action code, +06 u16 version number.
        if (RecordType(itemFile, record) == "EL" && ReadU16(itemFile, record + 8 + 6) == version)
            return record;
    }
    return -1;
}

} // namespace qm::test
