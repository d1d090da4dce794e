// SPDX-License-Identifier: MIT
// HistoryWalker: an item's log entries from the newest back to the first, following the
// previous-entry chain (never scanning) with a step limit and a cycle check.
#pragma once

#include "sourcesafe/engine/LogRecord.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace qm::engine {

// Newest first. Every offset and every entry is checked as a full read of the entry checks it,
// without decoding its texts; a loop or an entry outside the file is Corrupt. expected: how many
// entries the item's header counts, room made for them at once. With failure given, a step that
// fails ends the walk instead: the entries read before it are returned and the failure is kept
// there.
std::vector<LogRecord> WalkHistory(const RecordReader& file,
                                   std::uint32_t lastOffset,
                                   std::size_t expected = 0,
                                   std::optional<SourceSafeError>* failure = nullptr);

// The numbers of the log entry at offset, checked as LogEntry::Read checks the entry.
LogRecord ReadLogRecord(const RecordReader& file, std::size_t offset, std::uint32_t& previousOffset);

} // namespace qm::engine
