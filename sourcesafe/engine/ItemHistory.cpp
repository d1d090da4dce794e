// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/ItemHistory.h"

#include "sourcesafe/engine/ActionText.h"
#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/CommentRecord.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/HistoryWalker.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <limits>
#include <set>

namespace qm::engine {

// Builds an item's version list from its log and, for a branched file, from the logs of the items
// it was branched from. Log walks a log once and keeps its numbers in the cached item; the other
// methods start from it. HistoryChain lists the items to look in, each with an exclusive upper
// bound on its versions, and Decode turns one log record into texts. VisitVersions joins these,
// and the list-returning methods are built on it. A failure in the item's own log is reported,
// while one in a branch parent just shortens the list.
const std::vector<LogRecord>& ItemHistory::Log(CachedItem& item)
{
    if (!item.Log) {
        const RecordReader reader(*item.File, item.Physical, item.Header.EndOffset);
        // A walk that throws leaves item.Log unset, so the next call walks again and meets the
        // same failure.
        item.Log = WalkHistory(reader, item.Header.LastLogOffset, item.Header.LogEntryCount);
        // True when no entry has a higher number than the one before it: 7, 7, 6 passes, 6, 7 does
        // not, and an empty log passes.
        item.NumbersFall = std::is_sorted(item.Log->begin(),
                                          item.Log->end(),
                                          [](const LogRecord& a, const LogRecord& b) { return a.Version > b.Version; });
        // The item has just grown by its log, so the cache has to count its cost anew.
        m_Items.Charge(item);
    }
    return *item.Log;
}

// Reads the record again at the offset the walk noted and converts its texts to UTF-8. Names are
// resolved through the names file only when the action text has to be built, which a check-in from
// the same project as the last one skips.
void ItemHistory::Decode(const CachedItem& holder,
                         const RecordReader& reader,
                         const LogRecord& record,
                         ItemVersion& version,
                         DecodeMemo& memo)
{
    const LogEntry entry = LogEntry::ReadAgain(reader, record.Offset);
    version.VersionNumber = entry.Version;
    version.ActionCode = entry.Action;
    version.Time = entry.Time;
    m_CodePage.ToUtf8(entry.User, version.User);
    m_CodePage.ToUtf8(entry.Label, version.Label);
    m_CodePage.ToUtf8(CommentBytes(reader, entry.CommentOffset, entry.CommentLength), version.Comment);
    m_CodePage.ToUtf8(CommentBytes(reader, entry.LabelCommentOffset, entry.LabelCommentLength), version.LabelComment);
    const bool checkIn = entry.Action == static_cast<std::uint16_t>(format::ActionCode::CheckIn);
    // The remembered action, not the path, shows whether the memo is filled: a new memo has an
    // empty path, which a first check-in with an empty path would match and so get no action text.
    if (checkIn && !memo.CheckInAction.empty() && entry.ProjectPath == memo.CheckInPath) {
        version.Action = memo.CheckInAction;
        return;
    }
    const auto text = [this](const std::string& bytes) { return m_CodePage.ToUtf8(bytes); };
    ActionParts parts;
    parts.Name = text(m_Names.Resolve(entry.Name, entry.Name.IsProject()));
    parts.OldName = text(m_Names.Resolve(entry.OldName, entry.OldName.IsProject()));
    parts.Label = version.Label;
    parts.ProjectPath = text(entry.ProjectPath);
    parts.Branched = !holder.Header.BranchedFrom.empty();
    version.Action = ActionText(entry, parts);
    if (checkIn) {
        memo.CheckInPath = entry.ProjectPath;
        memo.CheckInAction = version.Action;
    }
}

// Visits the item's own versions first, then the inherited ones. Inherited versions follow only
// when the whole of the item's own log was walked and decoded, so the list has no gap before them.
std::optional<SourceSafeError> ItemHistory::VisitVersions(const std::shared_ptr<CachedItem>& item,
                                                          const VersionVisitor& visit)
{
    const RecordReader reader(*item->File, item->Physical, item->Header.EndOffset);
    // Only the item's own log fails a history (a branch parent's failure costs the versions kept
    // there alone): a log that cannot be walked to its end gives the entries before the failure.
    std::optional<SourceSafeError> failure;
    std::vector<LogRecord> partial;
    const std::vector<LogRecord>* own = nullptr;
    try {
        own = &Log(*item);
    } catch (const SourceSafeError& stop) {
        // The second walk takes a place to put its failure and returns the entries it reached,
        // which the throwing walk in Log could not hand over. They stay local and are not kept in
        // the item.
        partial = WalkHistory(reader, item->Header.LastLogOffset, item->Header.LogEntryCount, &failure);
        // Should the second walk report nothing, the first failure stands, so a log that failed
        // does not pass for a complete one.
        failure = failure.value_or(stop);
        own = &partial;
    }
    ItemVersion version;
    DecodeMemo memo;
    for (const LogRecord& entry : *own) {
        try {
            Decode(*item, reader, entry, version, memo);
        } catch (const SourceSafeError& unreadable) {
            // This failure wins over one from the walk, since it concerns an entry nearer the
            // start of the list.
            return unreadable;
        }
        visit(version);
    }
    if (failure)
        return failure;
    const std::vector<HistoryPart> chain = HistoryChain(item);
    for (auto part = chain.begin() + 1; part != chain.end(); ++part) {
        // Parents further along hold still older versions, so going on past one that failed would
        // leave a hole in the middle of the history.
        if (!VisitInherited(*part->Holder, part->Below, visit))
            break;
    }
    return std::nullopt;
}

// With below 5 and a parent log of 7 to 1, all seven entries are decoded but only 4 to 1 are
// visited; an unreadable entry 6 therefore still costs the whole parent. The visits stand outside
// the try, so an exception thrown by visit reaches the caller and is not taken for a damaged
// parent.
bool ItemHistory::VisitInherited(CachedItem& holder, unsigned below, const VersionVisitor& visit)
{
    std::vector<ItemVersion> inherited;
    try {
        const RecordReader reader(*holder.File, holder.Physical, holder.Header.EndOffset);
        DecodeMemo memo;
        for (const LogRecord& entry : Log(holder)) {
            ItemVersion version;
            Decode(holder, reader, entry, version, memo);
            if (version.VersionNumber < below)
                inherited.push_back(std::move(version));
        }
    } catch (const SourceSafeError&) {
        return false;
    }
    for (const ItemVersion& version : inherited)
        visit(version);
    return true;
}

ReadableVersions ItemHistory::VersionsBeforeFailure(const std::shared_ptr<CachedItem>& item)
{
    std::vector<ItemVersion> versions;
    // The visitor must copy, because VisitVersions decodes the next version into the same object.
    std::optional<SourceSafeError> failure =
        VisitVersions(item, [&versions](const ItemVersion& version) { versions.push_back(version); });
    return {std::make_shared<const std::vector<ItemVersion>>(std::move(versions)), std::move(failure)};
}

VersionList ItemHistory::Versions(const std::shared_ptr<CachedItem>& item)
{
    ReadableVersions readable = VersionsBeforeFailure(item);
    if (readable.Failure)
        throw *readable.Failure;
    return readable.Versions;
}

// Follows BranchedFrom from item to item. A file whose FirstVersion is 5 adds its parent with
// Below 5, so the parent answers for versions 1 to 4 only. The item itself has no bound.
std::vector<ItemHistory::HistoryPart> ItemHistory::HistoryChain(const std::shared_ptr<CachedItem>& item)
{
    std::vector<HistoryPart> chain{{item, std::numeric_limits<unsigned>::max()}};
    std::set<std::string> visited{item->Physical};
    for (;;) {
        const ItemHeader& header = chain.back().Holder->Header;
        const std::string from = AsciiUpper(header.BranchedFrom);
        // Ends at an item that was not branched, at one whose own log starts at version 1 and so
        // inherits nothing, or at a parent already seen, which would otherwise loop forever.
        if (from.empty() || header.FirstVersion <= 1 || !visited.insert(from).second)
            return chain;
        try {
            std::shared_ptr<CachedItem> parent = m_Items.Get(from);
            // Walked inside the try so that a parent with a broken log is left out here, and
            // callers can ask for the Log of each holder in the chain.
            Log(*parent);
            chain.push_back({std::move(parent), header.FirstVersion});
        } catch (const SourceSafeError&) {
            return chain;
        }
    }
}

std::shared_ptr<CachedItem> ItemHistory::HolderOfVersion(const std::shared_ptr<CachedItem>& item, unsigned version)
{
    // Most versions asked for are the file's own: only the others need the branch parents.
    Log(*item);
    if (item->HasEntryFor(version))
        return item;
    const std::vector<HistoryPart> chain = HistoryChain(item);
    for (auto part = chain.begin() + 1; part != chain.end(); ++part) {
        Log(*part->Holder);
        // The parent may have gone on after the branch: its version 6 is not the version 6 of a
        // file branched off with FirstVersion 5.
        if (version < part->Below && part->Holder->HasEntryFor(version))
            return part->Holder;
    }
    return nullptr;
}

unsigned ItemHistory::LatestVersion(const std::shared_ptr<CachedItem>& item)
{
    if (!Log(*item).empty())
        return Log(*item).front().Version;
    // Reached when the item's own log is empty. Logs run newest first, so the first entry under
    // the bound is the newest inherited one: with Below 5 and a parent log of 7, 6, 4, 3 the
    // answer is 4.
    for (const HistoryPart& part : HistoryChain(item)) {
        for (const LogRecord& entry : Log(*part.Holder)) {
            if (entry.Version < part.Below)
                return entry.Version;
        }
    }
    throw SourceSafeError(ErrorCode::Corrupt, "file without versions", item->Physical);
}

// If a branched file has 3 entries of its own, a header count of 8 is still sound when the full
// list, 5 inherited versions included, comes to 8. That list is decoded only when the plain counts
// differ, and an unreadable version makes this method throw.
std::string ItemHistory::Damage(const std::shared_ptr<CachedItem>& item)
{
    const std::size_t own = Log(*item).size();
    const std::size_t counted = item->Header.LogEntryCount;
    // A branched file's header may count the versions it inherits too.
    if (own == counted || (!item->Header.BranchedFrom.empty() && Versions(item)->size() == counted))
        return {};
    return "the history holds " + std::to_string(own) + " of the " + std::to_string(counted) +
           " log entries its header counts";
}

} // namespace qm::engine
