#include "sourcesafe/engine/ItemHistory.h"

#include "sourcesafe/engine/ActionText.h"
#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/CommentRecord.h"
#include "sourcesafe/engine/HistoryWalker.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <limits>
#include <set>

namespace qm::engine {

const std::vector<LogEntry>& ItemHistory::Entries(CachedItem& item)
{
    if (!item.Entries) {
        const RecordReader reader(*item.File, item.Physical, item.Header.EndOffset);
        item.Entries = WalkHistory(reader, item.Header.LastLogOffset, item.Header.LogEntryCount);
        item.Numbers.reserve(item.Entries->size());
        for (const LogEntry& entry : *item.Entries)
            item.Numbers.push_back(entry.Version);
        item.NumbersFall = std::is_sorted(item.Numbers.rbegin(), item.Numbers.rend());
        m_Items.Charge(item);
    }
    return *item.Entries;
}

ItemVersion ItemHistory::ReadVersion(const CachedItem& item, const RecordReader& reader, const LogEntry& entry)
{
    const auto text = [this](std::string bytes) { return m_CodePage.ToUtf8(std::move(bytes)); };
    ItemVersion version;
    version.VersionNumber = entry.Version;
    version.ActionCode = entry.Action;
    version.Time = entry.Time;
    version.User = text(entry.User);
    version.Label = text(entry.Label);
    version.Comment = text(ReadComment(reader, entry.CommentOffset, entry.CommentLength));
    version.LabelComment = text(ReadComment(reader, entry.LabelCommentOffset, entry.LabelCommentLength));
    ActionParts parts;
    parts.Name = text(m_Names.Resolve(entry.Name, entry.Name.IsProject()));
    parts.OldName = text(m_Names.Resolve(entry.OldName, entry.OldName.IsProject()));
    parts.Label = version.Label;
    parts.ProjectPath = text(entry.ProjectPath);
    parts.Branched = !item.Header.BranchedFrom.empty();
    version.Action = ActionText(entry, parts);
    return version;
}

VersionList ItemHistory::OwnVersions(CachedItem& item)
{
    if (item.OwnVersions)
        return item.OwnVersions;
    const RecordReader reader(*item.File, item.Physical, item.Header.EndOffset);
    std::vector<ItemVersion> versions;
    versions.reserve(Entries(item).size());
    for (const LogEntry& entry : Entries(item))
        versions.push_back(ReadVersion(item, reader, entry));
    item.OwnVersions = std::make_shared<const std::vector<ItemVersion>>(std::move(versions));
    item.VersionBytes += VersionsFootprint(*item.OwnVersions);
    m_Items.Charge(item);
    return item.OwnVersions;
}

ReadableVersions ItemHistory::VersionsBeforeFailure(const std::shared_ptr<CachedItem>& item)
{
    try {
        return {Versions(item), std::nullopt};
    } catch (const SourceSafeError& failure) {
        // Only the item's own log fails a history (a branch parent's failure costs the versions
        // kept there alone): read it again up to the entry that fails.
        std::optional<SourceSafeError> stop;
        const RecordReader reader(*item->File, item->Physical, item->Header.EndOffset);
        std::vector<ItemVersion> versions;
        for (const LogEntry& entry :
             WalkHistory(reader, item->Header.LastLogOffset, item->Header.LogEntryCount, &stop)) {
            try {
                versions.push_back(ReadVersion(*item, reader, entry));
            } catch (const SourceSafeError& unreadable) {
                stop = unreadable;
                break;
            }
        }
        return {std::make_shared<const std::vector<ItemVersion>>(std::move(versions)), stop.value_or(failure)};
    }
}

VersionList ItemHistory::Versions(const std::shared_ptr<CachedItem>& item)
{
    if (item->Versions)
        return item->Versions;
    const std::vector<HistoryPart> chain = HistoryChain(item);
    if (chain.size() == 1) {
        item->Versions = OwnVersions(*item);
        return item->Versions;
    }
    std::vector<ItemVersion> versions = *OwnVersions(*item);
    // A branch parent whose history cannot be read costs only the versions kept there, which are
    // not listed; the file's own versions stay.
    for (auto part = chain.begin() + 1; part != chain.end(); ++part) {
        VersionList inherited;
        try {
            inherited = OwnVersions(*part->Holder);
        } catch (const SourceSafeError&) {
            break;
        }
        for (const ItemVersion& version : *inherited) {
            if (version.VersionNumber < part->Below)
                versions.push_back(version);
        }
    }
    item->Versions = std::make_shared<const std::vector<ItemVersion>>(std::move(versions));
    item->VersionBytes += VersionsFootprint(*item->Versions);
    m_Items.Charge(*item);
    return item->Versions;
}

std::vector<ItemHistory::HistoryPart> ItemHistory::HistoryChain(const std::shared_ptr<CachedItem>& item)
{
    std::vector<HistoryPart> chain{{item, std::numeric_limits<unsigned>::max()}};
    std::set<std::string> visited{item->Physical};
    for (;;) {
        const ItemHeader& header = chain.back().Holder->Header;
        const std::string from = AsciiUpper(header.BranchedFrom);
        if (from.empty() || header.FirstVersion <= 1 || !visited.insert(from).second)
            return chain;
        try {
            std::shared_ptr<CachedItem> parent = m_Items.Get(from);
            Entries(*parent);
            chain.push_back({std::move(parent), header.FirstVersion});
        } catch (const SourceSafeError&) {
            return chain;
        }
    }
}

std::shared_ptr<CachedItem> ItemHistory::HolderOfVersion(const std::shared_ptr<CachedItem>& item, unsigned version)
{
    // Most versions asked for are the file's own: only the others need the branch parents.
    Entries(*item);
    if (item->HasEntryFor(version))
        return item;
    const std::vector<HistoryPart> chain = HistoryChain(item);
    for (auto part = chain.begin() + 1; part != chain.end(); ++part) {
        Entries(*part->Holder);
        if (version < part->Below && part->Holder->HasEntryFor(version))
            return part->Holder;
    }
    return nullptr;
}

unsigned ItemHistory::LatestVersion(const std::shared_ptr<CachedItem>& item)
{
    if (!Entries(*item).empty())
        return Entries(*item).front().Version;
    for (const HistoryPart& part : HistoryChain(item)) {
        for (const LogEntry& entry : Entries(*part.Holder)) {
            if (entry.Version < part.Below)
                return entry.Version;
        }
    }
    throw SourceSafeError(ErrorCode::Corrupt, "file without versions", item->Physical);
}

std::string ItemHistory::Damage(const std::shared_ptr<CachedItem>& item)
{
    const std::size_t own = Entries(*item).size();
    const std::size_t counted = item->Header.LogEntryCount;
    // A branched file's header may count the versions it inherits too.
    if (own == counted || (!item->Header.BranchedFrom.empty() && Versions(item)->size() == counted))
        return {};
    return "the history holds " + std::to_string(own) + " of the " + std::to_string(counted) +
           " log entries its header counts";
}

} // namespace qm::engine
