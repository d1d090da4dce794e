#include "sourcesafe/engine/ByteCursor.h"

#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>

namespace qm::engine {

ByteCursor::ByteCursor(Bytes bytes, std::string_view fileName, std::size_t fileOffset)
    : m_Bytes(bytes), m_FileName(fileName), m_FileOffset(fileOffset)
{
}

void ByteCursor::Seek(std::size_t position)
{
    if (position > m_Bytes.size())
        Fail("offset " + std::to_string(position) + " beyond the end of a " + std::to_string(m_Bytes.size()) +
             "-byte field");
    m_Position = position;
}

void ByteCursor::Skip(std::size_t count)
{
    Require(count);
    m_Position += count;
}

void ByteCursor::Require(std::size_t count) const
{
    if (count > Remaining())
        Fail("needs " + std::to_string(count) + " bytes, " + std::to_string(Remaining()) + " left");
}

std::uint8_t ByteCursor::ReadU8()
{
    Require(1);
    return m_Bytes[m_Position++];
}

std::uint16_t ByteCursor::ReadU16()
{
    Require(2);
    const auto value = static_cast<std::uint16_t>(m_Bytes[m_Position] | (m_Bytes[m_Position + 1] << 8));
    m_Position += 2;
    return value;
}

std::int16_t ByteCursor::ReadI16()
{
    return static_cast<std::int16_t>(ReadU16());
}

std::uint32_t ByteCursor::ReadU32()
{
    Require(4);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(m_Bytes[m_Position + i]) << (8 * i);
    m_Position += 4;
    return value;
}

Bytes ByteCursor::ReadBytes(std::size_t count)
{
    Require(count);
    const Bytes field = m_Bytes.subspan(m_Position, count);
    m_Position += count;
    return field;
}

std::string ByteCursor::ReadString(std::size_t count)
{
    return CutAtNul(ReadBytes(count));
}

void ByteCursor::Fail(const std::string& message) const
{
    throw SourceSafeError(
        ErrorCode::Corrupt, message, std::string(m_FileName), static_cast<std::int64_t>(FileOffset()));
}

std::string CutAtNul(Bytes field)
{
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

} // namespace qm::engine
