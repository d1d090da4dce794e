// SPDX-License-Identifier: MIT
// Builders of small byte arrays for the engine's tests: little-endian fields and framed records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::test {

class HandMadeBytes
{
public:
    HandMadeBytes& U16(std::uint16_t value);
    HandMadeBytes& U32(std::uint32_t value);
    HandMadeBytes& Text(std::string_view text);
    // text in a field of size bytes, NUL-padded (or with filler after the NUL).
    HandMadeBytes& Field(std::string_view text, std::size_t size, char filler = '\0');
    HandMadeBytes& Append(const std::vector<std::uint8_t>& bytes);
    // A record: payload length, the two type letters, the payload's CRC (0 when crc is false).
    HandMadeBytes& Record(std::string_view type, const std::vector<std::uint8_t>& payload, bool crc = true);

    std::size_t Size() const { return m_Bytes.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<std::uint8_t> m_Bytes;
};

std::vector<std::uint8_t> ToBytes(std::string_view text);

} // namespace qm::test
