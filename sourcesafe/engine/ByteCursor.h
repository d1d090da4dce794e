// SPDX-License-Identifier: MIT
// ByteCursor: bounds-checked little-endian reads over bytes of one database file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm::engine {

using Bytes = std::span<const std::uint8_t>;

class ByteCursor
{
public:
    // bytes start at fileOffset inside the file named fileName (used in error messages only).
    ByteCursor(Bytes bytes, std::string_view fileName, std::size_t fileOffset = 0);

    std::size_t Position() const { return m_Position; }
    std::size_t Size() const { return m_Bytes.size(); }
    std::size_t Remaining() const { return m_Bytes.size() - m_Position; }
    // The file offset of the current position.
    std::size_t FileOffset() const { return m_FileOffset + m_Position; }

    void Seek(std::size_t position);
    void Skip(std::size_t count);

    // Inline: every record field goes through these.
    std::uint8_t ReadU8()
    {
        Require(1);
        return m_Bytes[m_Position++];
    }
    std::uint16_t ReadU16()
    {
        Require(2);
        const auto value = static_cast<std::uint16_t>(m_Bytes[m_Position] | (m_Bytes[m_Position + 1] << 8));
        m_Position += 2;
        return value;
    }
    std::int16_t ReadI16() { return static_cast<std::int16_t>(ReadU16()); }
    std::uint32_t ReadU32()
    {
        Require(4);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(m_Bytes[m_Position + i]) << (8 * i);
        m_Position += 4;
        return value;
    }
    Bytes ReadBytes(std::size_t count);
    // A fixed field of count bytes holding text cut at its first NUL; the bytes after it are junk.
    std::string ReadString(std::size_t count);

    // A Corrupt error naming the file and the current offset.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    void Require(std::size_t count) const
    {
        if (count > Remaining())
            FailShort(count);
    }
    [[noreturn]] void FailShort(std::size_t count) const;

    Bytes m_Bytes;
    std::string_view m_FileName;
    std::size_t m_FileOffset;
    std::size_t m_Position = 0;
};

// Text of a fixed field cut at its first NUL.
std::string CutAtNul(Bytes field);

} // namespace qm::engine
