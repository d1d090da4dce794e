// CachedItem: what the item cache keeps of one item file: its bytes, its header, and what has
// been read from them so far (log entries, versions, child list, current and rebuilt content).
// The parts are filled in by the readers that need them; Footprint is what the cache's byte
// limit counts.
#pragma once

#include "sourcesafe/engine/ChildItem.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/ItemHeader.h"
#include "sourcesafe/engine/ItemVersion.h"
#include "sourcesafe/engine/LogEntry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

using VersionList = std::shared_ptr<const std::vector<ItemVersion>>;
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
    std::optional<std::vector<LogEntry>> Entries; // newest first, own entries only
    std::vector<std::uint16_t> Numbers;           // the version of each entry, to search them fast
    bool NumbersFall = true;                      // from newest to oldest, as in an intact log
    VersionList OwnVersions;
    VersionList Versions; // own and inherited from a branch parent
    ChildList Children;
    FileBytes CurrentData; // checked against the header's CRC, line ends restored if needed
    // The last content rebuilt, so that walking versions downwards reuses it.
    unsigned CachedVersion = 0;
    ContentBytes CachedContent;
    std::size_t CachedStoredBytes = 0; // behind it: the current data and the deltas applied

    std::size_t VersionBytes = 0; // what OwnVersions and Versions hold, counted once each
    // The bytes this holds, roughly.
    std::size_t Footprint() const;
    // Once Entries are read: the first entry whose version is at most version, and whether
    // one is that version; by halves where the numbers fall, so that reading a long history
    // version by version does not scan it each time.
    std::size_t FirstEntryAtMost(unsigned version) const;
    bool HasEntryFor(unsigned version) const;
};

// The memory counted for a text kept.
inline std::size_t TextFootprint(const std::string& text)
{
    return sizeof(std::string) + (text.capacity() > 15 ? text.capacity() : 0);
}

// The memory counted for a list of versions kept.
std::size_t VersionsFootprint(const std::vector<ItemVersion>& versions);

} // namespace qm::engine
