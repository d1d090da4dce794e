// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/ItemCache.h"

#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

namespace qm::engine {

// Hands out parsed item files and parses one again only when its file differs from what was kept.
// The outermost EnterCall starts a new call number and refreshes the file store, and Get looks at
// a kept item's file at most once under that number. Each EnterCall needs its LeaveCall: a count
// left above zero would keep later calls from refreshing.
void ItemCache::EnterCall()
{
    if (m_OpenCalls++ == 0) {
        ++m_Call;
        m_Files.Refresh();
    }
}

std::shared_ptr<CachedItem> ItemCache::Get(const std::string& physical)
{
    FileBytes file;
    FileStamp stamp;
    std::uint64_t seen = 0;
    std::filesystem::path path;
    if (std::shared_ptr<CachedItem> cached = m_Items.Find(physical)) {
        // Seen of 0 matches no generation, so such an item is compared with its file once in each
        // call.
        if (cached->CheckedCall == m_Call || (cached->Seen != 0 && cached->Seen == m_Files.Generation())) {
            cached->CheckedCall = m_Call;
            return cached;
        }
        file = m_Files.Read(cached->Path, &stamp, &seen);
        if (file == cached->File) {
            cached->Seen = seen;
            cached->CheckedCall = m_Call;
            return cached;
        }
        // Changed: the bytes just read are the item's new state.
        path = cached->Path;
        // Dropped before the new bytes are parsed, so that a throw further down leaves no outdated
        // item in the cache.
        m_Items.Erase(physical);
    } else {
        path = m_Location.PhysicalPath(physical, {});
        file = m_Files.Read(path, &stamp, &seen);
    }
    auto item = std::make_shared<CachedItem>();
    item->Physical = physical;
    item->Path = std::move(path);
    item->File = std::move(file);
    item->Stamp = stamp;
    item->Seen = seen;
    item->CheckedCall = m_Call;
    item->Header = ItemHeader::Read(RecordReader(*item->File, physical));
    if (item->Header.EndOffset > item->File->size())
        throw SourceSafeError(ErrorCode::Corrupt,
                              "item file ends before its end of data at " + std::to_string(item->Header.EndOffset),
                              physical,
                              static_cast<std::int64_t>(item->File->size()));
    m_Items.Insert(physical, item, item->Footprint());
    return item;
}

} // namespace qm::engine
