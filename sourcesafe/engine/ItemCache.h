// SPDX-License-Identifier: MIT
// ItemCache: the item files of a database, parsed and kept with what has been read from them,
// up to a byte limit (the least recently used item goes first and is read again when needed).
// A kept item is compared with its file at its first use in each call, so that a changed file
// is read anew; a call that makes many lookups for one answer opens one call around them.
#pragma once

#include "sourcesafe/engine/CachedItem.h"
#include "sourcesafe/engine/DatabaseLocation.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/LruCache.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qm::engine {

class ItemCache
{
public:
    static constexpr std::size_t DefaultLimit = std::size_t{64} << 20;

    ItemCache(FileStore& files, const DatabaseLocation& location) : m_Files(files), m_Location(location) {}

    void SetLimit(std::size_t bytes) { m_Items.SetLimit(bytes); }
    std::size_t Cost() const { return m_Items.Cost(); }

    // Calls nest; the outermost one takes in the changes the file store was told of.
    void EnterCall();
    void LeaveCall() { --m_OpenCalls; }
    // Tells one outermost call from the next.
    std::uint64_t CurrentCall() const { return m_Call; }

    // The parsed item file, parsed again when the file has changed since. Corrupt when its
    // header is damaged or counts more bytes than the file holds.
    std::shared_ptr<CachedItem> Get(const std::string& physical);
    // The item kept, as it was kept, without looking at its file; null when none is kept. For
    // plans only: what is read goes through Get.
    std::shared_ptr<const CachedItem> Kept(const std::string& physical) const { return m_Items.Peek(physical); }
    // Counts what a kept item holds after it has read more.
    void Charge(const CachedItem& item) { m_Items.Charge(item.Physical, &item, item.Footprint()); }

private:
    FileStore& m_Files;
    const DatabaseLocation& m_Location;
    LruCache<CachedItem> m_Items{DefaultLimit};
    std::uint64_t m_Call = 0;
    int m_OpenCalls = 0;
};

} // namespace qm::engine
