// SPDX-License-Identifier: MIT
// RecordBuffer: little-endian bytes being laid out for a database file, with the record framing
// (u32 payload length, two type letters, u16 CRC of the payload) that every file shares.
#pragma once

#include "sourcesafe/engine/Format.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qm::writer {

class RecordBuffer
{
public:
    std::size_t Size() const { return m_Bytes.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<std::uint8_t> Take() { return std::move(m_Bytes); }

    void PutU8(std::uint8_t value);
    void PutU16(std::uint16_t value);
    void PutI16(std::int16_t value);
    void PutU32(std::uint32_t value);
    void PutBytes(std::span<const std::uint8_t> bytes);
    void PutText(std::string_view text);
    // A fixed field of size bytes: the text, then NULs. The text must leave room for one NUL.
    void PutField(std::string_view text, std::size_t size);
    void PutZeros(std::size_t count);
    // Pads with NULs up to size bytes in all.
    void PadTo(std::size_t size);

    // Appends a record of the given type around payload; comments carry no CRC.
    void PutRecord(engine::format::RecordType type, std::span<const std::uint8_t> payload);

private:
    std::vector<std::uint8_t> m_Bytes;
};

} // namespace qm::writer
