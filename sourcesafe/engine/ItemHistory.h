// ItemHistory: the versions of items, read from the log entries of their item files and kept
// in the item cache. A branched file's older versions live in the file it was branched from.
#pragma once

#include "sourcesafe/engine/CachedItem.h"
#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/ItemCache.h"
#include "sourcesafe/engine/NamesFile.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

// The versions of a history up to the first that cannot be read, and why it cannot.
struct ReadableVersions
{
    VersionList Versions;
    std::optional<SourceSafeError> Failure;
};

class ItemHistory
{
public:
    ItemHistory(ItemCache& items, const CodePage& codePage, const NamesFile& names)
        : m_Items(items), m_CodePage(codePage), m_Names(names)
    {
    }

    // The item's own log entries, newest first.
    const std::vector<LogEntry>& Entries(CachedItem& item);
    // The item's versions, newest first, the ones a branched file inherits included.
    VersionList Versions(const std::shared_ptr<CachedItem>& item);
    // The same up to the first version that cannot be read, with the failure; nothing of it is
    // kept, so that the next read meets the failure again.
    ReadableVersions VersionsBeforeFailure(const std::shared_ptr<CachedItem>& item);
    // The item of the history whose log holds the version; null when none does.
    std::shared_ptr<CachedItem> HolderOfVersion(const std::shared_ptr<CachedItem>& item, unsigned version);
    // The newest version Versions lists; Corrupt when it lists none.
    unsigned LatestVersion(const std::shared_ptr<CachedItem>& item);
    // What makes the history incomplete though it reads; empty when nothing does.
    std::string Damage(const std::shared_ptr<CachedItem>& item);

private:
    VersionList OwnVersions(CachedItem& item);
    ItemVersion ReadVersion(const CachedItem& item, const RecordReader& reader, const LogEntry& entry);
    // The items that hold a file's history, the file first: each holds the versions below the
    // Below of the one before it (a branch parent, those older than the branch point). A parent
    // that cannot be read, or one met twice, ends the chain: its versions are not listed.
    struct HistoryPart
    {
        std::shared_ptr<CachedItem> Holder;
        unsigned Below;
    };
    std::vector<HistoryPart> HistoryChain(const std::shared_ptr<CachedItem>& item);

    ItemCache& m_Items;
    const CodePage& m_CodePage;
    const NamesFile& m_Names;
};

} // namespace qm::engine
