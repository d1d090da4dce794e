/*
 * Keeps parsed items and answers from them for as long as their files stay the same. GetItem is
 * the way in: it finds or reads an item and parses its header, while the log and the child list
 * are parsed at first use and stored in the item. Each such step charges the cache with the item's
 * new footprint. A changed file drops the whole item, so everything derived from it is built anew.
 */
#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/Database_p.h"
#include "sourcesafe/engine/HistoryWalker.h"
#include "sourcesafe/engine/ProjectEntry.h"

#include <algorithm>
#include <functional>

namespace qm::engine {

namespace fs = std::filesystem;

std::shared_ptr<Database::Item> Database::GetItem(const std::string& physical)
{
    if (std::shared_ptr<Item> cached = m_Items.Find(physical)) {
        // The tests run from cheap to costly: already checked in this call, file store still at
        // the generation seen, and last a read whose bytes are compared with those kept.
        if (cached->CheckedCall == m_Call || (cached->Seen != 0 && cached->Seen == m_Files.Generation()) ||
            m_Files.Read(cached->Path, nullptr, &cached->Seen) == cached->File) {
            cached->CheckedCall = m_Call;
            return cached;
        }
        // Callers that still hold the old item keep it alive through their shared pointer; new
        // lookups get the fresh one.
        m_Items.Erase(physical);
    }
    auto item = std::make_shared<Item>();
    item->Physical = physical;
    item->Path = PhysicalPath(physical, {});
    item->File = m_Files.Read(item->Path, &item->Stamp, &item->Seen);
    item->CheckedCall = m_Call;
    item->Header = ItemHeader::Read(RecordReader(*item->File, physical));
    // Later readers of the log are bounded by EndOffset, so an offset beyond the file must fail
    // here.
    if (item->Header.EndOffset > item->File->size())
        throw SourceSafeError(ErrorCode::Corrupt,
                              "item file ends before its end of data at " + std::to_string(item->Header.EndOffset),
                              physical,
                              static_cast<std::int64_t>(item->File->size()));
    // The item is inserted once its header has passed, so a file that fails to parse is not kept
    // and is read again at the next request.
    m_Items.Insert(physical, item, item->Footprint());
    return item;
}

// Counts a buffer once when two members point to the same one, as CurrentData and File or
// CachedContent and CurrentData may. It must be charged again whenever a member is filled or
// dropped, or the cache limit works with an old figure.
std::size_t Database::Item::Footprint() const
{
    std::size_t bytes = sizeof(Item) + (File ? File->size() : 0);
    if (CurrentData && CurrentData != File)
        bytes += CurrentData->size();
    if (CachedContent && CachedContent != CurrentData)
        bytes += CachedContent->size();
    // An estimate: 100 entries count as 100 times the size of a LogEntry plus 66 bytes, whatever
    // their texts hold.
    if (Entries)
        bytes += Entries->size() * (sizeof(LogEntry) + 64 + sizeof(std::uint16_t));
    bytes += VersionBytes;
    if (Children) {
        for (const ChildItem& child : *Children)
            bytes += sizeof(ChildItem) + TextFootprint(child.Name);
    }
    return bytes;
}

bool Database::IsProject(const std::string& physical)
{
    const CallScope call(*this);
    return GetItem(physical)->Header.IsProject();
}

FileStamp Database::ItemStamp(const std::string& physical)
{
    const CallScope call(*this);
    return GetItem(physical)->Stamp;
}

// The reference points into the item, so the caller must hold the item while using it. Numbers is
// filled in the same order, which makes an index into one valid for the other.
const std::vector<LogEntry>& Database::Entries(Item& item)
{
    if (!item.Entries) {
        const RecordReader reader(*item.File, item.Physical, item.Header.EndOffset);
        item.Entries = WalkHistory(reader, item.Header.LastLogOffset, item.Header.LogEntryCount);
        item.Numbers.reserve(item.Entries->size());
        for (const LogEntry& entry : *item.Entries)
            item.Numbers.push_back(entry.Version);
        // Read from the back, the numbers must not decrease: 7, 5, 5, 2 passes, while 7, 4, 5 does
        // not and is searched one by one.
        item.NumbersFall = std::is_sorted(item.Numbers.rbegin(), item.Numbers.rend());
        Charge(item);
    }
    return *item.Entries;
}

std::size_t Database::Item::FirstEntryAtMost(unsigned version) const
{
    // With 7, 5, 5, 2, version 5 gives index 1, version 4 gives index 3, and version 1 gives 4,
    // the size, which means no such entry.
    if (NumbersFall)
        return static_cast<std::size_t>(std::lower_bound(Numbers.begin(), Numbers.end(), version, std::greater<>()) -
                                        Numbers.begin());
    const auto first = std::find_if(Numbers.begin(), Numbers.end(), [&](unsigned number) { return number <= version; });
    return static_cast<std::size_t>(first - Numbers.begin());
}

bool Database::Item::HasEntryFor(unsigned version) const
{
    if (NumbersFall) {
        const std::size_t at = FirstEntryAtMost(version);
        return at < Numbers.size() && Numbers[at] == version;
    }
    return std::find(Numbers.begin(), Numbers.end(), version) != Numbers.end();
}

ChildList Database::Children(const std::string& projectPhysical)
{
    const CallScope call(*this);
    const std::shared_ptr<Item> owner = GetItem(projectPhysical);
    Item& item = *owner;
    // An item that is not a project gets an empty list, which is kept like a full one.
    if (item.Children)
        return item.Children;
    std::vector<ChildItem> children;
    if (item.Header.IsProject()) {
        if (item.Header.DataExt.empty())
            throw SourceSafeError(
                ErrorCode::Corrupt, "item header names no data file", item.Physical, format::ItemFileHeaderSize);
        const FileBytes data = m_Files.Read(PhysicalPath(item.Physical, item.Header.DataExt));
        const std::string fileName = item.Physical + "." + item.Header.DataExt;
        const RecordReader reader(*data, fileName);
        const std::vector<ProjectEntry> entries = ProjectEntry::ReadAll(reader);
        for (const ProjectEntry& entry : entries) {
            ChildItem child;
            // A damaged entry still takes its place in the list, so the number in its name is its
            // position in the data file.
            if (entry.Damage) {
                child.Name = "(damaged entry " + std::to_string(children.size() + 1) + ")";
                child.Damage = entry.Damage;
                children.push_back(std::move(child));
                continue;
            }
            child.Name = m_CodePage.ToUtf8(m_Names.Resolve(entry.Name, entry.IsProject()));
            child.Physical = AsciiUpper(entry.Physical);
            child.IsProject = entry.IsProject();
            child.Deleted = entry.IsDeleted();
            child.Shared = (entry.Flags & format::EntryFlag::Shared) != 0;
            child.Binary = (entry.Flags & format::EntryFlag::Binary) != 0;
            child.PinnedVersion = entry.PinnedVersion;
            children.push_back(std::move(child));
        }
        // The header counts the entries, deleted ones included: a list cut short shows here, as
        // one damaged entry for what is missing, after the entries that could be read.
        if (entries.size() != static_cast<std::size_t>(std::max<std::int16_t>(item.Header.EntryCount, 0))) {
            ChildItem missing;
            // If 5 entries were read and the header counts 7, one child named "(damaged entry 6)"
            // stands for the gap. A negative count is compared as 0.
            missing.Name = "(damaged entry " + std::to_string(children.size() + 1) + ")";
            missing.Damage =
                SourceSafeError(ErrorCode::Corrupt,
                                "project data holds " + std::to_string(entries.size()) +
                                    " entries, its header counts " + std::to_string(item.Header.EntryCount),
                                fileName,
                                static_cast<std::int64_t>(data->size()));
            children.push_back(std::move(missing));
        }
    }
    item.Children = std::make_shared<const std::vector<ChildItem>>(std::move(children));
    Charge(item);
    return item.Children;
}

} // namespace qm::engine
