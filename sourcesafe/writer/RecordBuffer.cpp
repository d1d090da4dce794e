// SPDX-License-Identifier: MIT
#include "sourcesafe/writer/RecordBuffer.h"

#include "sourcesafe/engine/Crc.h"

#include <algorithm>
#include <cassert>

namespace qm::writer {

namespace format = engine::format;

// Lays out bytes by adding to the end of m_Bytes, numbers low byte first whatever the machine's
// own order. PutRecord needs its payload complete, since length and CRC go before it, so a payload
// is built in another buffer; a span of this buffer's own bytes would dangle once the vector
// grows.
void RecordBuffer::PutU8(std::uint8_t value)
{
    m_Bytes.push_back(value);
}

void RecordBuffer::PutU16(std::uint16_t value)
{
    m_Bytes.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    m_Bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The cast keeps the two's complement bits: -2 is stored as FE FF.
void RecordBuffer::PutI16(std::int16_t value)
{
    PutU16(static_cast<std::uint16_t>(value));
}

void RecordBuffer::PutU32(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        m_Bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFU));
}

void RecordBuffer::PutBytes(std::span<const std::uint8_t> bytes)
{
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
}

void RecordBuffer::PutText(std::string_view text)
{
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
}

// A 5-byte text in a field of 34 is followed by 29 NULs. With asserts compiled out, a longer text
// is cut to size - 1 bytes, so the field keeps its width and a final NUL. The size must not be 0.
void RecordBuffer::PutField(std::string_view text, std::size_t size)
{
    assert(text.size() < size);
    const std::size_t length = std::min(text.size(), size - 1);
    PutText(text.substr(0, length));
    PutZeros(size - length);
}

void RecordBuffer::PutZeros(std::size_t count)
{
    m_Bytes.insert(m_Bytes.end(), count, std::uint8_t{0});
}

// Counts from the start of the buffer, not from the last item put; a buffer already longer is left
// as it is.
void RecordBuffer::PadTo(std::size_t size)
{
    if (m_Bytes.size() < size)
        PutZeros(size - m_Bytes.size());
}

void RecordBuffer::PutRecord(format::RecordType type, std::span<const std::uint8_t> payload)
{
    PutU32(static_cast<std::uint32_t>(payload.size()));
    PutU8(static_cast<std::uint8_t>(type.First));
    PutU8(static_cast<std::uint8_t>(type.Second));
    PutU16(type == format::CommentRecord ? std::uint16_t{0} : engine::Crc16(payload));
    PutBytes(payload);
}

} // namespace qm::writer
