// SPDX-License-Identifier: MIT
#include "tests/engine/HandMadeBytes.h"

#include "sourcesafe/engine/Crc.h"

namespace qm::test {

// Appends numbers, text and framed records to one byte vector. Each call returns the builder, so
// calls chain, and the order of the calls is the order of the bytes.
HandMadeBytes& HandMadeBytes::U16(std::uint16_t value)
{
    m_Bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    m_Bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
}

HandMadeBytes& HandMadeBytes::U32(std::uint32_t value)
{
    U16(static_cast<std::uint16_t>(value & 0xFFFF));
    return U16(static_cast<std::uint16_t>(value >> 16));
}

HandMadeBytes& HandMadeBytes::Text(std::string_view text)
{
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
    return *this;
}

HandMadeBytes& HandMadeBytes::Field(std::string_view text, std::size_t size, char filler)
{
    // A text of size bytes or more is cut and gets no NUL. With size 5 and filler 'x', "ab"
    // becomes a, b, 0, x, x, while "abcdef" becomes a to e.
    Text(text.substr(0, size));
    if (text.size() < size) {
        m_Bytes.push_back(0);
        m_Bytes.insert(m_Bytes.end(), size - text.size() - 1, static_cast<std::uint8_t>(filler));
    }
    return *this;
}

HandMadeBytes& HandMadeBytes::Append(const std::vector<std::uint8_t>& bytes)
{
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

HandMadeBytes& HandMadeBytes::Record(std::string_view type, const std::vector<std::uint8_t>& payload, bool crc)
{
    U32(static_cast<std::uint32_t>(payload.size()));
    // The header is 4 + 2 + 2 = 8 bytes only when type has at least two letters; a shorter one
    // moves the CRC and payload forward.
    Text(type.substr(0, 2));
    U16(crc ? engine::Crc16(payload) : 0);
    return Append(payload);
}

std::vector<std::uint8_t> ToBytes(std::string_view text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace qm::test
