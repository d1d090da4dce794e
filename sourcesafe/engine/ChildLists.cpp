// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/ChildLists.h"

#include "sourcesafe/engine/Ascii.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/ProjectEntry.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>

namespace qm::engine {

// Builds a project's child list on the first call and hands the same shared list back on later
// ones. The project's data file is read and parsed into entries, and each entry becomes exactly
// one child, damaged or not, so places in the list match the order of the entries. An item that is
// not a project gets an empty list, which is kept too. An exception leaves the item without a
// list, so the next call reads the file again.
ChildList ChildLists::Of(CachedItem& item)
{
    if (item.Children)
        return item.Children;
    std::vector<ChildItem> children;
    if (item.Header.IsProject()) {
        if (item.Header.DataExt.empty())
            throw SourceSafeError(
                ErrorCode::Corrupt, "item header names no data file", item.Physical, format::ItemFileHeaderSize);
        const FileBytes data = m_Files.Read(m_Location.PhysicalPath(item.Physical, item.Header.DataExt));
        const std::string fileName = item.Physical + "." + item.Header.DataExt;
        const RecordReader reader(*data, fileName);
        const std::vector<ProjectEntry> entries = ProjectEntry::ReadAll(reader);
        for (const ProjectEntry& entry : entries) {
            ChildItem child;
            if (entry.Damage) {
                // The number is the entry's one-based place in the list: with two children already
                // there, the name is "(damaged entry 3)".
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
    m_Items.Charge(item);
    return item.Children;
}

} // namespace qm::engine
