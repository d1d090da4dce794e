// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/CommentRecord.h"

#include <algorithm>

namespace qm::engine {

// Finds a comment's text inside its record as a view, and copies that view for callers that need
// their own string.
std::string ReadComment(const RecordReader& file, std::uint32_t offset, std::uint16_t length)
{
    return std::string(CommentBytes(file, offset, length));
}

std::string_view CommentBytes(const RecordReader& file, std::uint32_t offset, std::uint16_t length)
{
    if (length <= 1)
        return {};
    const Record record = file.ReadAt(offset, format::CommentRecord);
    // A length beyond the record's payload is cut to it, so the view stays inside the record.
    const Bytes field = record.Payload.first(std::min<std::size_t>(length, record.Payload.size()));
    const std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
    return text.substr(0, text.find('\0'));
}

} // namespace qm::engine
