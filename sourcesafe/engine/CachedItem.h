// SPDX-License-Identifier: MIT
// CachedItem: what the item cache keeps of one item file: its bytes, its header, and what has
// been read from them so far (the numbers of its log entries, child list, current and rebuilt
// content). The texts of the log stay in the bytes until they are asked for. The parts are
// filled in by the readers that need them; Footprint is what the cache's byte limit counts.
#pragma once

#include "sourcesafe/engine/ChildItem.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/ItemHeader.h"
#include "sourcesafe/engine/LogRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

using ChildList = std::shared_ptr<const std::vector<ChildItem>>;
using ContentBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

struct CachedItem
{
    std::string Physical;
    std::filesystem::path Path;
    FileBytes File; // compared with what the file store holds now, to see a changed file
    FileStamp Stamp;
    std::uint64_t CheckedCall = 0; // the call in which File was last compared
    std::uint64_t Seen = 0;        // the file store's generation File is current at; 0: none
    ItemHeader Header;
    std::optional<std::vector<LogRecord>> Log; // newest first, own entries only
    bool NumbersFall = true;                   // from newest to oldest, as in an intact log
    ChildList Children;
    FileBytes CurrentData; // checked against the header's CRC, line ends restored if needed
    // The last content rebuilt, so that walking versions downwards reuses it.
    unsigned CachedVersion = 0;
    ContentBytes CachedContent;
    std::size_t CachedStoredBytes = 0; // behind it: the current data and the deltas applied

    // The bytes this holds on the heap and in itself.
    std::size_t Footprint() const;
    // Once the Log is read: the first entry whose version is at most version, and whether
    // one is that version; by halves where the numbers fall, so that reading a long history
    // version by version does not scan it each time.
    std::size_t FirstEntryAtMost(unsigned version) const;
    bool HasEntryFor(unsigned version) const;
};

// The memory a text kept holds beside itself: none while it fits in the string.
inline std::size_t TextHeapBytes(const std::string& text)
{
    return text.capacity() > 15 ? text.capacity() + 1 : 0;
}

} // namespace qm::engine
