/*
 * Extracts comment text from the payload of one record.
 */
#include "sourcesafe/engine/CommentRecord.h"

#include <algorithm>

namespace qm::engine {

std::string ReadComment(const RecordReader& file, std::uint32_t offset, std::uint16_t length)
{
    if (length <= 1)
        return {};
    const Record record = file.ReadAt(offset, format::CommentRecord);
    // first() needs a count within the payload, so a longer length is clamped to it.
    return CutAtNul(record.Payload.first(std::min<std::size_t>(length, record.Payload.size())));
}

} // namespace qm::engine
