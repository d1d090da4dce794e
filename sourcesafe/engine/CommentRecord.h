// SPDX-License-Identifier: MIT
// CommentRecord: the text of an MC record that a log entry points at by offset and length.
#pragma once

#include "sourcesafe/engine/RecordReader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qm::engine {

// The comment's code-page bytes; "" when length says there is none (0, or 1 for just the NUL).
std::string ReadComment(const RecordReader& file, std::uint32_t offset, std::uint16_t length);
// The same bytes where they are in the file.
std::string_view CommentBytes(const RecordReader& file, std::uint32_t offset, std::uint16_t length);

} // namespace qm::engine
