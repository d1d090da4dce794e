// The memory the item cache counts for the texts it keeps, shared by the files of Database.
#pragma once

#include "sourcesafe/engine/ItemVersion.h"

#include <string>
#include <vector>

namespace qm::engine {

inline std::size_t TextFootprint(const std::string& text)
{
    return sizeof(std::string) + (text.capacity() > 15 ? text.capacity() : 0);
}

inline std::size_t VersionsFootprint(const std::vector<ItemVersion>& versions)
{
    std::size_t bytes = 0;
    for (const ItemVersion& version : versions) {
        bytes += sizeof(ItemVersion) + TextFootprint(version.User) + TextFootprint(version.Action) +
                 TextFootprint(version.Comment) + TextFootprint(version.Label) + TextFootprint(version.LabelComment);
    }
    return bytes;
}

} // namespace qm::engine
