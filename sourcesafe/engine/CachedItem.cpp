// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/CachedItem.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace qm::engine {

// What a vector held by a shared pointer costs: its block, the pointer's count and the bytes.
template <class T> static std::size_t SharedVectorBytes(const std::shared_ptr<const std::vector<T>>& kept)
{
    // Counts capacity rather than size, since spare room is allocated too.
    return kept ? 2 * sizeof(void*) + sizeof(std::vector<T>) + kept->capacity() * sizeof(T) : 0;
}

std::size_t CachedItem::Footprint() const
{
    std::size_t bytes = sizeof(CachedItem) + TextHeapBytes(Physical) + TextHeapBytes(Path.native()) +
                        TextHeapBytes(Header.Name.ShortName) + TextHeapBytes(Header.DataExt) +
                        TextHeapBytes(Header.ParentPath) + TextHeapBytes(Header.ParentPhysical) +
                        TextHeapBytes(Header.BranchedFrom) + SharedVectorBytes(File);
    // The three pointers can share one vector, which must count once: if all of them hold the same
    // 1 MB block, the total grows by 1 MB, not 3.
    if (CurrentData && CurrentData != File)
        bytes += SharedVectorBytes(CurrentData);
    if (CachedContent && CachedContent != CurrentData && CachedContent != File)
        bytes += SharedVectorBytes(CachedContent);
    if (Log)
        bytes += Log->capacity() * sizeof(LogRecord);
    if (Children) {
        bytes += SharedVectorBytes(Children);
        for (const ChildItem& child : *Children) {
            bytes += TextHeapBytes(child.Name) + TextHeapBytes(child.Physical);
            if (child.Damage)
                bytes += TextHeapBytes(child.Damage->Message()) + TextHeapBytes(child.Damage->File()) +
                         std::strlen(child.Damage->what()) + 1;
        }
    }
    return bytes;
}

std::size_t CachedItem::FirstEntryAtMost(unsigned version) const
{
    // The test is "greater" because lower_bound needs the entries that pass it to come first, and
    // here those are the newer ones. For versions 9, 7, 4 and a wanted 8, only 9 passes, so the
    // result is index 1.
    const auto below = [&](const LogRecord& entry, unsigned number) { return entry.Version > number; };
    if (NumbersFall)
        return static_cast<std::size_t>(std::lower_bound(Log->begin(), Log->end(), version, below) - Log->begin());
    // Halving needs ordered numbers, so a log out of order is scanned from the newest entry.
    // Either way the result is the log's size when no entry qualifies.
    const auto first =
        std::find_if(Log->begin(), Log->end(), [&](const LogRecord& entry) { return entry.Version <= version; });
    return static_cast<std::size_t>(first - Log->begin());
}

bool CachedItem::HasEntryFor(unsigned version) const
{
    if (NumbersFall) {
        const std::size_t at = FirstEntryAtMost(version);
        // A version below the oldest entry gives an index past the end, hence the size check. In
        // 9, 7, 4 a search for 8 lands on 7, so 8 has no entry.
        return at < Log->size() && (*Log)[at].Version == version;
    }
    // Out of order, the first entry at most the version proves nothing: in 4, 9, 7 a search for 7
    // would stop at 4, so the entries are compared one by one.
    return std::any_of(Log->begin(), Log->end(), [&](const LogRecord& entry) { return entry.Version == version; });
}

} // namespace qm::engine
