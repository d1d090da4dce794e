// SPDX-License-Identifier: MIT
// The parts of the engine's Database put together by hand over one database, for the tests of
// each part alone: its file store, its location and its item cache with the readers over it.
#pragma once

#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/ContentRebuilder.h"
#include "sourcesafe/engine/DatabaseLocation.h"
#include "sourcesafe/engine/FileStore.h"
#include "sourcesafe/engine/ItemCache.h"
#include "sourcesafe/engine/ItemHistory.h"
#include "sourcesafe/engine/NamesFile.h"

#include <filesystem>

namespace qm::test {

struct EngineParts
{
    explicit EngineParts(const std::filesystem::path& iniPath)
    {
        Location.ReadIni(iniPath, Encoding);
        Location.FindDataFolder(iniPath);
    }

    engine::FileStore Files;
    engine::CodePage Encoding{"cp1252"};
    engine::NamesFile Names;
    engine::DatabaseLocation Location{Files};
    engine::ItemCache Items{Files, Location};
    engine::ItemHistory History{Items, Encoding, Names};
    engine::ContentRebuilder Contents{Items, History, Files, Location};
};

// One outermost call of the item cache while it lives.
class CacheCall
{
public:
    explicit CacheCall(engine::ItemCache& items) : m_Items(items) { m_Items.EnterCall(); }
    ~CacheCall() { m_Items.LeaveCall(); }
    CacheCall(const CacheCall&) = delete;
    CacheCall& operator=(const CacheCall&) = delete;

private:
    engine::ItemCache& m_Items;
};

} // namespace qm::test
