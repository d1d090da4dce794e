#include "sourcesafe/engine/ProjectEntry.h"

namespace qm::engine {

std::vector<ProjectEntry> ProjectEntry::ReadAll(const RecordReader& file)
{
    std::vector<ProjectEntry> entries;
    for (std::size_t offset = 0; offset < file.End();) {
        const Record record = file.ReadAt(offset);
        offset = record.End();
        if (record.Type != format::ProjectEntryRecord)
            continue;
        if (record.Payload.size() < format::ProjectEntryPayloadSize)
            file.Fail("project entry shorter than " + std::to_string(format::ProjectEntryPayloadSize) + " bytes",
                      record.Offset);
        ByteCursor cursor = file.PayloadCursor(record);
        ProjectEntry entry;
        const std::int16_t kind = cursor.ReadI16();
        if (kind != static_cast<std::int16_t>(format::ItemKind::Project) &&
            kind != static_cast<std::int16_t>(format::ItemKind::File))
            file.Fail("project entry of unknown type " + std::to_string(kind), record.Offset);
        entry.Kind = static_cast<format::ItemKind>(kind);
        entry.Flags = cursor.ReadU16();
        entry.Name = SsName::Read(cursor);
        entry.PinnedVersion = cursor.ReadI16();
        entry.Physical = cursor.ReadString(10);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace qm::engine
