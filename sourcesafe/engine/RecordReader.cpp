// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/RecordReader.h"

#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>

namespace qm::engine {

// Finds records in the bytes of a database file and checks them before handing them out. The
// ReadAt overloads and ReadAgainAt all end in Frame, which tests header and length against m_End
// and then, where asked, the CRC; the overloads add tests of the type and the least payload size.
// Failures go through Fail, which throws with file name and offset. RecordTypeText serves the
// messages and writes unprintable bytes in hex, so that byte 10 becomes \x0a.
std::string RecordTypeText(format::RecordType type)
{
    std::string text;
    for (const char c : {type.First, type.Second}) {
        // Unsigned, so that a byte of 0x80 or more does not turn into a negative index below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
            text += c;
        else
            text += "\\x" + std::string(1, "0123456789abcdef"[byte >> 4]) + "0123456789abcdef"[byte & 15];
    }
    return text;
}

RecordReader::RecordReader(Bytes file, std::string fileName)
    : m_File(file), m_FileName(std::move(fileName)), m_End(file.size())
{
}

// An end past the last byte is cut down to the file's size, so Frame needs to test against m_End
// only.
RecordReader::RecordReader(Bytes file, std::string fileName, std::size_t end)
    : m_File(file), m_FileName(std::move(fileName)), m_End(std::min(end, file.size()))
{
}

Record RecordReader::ReadAt(std::size_t offset) const
{
    return Frame(offset, true);
}

Record RecordReader::ReadAgainAt(std::size_t offset) const
{
    return Frame(offset, false);
}

Record RecordReader::Frame(std::size_t offset, bool checkCrc) const
{
    // Written as a subtraction because offset plus the header size could wrap around; the first
    // test keeps m_End - offset from going below zero. The length is tested the same way further
    // down, before the payload is taken.
    if (offset > m_End || m_End - offset < format::RecordHeaderSize)
        Fail("record header outside the file", offset);
    ByteCursor header(m_File.subspan(offset, format::RecordHeaderSize), m_FileName, offset);
    const std::uint32_t length = header.ReadU32();
    Record record;
    record.Offset = offset;
    record.Type.First = static_cast<char>(header.ReadU8());
    record.Type.Second = static_cast<char>(header.ReadU8());
    record.StoredCrc = header.ReadU16();
    const std::size_t payloadStart = offset + format::RecordHeaderSize;
    if (length > m_End - payloadStart)
        Fail("record of type " + RecordTypeText(record.Type) + " with payload length " + std::to_string(length) +
                 " runs past the end of the data at " + std::to_string(m_End),
             offset);
    record.Payload = m_File.subspan(payloadStart, length);
    if (checkCrc && record.Type != format::CommentRecord) {
        const std::uint16_t computed = Crc16(record.Payload);
        if (computed != record.StoredCrc)
            Fail("CRC mismatch in record of type " + RecordTypeText(record.Type) + ": stored " +
                     std::to_string(record.StoredCrc) + ", computed " + std::to_string(computed),
                 offset);
    }
    return record;
}

// The type is compared after the CRC, so a record that fails its CRC is reported for that and not
// for a wrong type.
Record RecordReader::ReadAt(std::size_t offset, format::RecordType expected) const
{
    Record record = ReadAt(offset);
    if (record.Type != expected)
        Fail("expected a record of type " + RecordTypeText(expected) + ", found " + RecordTypeText(record.Type),
             offset);
    return record;
}

Record RecordReader::ReadAt(std::size_t offset, format::RecordType expected, std::size_t minimumPayload) const
{
    Record record = ReadAt(offset, expected);
    if (record.Payload.size() < minimumPayload)
        Fail("record of type " + RecordTypeText(expected) + " has " + std::to_string(record.Payload.size()) +
                 " payload bytes, expected at least " + std::to_string(minimumPayload),
             offset);
    return record;
}

ByteCursor RecordReader::PayloadCursor(const Record& record) const
{
    return ByteCursor(record.Payload, m_FileName, record.Offset + format::RecordHeaderSize);
}

void RecordReader::Fail(const std::string& message, std::size_t offset) const
{
    throw SourceSafeError(ErrorCode::Corrupt, message, m_FileName, static_cast<std::int64_t>(offset));
}

} // namespace qm::engine
