// SPDX-License-Identifier: MIT
// ContentRebuilder: the content of a file at a version, rebuilt from its current data (checked
// against the header's CRC, line ends restored where a text-mode copy stripped them) by applying
// the reverse deltas of its log, newest first. Only the file rebuilt last keeps its rebuilt
// content, so that walking one file's versions downwards costs each delta once and the contents
// of many files never add up.
#pragma once

#include "sourcesafe/engine/CachedItem.h"
#include "sourcesafe/engine/DatabaseLocation.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/ItemCache.h"
#include "sourcesafe/engine/ItemHistory.h"

#include <cstddef>
#include <memory>

namespace qm::engine {

class ContentRebuilder
{
public:
    ContentRebuilder(ItemCache& items, ItemHistory& history, FileStore& files, const DatabaseLocation& location)
        : m_Items(items), m_History(history), m_Files(files), m_Location(location)
    {
    }

    // The content of the file at a version. NotFound for a project or a version its history
    // does not hold, ContentMismatch when the current data fails its CRC, NotAvailable when the
    // version's content is not kept, Corrupt when a rebuild grows past Budget.
    ContentBytes Content(const std::shared_ptr<CachedItem>& file, unsigned version);
    // How large a version rebuilt from these many stored bytes (the current data and the deltas
    // applied) may grow, so that a delta copying the same bytes over and over cannot take the
    // machine's memory.
    static std::size_t Budget(std::size_t storedBytes);

private:
    FileBytes CurrentData(CachedItem& item);

    ItemCache& m_Items;
    ItemHistory& m_History;
    FileStore& m_Files;
    const DatabaseLocation& m_Location;
    std::weak_ptr<CachedItem> m_LastRebuilt; // the one item that keeps a rebuilt content
};

} // namespace qm::engine
