// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/HistoryWalker.h"

#include "sourcesafe/engine/LogEntry.h"

#include <algorithm>
#include <set>

namespace qm::engine {

LogRecord ReadLogRecord(const RecordReader& file, std::size_t offset, std::uint32_t& previousOffset)
{
    const Record record = file.ReadAt(offset, format::LogEntryRecord, format::LogEntryCommonSize);
    // An entry shorter than the writer's own size may lack fields of its action: the full read
    // says which, as it would for a reader of its texts.
    if (record.Payload.size() < format::LogEntryPayloadSize)
        (void)LogEntry::Read(file, offset);
    ByteCursor cursor = file.PayloadCursor(record);
    LogRecord entry;
    entry.Offset = static_cast<std::uint32_t>(offset);
    previousOffset = cursor.ReadU32();
    entry.Action = cursor.ReadU16();
    entry.Version = cursor.ReadU16();
    entry.Time = cursor.ReadU32();
    if (entry.Action == static_cast<std::uint16_t>(format::ActionCode::CheckIn)) {
        cursor.Seek(format::LogEntryCommonSize);
        entry.DeltaOffset = cursor.ReadU32();
    }
    return entry;
}

std::vector<LogRecord> WalkHistory(const RecordReader& file,
                                   std::uint32_t lastOffset,
                                   std::size_t expected,
                                   std::optional<SourceSafeError>* failure)
{
    // No file holds more entries than fit into it, so a longer walk is a loop we failed to see.
    const std::size_t stepLimit = file.End() / (format::RecordHeaderSize + format::LogEntryCommonSize) + 1;
    std::vector<LogRecord> entries;
    entries.reserve(std::min(expected, stepLimit));
    // An intact log runs backwards through its file, so that no entry can lead back to one read
    // already: the offsets are kept to look for a loop only from the first step that does not go
    // down.
    std::set<std::uint32_t> visited;
    for (std::uint32_t offset = lastOffset; offset != 0;) {
        std::uint32_t previous = 0;
        try {
            if (visited.empty() && !entries.empty() && offset >= entries.back().Offset) {
                for (const LogRecord& entry : entries)
                    visited.insert(entry.Offset);
            }
            if (!visited.empty() && !visited.insert(offset).second)
                file.Fail("loop in the chain of log entries", offset);
            if (entries.size() >= stepLimit)
                file.Fail("more log entries than the file can hold", offset);
            entries.push_back(ReadLogRecord(file, offset, previous));
        } catch (const SourceSafeError& stop) {
            if (failure == nullptr)
                throw;
            *failure = stop;
            entries.shrink_to_fit();
            return entries;
        }
        offset = previous;
    }
    // Kept as long as the item is: room made for more than the log holds would be charged too.
    entries.shrink_to_fit();
    return entries;
}

} // namespace qm::engine
