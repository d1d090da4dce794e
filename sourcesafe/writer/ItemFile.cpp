// SPDX-License-Identifier: MIT
#include "sourcesafe/writer/ItemFile.h"

#include "sourcesafe/writer/WriterError.h"

#include <algorithm>
#include <cassert>
#include <fstream>

namespace qm::writer {

// Builds a file as one run of bytes split at m_Flushed: those before it are on disk, the rest wait
// in m_Pending. Append and Patch use offsets into the whole run. Patch changes waiting bytes in
// place but queues changes to flushed ones in m_DiskPatches, which only Close writes, so Close has
// to be called at the end; there is no destructor that does it.
ItemFile::ItemFile(std::filesystem::path path) : m_Path(std::move(path)) {}

std::uint32_t ItemFile::Append(std::span<const std::uint8_t> bytes)
{
    const auto offset = static_cast<std::uint32_t>(Size());
    m_Pending.insert(m_Pending.end(), bytes.begin(), bytes.end());
    return offset;
}

void ItemFile::Patch(std::size_t offset, std::span<const std::uint8_t> bytes)
{
    assert(offset + bytes.size() <= Size());
    // A replacement may straddle what is on disk and what is still in memory.
    std::size_t done = 0;
    if (offset < m_Flushed) {
        // With 100 bytes flushed, 5 bytes at offset 98 split into 2 for the disk and 3 that go to
        // the start of m_Pending.
        done = std::min(bytes.size(), m_Flushed - offset);
        m_DiskPatches.emplace_back(offset, std::vector<std::uint8_t>(bytes.data(), bytes.data() + done));
    }
    std::copy(bytes.data() + done, bytes.data() + bytes.size(), m_Pending.data() + (offset + done - m_Flushed));
}

void ItemFile::Flush()
{
    // A file with no bytes at all still goes on, so that it gets created.
    if (m_Pending.empty() && m_Flushed > 0)
        return;
    // The first flush replaces a file left at this path; later ones add to what this object wrote.
    std::ofstream out(m_Path, std::ios::binary | (m_Flushed == 0 ? std::ios::trunc : std::ios::app));
    out.write(reinterpret_cast<const char*>(m_Pending.data()), static_cast<std::streamsize>(m_Pending.size()));
    if (!out)
        throw WriterError("cannot write " + m_Path.string());
    m_Flushed += m_Pending.size();
    m_Pending.clear();
    m_Pending.shrink_to_fit();
}

void ItemFile::Close()
{
    Flush();
    if (m_DiskPatches.empty())
        return;
    // Opening for both reading and writing keeps the contents and lets writes land at the sought
    // offset, which append mode would not.
    std::fstream file(m_Path, std::ios::binary | std::ios::in | std::ios::out);
    // Applied in the order they were made, so the later of two overlapping replacements wins.
    for (const auto& [offset, bytes] : m_DiskPatches) {
        file.seekp(static_cast<std::streamoff>(offset));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // One check is enough: a failed open, seek or write leaves the stream in a failed state.
    if (!file)
        throw WriterError("cannot write " + m_Path.string());
    m_DiskPatches.clear();
}

} // namespace qm::writer
