/*
 * Turns an item's log into version lists and rebuilds the content of old versions. The data file
 * holds the newest content, and the deltas of check-ins lead from there back to older ones. For a
 * branched file the history continues in its parent, so HistoryChain and HolderOfVersion first
 * settle which item's log holds a version, and Content then works with that item's data and
 * deltas. Lists, checked data and the last rebuilt content stay in the items, and each addition is
 * charged to the cache.
 */
#include "sourcesafe/engine/ActionText.h"
#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/CommentRecord.h"
#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/Database_p.h"
#include "sourcesafe/engine/DeltaApplier.h"
#include "sourcesafe/engine/LineEnds.h"

#include <algorithm>
#include <limits>
#include <set>

namespace qm::engine {

namespace fs = std::filesystem;

// Builds one ItemVersion per log entry, in log order. Texts are converted to UTF-8 here, so a
// failure in one comment or name fails the whole list and nothing is kept. HistoryChain,
// HasVersion and LatestVersion use the log entries instead and avoid this cost.
VersionList Database::OwnVersions(Item& item)
{
    if (item.OwnVersions)
        return item.OwnVersions;
    const RecordReader reader(*item.File, item.Physical, item.Header.EndOffset);
    const auto text = [this](std::string bytes) { return m_CodePage.ToUtf8(std::move(bytes)); };
    std::vector<ItemVersion> versions;
    versions.reserve(Entries(item).size());
    for (const LogEntry& entry : Entries(item)) {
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
        versions.push_back(std::move(version));
    }
    item.OwnVersions = std::make_shared<const std::vector<ItemVersion>>(std::move(versions));
    item.VersionBytes += VersionsFootprint(*item.OwnVersions);
    Charge(item);
    return item.OwnVersions;
}

VersionList Database::Versions(const std::string& physical)
{
    const CallScope call(*this);
    return VersionsOf(GetItem(physical));
}

VersionList Database::VersionsOf(const std::shared_ptr<Item>& item)
{
    if (item->Versions)
        return item->Versions;
    const std::vector<HistoryPart> chain = HistoryChain(item);
    // Without a parent both members share one list, so VersionBytes is not raised a second time.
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
            // Parts further down hold still older versions; going on would leave a hole in the
            // middle of the list.
            break;
        }
        for (const ItemVersion& version : *inherited) {
            // The parent may have gone on after the branch. If the branch starts at version 5, the
            // parent's 4, 3, 2 and 1 are taken, but its own 5 and 6 are not.
            if (version.VersionNumber < part->Below)
                versions.push_back(version);
        }
    }
    item->Versions = std::make_shared<const std::vector<ItemVersion>>(std::move(versions));
    item->VersionBytes += VersionsFootprint(*item->Versions);
    Charge(*item);
    return item->Versions;
}

std::vector<Database::HistoryPart> Database::HistoryChain(const std::shared_ptr<Item>& item)
{
    // The file itself has no upper bound, so its own versions all pass the tests against Below.
    std::vector<HistoryPart> chain{{item, std::numeric_limits<unsigned>::max()}};
    std::set<std::string> visited{item->Physical};
    // A branched file's older versions live in the file it was branched from.
    for (;;) {
        const ItemHeader& header = chain.back().Holder->Header;
        const std::string from = AsciiUpper(header.BranchedFrom);
        // The chain ends at an item that was not branched, at one whose log starts at version 1
        // and so leaves nothing to inherit, or at a name already met, which stops two files that
        // name each other as parent from looping forever.
        if (from.empty() || header.FirstVersion <= 1 || !visited.insert(from).second)
            return chain;
        try {
            std::shared_ptr<Item> parent = GetItem(from);
            // Reading the log inside the try makes a damaged parent end the chain here instead of
            // failing in a caller.
            Entries(*parent);
            chain.push_back({std::move(parent), header.FirstVersion});
        } catch (const SourceSafeError&) {
            return chain;
        }
    }
}

