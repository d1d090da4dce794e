// SPDX-License-Identifier: MIT
// ItemHistory: the versions of items, read from the log entries of their item files. The item
// cache keeps the numbers of each log (LogRecord); the texts are decoded from the item's bytes
// each time they are asked for. A branched file's older versions live in the file it was
// branched from.
#pragma once

#include "sourcesafe/engine/CachedItem.h"
#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/ItemCache.h"
#include "sourcesafe/engine/ItemVersion.h"
#include "sourcesafe/engine/LogEntry.h"
#include "sourcesafe/engine/NamesFile.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <functional>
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
    // Called with each version in turn; the version handed over is reused for the next one.
    using VersionVisitor = std::function<void(const ItemVersion&)>;

    ItemHistory(ItemCache& items, const CodePage& codePage, const NamesFile& names)
        : m_Items(items), m_CodePage(codePage), m_Names(names)
    {
    }

    // The item's own log entries, newest first.
    const std::vector<LogRecord>& Log(CachedItem& item);
    // The item's versions, newest first, the ones a branched file inherits included.
    VersionList Versions(const std::shared_ptr<CachedItem>& item);
    // The same up to the first version that cannot be read, with the failure; nothing of it is
    // kept, so that the next read meets the failure again.
    ReadableVersions VersionsBeforeFailure(const std::shared_ptr<CachedItem>& item);
    // The versions VersionsBeforeFailure lists, handed to visit one by one as they are decoded,
    // and the failure that ended them early, if any.
    std::optional<SourceSafeError> VisitVersions(const std::shared_ptr<CachedItem>& item, const VersionVisitor& visit);
    // The item of the history whose log holds the version; null when none does.
    std::shared_ptr<CachedItem> HolderOfVersion(const std::shared_ptr<CachedItem>& item, unsigned version);
    // The newest version Versions lists; Corrupt when it lists none.
    unsigned LatestVersion(const std::shared_ptr<CachedItem>& item);
    // What makes the history incomplete though it reads; empty when nothing does.
    std::string Damage(const std::shared_ptr<CachedItem>& item);

private:
    // What decoding the entries of a log in turn carries from one to the next: a run of
    // check-ins from one project repeats one action text.
    struct DecodeMemo
    {
        std::string CheckInPath; // code-page bytes
        std::string CheckInAction;
    };
    // The texts of one entry of holder's log, into version, whose room they reuse.
    void Decode(const CachedItem& holder,
                const RecordReader& reader,
                const LogRecord& entry,
                ItemVersion& version,
                DecodeMemo& memo);
    // Every version of holder's own log, each decoded before the first is visited, so that a
    // branch parent whose log cannot be read gives none; false when it cannot be read.
    bool VisitInherited(CachedItem& holder, unsigned below, const VersionVisitor& visit);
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
