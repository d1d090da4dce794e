// HistoryWalker: an item's log entries from the newest back to the first, following the
// previous-entry chain (never scanning) with a step limit and a cycle check.
#pragma once

#include "sourcesafe/engine/LogEntry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm::engine {

// Newest first. Every offset is checked; a loop or an entry outside the file is Corrupt.
// expected: how many entries the item's header counts, room made for them at once.
std::vector<LogEntry> WalkHistory(const RecordReader& file, std::uint32_t lastOffset, std::size_t expected = 0);

} // namespace qm::engine
