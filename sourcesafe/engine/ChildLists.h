// SPDX-License-Identifier: MIT
// ChildLists: the children of projects, read from their data files in the order written there
// and kept with the project in the item cache. A damaged entry, or entries missing from the end,
// stand in the list as damaged children, so that their neighbours still read.
#pragma once

#include "sourcesafe/engine/CachedItem.h"
#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/DatabaseLocation.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/ItemCache.h"
#include "sourcesafe/engine/NamesFile.h"

namespace qm::engine {

class ChildLists
{
public:
    ChildLists(ItemCache& items,
               FileStore& files,
               const DatabaseLocation& location,
               const CodePage& codePage,
               const NamesFile& names)
        : m_Items(items), m_Files(files), m_Location(location), m_CodePage(codePage), m_Names(names)
    {
    }

    // The children of the item, deleted ones included; none for a file.
    ChildList Of(CachedItem& item);

private:
    ItemCache& m_Items;
    FileStore& m_Files;
    const DatabaseLocation& m_Location;
    const CodePage& m_CodePage;
    const NamesFile& m_Names;
};

} // namespace qm::engine
