#include "sourcesafe/engine/HistoryWalker.h"

#include <algorithm>
#include <set>

namespace qm::engine {

std::vector<LogEntry> WalkHistory(const RecordReader& file,
                                  std::uint32_t lastOffset,
                                  std::size_t expected,
                                  std::optional<SourceSafeError>* failure)
{
    // No file holds more entries than fit into it, so a longer walk is a loop we failed to see.
    const std::size_t stepLimit = file.End() / (format::RecordHeaderSize + format::LogEntryCommonSize) + 1;
    std::vector<LogEntry> entries;
    entries.reserve(std::min(expected, stepLimit));
    // An intact log runs backwards through its file, so that no entry can lead back to one read
    // already: the offsets are kept to look for a loop only from the first step that does not go
    // down.
    std::set<std::uint32_t> visited;
    for (std::uint32_t offset = lastOffset; offset != 0;) {
        try {
            if (visited.empty() && !entries.empty() && offset >= entries.back().Offset) {
                for (const LogEntry& entry : entries)
                    visited.insert(static_cast<std::uint32_t>(entry.Offset));
            }
            if (!visited.empty() && !visited.insert(offset).second)
                file.Fail("loop in the chain of log entries", offset);
            if (entries.size() >= stepLimit)
                file.Fail("more log entries than the file can hold", offset);
            entries.push_back(LogEntry::Read(file, offset));
        } catch (const SourceSafeError& stop) {
            if (failure == nullptr)
                throw;
            *failure = stop;
            return entries;
        }
        offset = entries.back().PreviousOffset;
    }
    return entries;
}

} // namespace qm::engine
