// SPDX-License-Identifier: MIT
// RecordReader: the record framing shared by every database file (u32 payload length, two type
// letters, u16 CRC, payload), checked against the end of the data before anything is used.
#pragma once

#include "sourcesafe/engine/ByteCursor.h"
#include "sourcesafe/engine/Format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::engine {

struct Record
{
    std::size_t Offset = 0; // of the record header in the file
    format::RecordType Type;
    std::uint16_t StoredCrc = 0;
    Bytes Payload;

    std::size_t End() const { return Offset + format::RecordHeaderSize + Payload.size(); }
};

std::string RecordTypeText(format::RecordType type);

class RecordReader
{
public:
    // file: every byte of one database file; only records ending at or before end are read
    // (an item file's header gives its own end of valid data).
    RecordReader(Bytes file, std::string fileName);
    RecordReader(Bytes file, std::string fileName, std::size_t end);

    const std::string& FileName() const { return m_FileName; }
    Bytes FileBytes() const { return m_File; }
    std::size_t End() const { return m_End; }

    // The record whose header is at offset; its CRC is checked except for comments, which have none.
    Record ReadAt(std::size_t offset) const;
    // A record that ReadAt has checked in these same bytes, framed again without its CRC.
    Record ReadAgainAt(std::size_t offset) const;
    // The same, failing unless the record is of the expected type.
    Record ReadAt(std::size_t offset, format::RecordType expected) const;
    // The same, also failing unless the payload is at least minimumPayload bytes long.
    Record ReadAt(std::size_t offset, format::RecordType expected, std::size_t minimumPayload) const;

    // A cursor over a record's payload that names this file and the payload's offset in errors.
    ByteCursor PayloadCursor(const Record& record) const;

    [[noreturn]] void Fail(const std::string& message, std::size_t offset) const;

private:
    Record Frame(std::size_t offset, bool checkCrc) const;

    Bytes m_File;
    std::string m_FileName;
    std::size_t m_End;
};

} // namespace qm::engine