std::shared_ptr<Database::Item> Database::HolderOfVersion(const std::shared_ptr<Item>& item, unsigned version)
{
    // Most versions asked for are the file's own: only the others need the branch parents.
    Entries(*item);
    if (item->HasEntryFor(version))
        return item;
    const std::vector<HistoryPart> chain = HistoryChain(item);
    for (auto part = chain.begin() + 1; part != chain.end(); ++part) {
        Entries(*part->Holder);
        // The bound matters as much as the match: a parent's version 6 is not part of a file that
        // branched off at 5, even though the parent's log has an entry with that number.
        if (version < part->Below && part->Holder->HasEntryFor(version))
            return part->Holder;
    }
    return nullptr;
}

bool Database::HasVersion(const std::string& physical, unsigned version)
{
    const CallScope call(*this);
    return HolderOfVersion(GetItem(physical), version) != nullptr;
}

unsigned Database::LatestVersion(const std::string& physical)
{
    const CallScope call(*this);
    const std::shared_ptr<Item> item = GetItem(physical);
    if (!Entries(*item).empty())
        return Entries(*item).front().Version;
    // Reached when the file's own log is empty. Its own part then adds nothing, and the first
    // parent entry below the branch point is the answer.
    for (const HistoryPart& part : HistoryChain(item)) {
        for (const LogEntry& entry : Entries(*part.Holder)) {
            if (entry.Version < part.Below)
                return entry.Version;
        }
    }
    throw SourceSafeError(ErrorCode::Corrupt, "file without versions", physical);
}

// Returns the stored data once it matches the header's CRC, either as it is or with CR LF
// restored. The result is kept, so the checksum is paid once per item read; a mismatch keeps
// nothing and throws again at the next call.
FileBytes Database::CurrentData(Item& item)
{
    if (item.CurrentData)
        return item.CurrentData;
    if (item.Header.DataExt.empty())
        throw SourceSafeError(
            ErrorCode::Corrupt, "item header names no data file", item.Physical, format::ItemFileHeaderSize);
    const std::string fileName = item.Physical + "." + item.Header.DataExt;
    const FileBytes stored = m_Files.Read(PhysicalPath(item.Physical, item.Header.DataExt));
    // Most data files that went through a text-mode copy have no CR left at all; for those the
    // restored form is tried first, so that the usual case costs one checksum.
    const bool likelyStripped = std::find(stored->begin(), stored->end(), std::uint8_t{'\r'}) == stored->end() &&
                                std::find(stored->begin(), stored->end(), std::uint8_t{'\n'}) != stored->end();
    FileBytes bytes;
    if (!likelyStripped && Crc32(*stored) == item.Header.ContentCrc) {
        bytes = stored;
    } else {
        auto restored = std::make_shared<const std::vector<std::uint8_t>>(RestoreCrLf(*stored));
        // Data with LF but no CR may also have been stored that way. It then fails the restored
        // check and passes the plain one that follows, which was skipped above.
        if (Crc32(*restored) == item.Header.ContentCrc)
            bytes = std::move(restored);
        else if (likelyStripped && Crc32(*stored) == item.Header.ContentCrc)
            bytes = stored;
        else
            throw SourceSafeError(ErrorCode::ContentMismatch, "content CRC mismatch", fileName);
    }
    item.CurrentData = bytes;
    Charge(item);
    return bytes;
}

std::size_t Database::RebuildBudget(std::size_t storedBytes)
{
    // Twice the stored bytes leaves room for a version that repeats what the next one holds
    // once; the slack, for small files whose deltas copy a few lines more than once.
    constexpr std::size_t Slack = std::size_t{16} << 20;
    // For example, 3 MiB of stored bytes allow 22 MiB, unless MaxOutput is lower.
    return std::min(DeltaLimits{}.MaxOutput, 2 * storedBytes + Slack);
}

std::string Database::HistoryDamage(const std::string& physical)
{
    const CallScope call(*this);
    const std::shared_ptr<Item> item = GetItem(physical);
    const std::size_t own = Entries(*item).size();
    // A branched file with 3 entries of its own and 4 inherited versions is intact whether its
    // header counts 3 or 7.
    const std::size_t counted = item->Header.LogEntryCount;
    // A branched file's header may count the versions it inherits too.
    if (own == counted || (!item->Header.BranchedFrom.empty() && VersionsOf(item)->size() == counted))
        return {};
    return "the history holds " + std::to_string(own) + " of the " + std::to_string(counted) +
           " log entries its header counts";
}

