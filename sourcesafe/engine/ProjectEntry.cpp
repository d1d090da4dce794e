// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/ProjectEntry.h"

namespace qm::engine {

// Turns the records of a project's data file into a list of children, in one pass from the first
// byte to the reader's end. ReadAll frames each record and hands those of the project entry type
// to ReadEntry, which takes the fields off one cursor in the order they lie in the payload. A
// failure in either step is caught in ReadAll and becomes an entry with Damage set.
static ProjectEntry ReadEntry(const RecordReader& file, const Record& record)
{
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
    entry.Physical = cursor.ReadString(format::PhysicalFieldSize);
    return entry;
}

std::vector<ProjectEntry> ProjectEntry::ReadAll(const RecordReader& file)
{
    // Every entry has the same size, so the one after a damaged record is still found.
    constexpr std::size_t EntrySize = format::RecordHeaderSize + format::ProjectEntryPayloadSize;
    std::vector<ProjectEntry> entries;
    for (std::size_t offset = 0; offset < file.End();) {
        std::size_t next = offset + EntrySize;
        try {
            const Record record = file.ReadAt(offset);
            // Records of other types are stepped over by their own length.
            next = record.End();
            if (record.Type == format::ProjectEntryRecord)
                entries.push_back(ReadEntry(file, record));
        } catch (const SourceSafeError& failure) {
            ProjectEntry damaged;
            damaged.Damage = failure;
            entries.push_back(std::move(damaged));
            // Set again because ReadEntry may fail after next was taken from the record's own
            // length.
            next = offset + EntrySize;
        }
        offset = next;
    }
    return entries;
}

} // namespace qm::engine
