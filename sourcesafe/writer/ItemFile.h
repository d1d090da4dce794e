// SPDX-License-Identifier: MIT
// ItemFile: one database file being written front to back. Bytes are kept in memory and
// appended to the file on disk when the writer asks, so that a large database never has to
// fit in memory; bytes already on disk can still be replaced (the header, an emptied link).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

namespace qm::writer {

class ItemFile
{
public:
    explicit ItemFile(std::filesystem::path path);

    std::size_t Size() const { return m_Flushed + m_Pending.size(); }

    // Appends bytes and returns the file offset where they start.
    std::uint32_t Append(std::span<const std::uint8_t> bytes);
    // Replaces bytes at offset, which must already be part of the file.
    void Patch(std::size_t offset, std::span<const std::uint8_t> bytes);
    // Appends what is in memory to the file on disk.
    void Flush();
    // Flushes and applies the replacements of bytes that were already on disk.
    void Close();

private:
    std::filesystem::path m_Path;
    std::size_t m_Flushed = 0;
    std::vector<std::uint8_t> m_Pending;
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> m_DiskPatches;
};

} // namespace qm::writer