// Starts from the newest content at hand that is not older than the version asked for, and applies
// deltas downwards. An exception on the way leaves the cached content as it was.
ContentBytes Database::Content(const std::string& physical, unsigned version)
{
    const CallScope call(*this);
    const std::shared_ptr<Item> file = GetItem(physical);
    if (file->Header.IsProject())
        throw SourceSafeError(ErrorCode::NotFound, "a project has no content", physical);
    // For an inherited version the owner is a branch parent, and the parent's data, log and flags
    // are the ones used below.
    const std::shared_ptr<Item> owner = HolderOfVersion(file, version);
    if (!owner)
        throw SourceSafeError(ErrorCode::NotFound, "no version " + std::to_string(version), physical);
    Item& item = *owner;
    const std::vector<LogEntry>& entries = Entries(item);
    std::shared_ptr<const std::vector<std::uint8_t>> content;
    unsigned contentVersion = 0;
    std::size_t stored = 0;
    // Deltas lead only to older versions, so a cached version 5 can serve 5 or 3, but not 6.
    if (item.CachedContent && item.CachedVersion >= version) {
        content = item.CachedContent;
        contentVersion = item.CachedVersion;
        stored = item.CachedStoredBytes;
    } else {
        content = CurrentData(item);
        // The log cannot be empty here, since the owner was chosen for having an entry of this
        // version.
        contentVersion = entries.front().Version;
        stored = content->size();
    }

    const RecordReader reader(*item.File, item.Physical, item.Header.EndOffset);
    const bool latestOnly = (item.Header.FileFlags & format::FileFlag::LatestOnly) != 0;
    // The entries above the version the rebuild starts from were applied already: walking a
    // history downwards costs each delta once, not the whole log again for every version.
    const std::size_t start = item.FirstEntryAtMost(contentVersion);
    for (auto at = entries.begin() + static_cast<std::ptrdiff_t>(start); at != entries.end(); ++at) {
        const LogEntry& entry = *at;
        // The delta of an entry leads to the content before that entry. From 7 down to 5, the
        // deltas of 7 and 6 are applied and the entry of 5 ends the walk.
        if (entry.Version <= version)
            break;
        if (entry.Version > contentVersion || entry.Action != static_cast<std::uint16_t>(format::ActionCode::CheckIn))
            continue;
        if (latestOnly || entry.DeltaOffset == 0)
            throw SourceSafeError(ErrorCode::NotAvailable,
                                  "the content of version " + std::to_string(version) + " is not kept",
                                  item.Physical,
                                  static_cast<std::int64_t>(entry.Offset));
        const Record delta = reader.ReadAt(entry.DeltaOffset, format::DeltaRecord);
        // The delta is added before the budget is worked out. As the sum is cached with the
        // content, going from 7 to 6 and later to 5 ends with the same budget as going from 7 to 5
        // at once.
        stored += delta.Payload.size();
        DeltaLimits limits;
        limits.MaxOutput = RebuildBudget(stored);
        // The result goes into a new buffer, because the old one may be the item's current data or
        // still be held by a caller.
        content = std::make_shared<const std::vector<std::uint8_t>>(
            ApplyDelta(delta.Payload, *content, item.Physical, delta.Offset + format::RecordHeaderSize, limits));
    }
    // The weak pointer does not keep an item alive after the cache has dropped it; in that case
    // there is nothing to release.
    if (const std::shared_ptr<Item> last = m_LastRebuilt.lock(); last && last != owner) {
        last->CachedContent.reset();
        last->CachedVersion = 0;
        Charge(*last);
    }
    m_LastRebuilt = owner;
    item.CachedVersion = version;
    item.CachedContent = content;
    item.CachedStoredBytes = stored;
    Charge(item);
    return content;
}

} // namespace qm::engine
