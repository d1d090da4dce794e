#include "sourcesafe/engine/ItemCache.h"

#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

namespace qm::engine {

void ItemCache::EnterCall()
{
    if (m_OpenCalls++ == 0) {
        ++m_Call;
        m_Files.Refresh();
    }
}

std::shared_ptr<CachedItem> ItemCache::Get(const std::string& physical)
{
    if (std::shared_ptr<CachedItem> cached = m_Items.Find(physical)) {
        if (cached->CheckedCall == m_Call || (cached->Seen != 0 && cached->Seen == m_Files.Generation()) ||
            m_Files.Read(cached->Path, nullptr, &cached->Seen) == cached->File) {
            cached->CheckedCall = m_Call;
            return cached;
        }
        m_Items.Erase(physical);
    }
    auto item = std::make_shared<CachedItem>();
    item->Physical = physical;
    item->Path = m_Location.PhysicalPath(physical, {});
    item->File = m_Files.Read(item->Path, &item->Stamp, &item->Seen);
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
