#include "sourcesafe/engine/CachedItem.h"

#include <algorithm>
#include <functional>

namespace qm::engine {

std::size_t CachedItem::Footprint() const
{
    std::size_t bytes = sizeof(CachedItem) + (File ? File->size() : 0);
    if (CurrentData && CurrentData != File)
        bytes += CurrentData->size();
    if (CachedContent && CachedContent != CurrentData)
        bytes += CachedContent->size();
    if (Entries)
        bytes += Entries->size() * (sizeof(LogEntry) + 64 + sizeof(std::uint16_t));
    bytes += VersionBytes;
    if (Children) {
        for (const ChildItem& child : *Children)
            bytes += sizeof(ChildItem) + TextFootprint(child.Name);
    }
    return bytes;
}

std::size_t CachedItem::FirstEntryAtMost(unsigned version) const
{
    if (NumbersFall)
        return static_cast<std::size_t>(std::lower_bound(Numbers.begin(), Numbers.end(), version, std::greater<>()) -
                                        Numbers.begin());
    const auto first = std::find_if(Numbers.begin(), Numbers.end(), [&](unsigned number) { return number <= version; });
    return static_cast<std::size_t>(first - Numbers.begin());
}

bool CachedItem::HasEntryFor(unsigned version) const
{
    if (NumbersFall) {
        const std::size_t at = FirstEntryAtMost(version);
        return at < Numbers.size() && Numbers[at] == version;
    }
    return std::find(Numbers.begin(), Numbers.end(), version) != Numbers.end();
}

std::size_t VersionsFootprint(const std::vector<ItemVersion>& versions)
{
    std::size_t bytes = 0;
    for (const ItemVersion& version : versions) {
        bytes += sizeof(ItemVersion) + TextFootprint(version.User) + TextFootprint(version.Action) +
                 TextFootprint(version.Comment) + TextFootprint(version.Label) + TextFootprint(version.LabelComment);
    }
    return bytes;
}

} // namespace qm::engine
