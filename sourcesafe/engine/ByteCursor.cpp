// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/ByteCursor.h"

#include "sourcesafe/engine/SourceSafeError.h"

#include <cstring>

namespace qm::engine {

// Reads forward through borrowed bytes, checking the length before each step and reporting an
// overrun as a Corrupt error through Fail. The bytes and the file name are only views, so their
// owners must outlive the cursor, and the bytes also any field ReadBytes returned.
ByteCursor::ByteCursor(Bytes bytes, std::string_view fileName, std::size_t fileOffset)
    : m_Bytes(bytes), m_FileName(fileName), m_FileOffset(fileOffset)
{
}

void ByteCursor::Seek(std::size_t position)
{
    // The end itself is a valid position. Keeping the position at or below the size is what stops
    // the subtraction in Remaining() from wrapping.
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

void ByteCursor::FailShort(std::size_t count) const
{
    Fail("needs " + std::to_string(count) + " bytes, " + std::to_string(Remaining()) + " left");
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
    // The name is copied because the exception can outlive the view. A cursor starting at file
    // offset 100 and standing at position 8 reports 108.
    throw SourceSafeError(
        ErrorCode::Corrupt, message, std::string(m_FileName), static_cast<std::int64_t>(FileOffset()));
}

std::string CutAtNul(Bytes field)
{
    const char* text = reinterpret_cast<const char*>(field.data());
    // An empty span may have a null pointer, which memchr must not be given. A field without a NUL
    // is kept whole.
    const void* nul = field.empty() ? nullptr : std::memchr(text, 0, field.size());
    return std::string(text, nul != nullptr ? static_cast<const char*>(nul) : text + field.size());
}

} // namespace qm::engine
