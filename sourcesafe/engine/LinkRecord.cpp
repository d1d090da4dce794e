/*
 * Follows records of one type backwards through a file, newest first, until a previous offset of
 * 0; a lastOffset of 0 gives an empty chain.
 */
#include "sourcesafe/engine/LinkRecord.h"

#include <set>

namespace qm::engine {

std::vector<LinkRecord>
LinkRecord::ReadChain(const RecordReader& file, format::RecordType type, std::uint32_t lastOffset)
{
    std::vector<LinkRecord> chain;
    std::set<std::uint32_t> visited;
    for (std::uint32_t offset = lastOffset; offset != 0;) {
        // Without this check a chain that leads back into itself would add links until memory ran
        // out.
        if (!visited.insert(offset).second)
            file.Fail("loop in the chain of " + RecordTypeText(type) + " records", offset);
        const Record record = file.ReadAt(offset, type, format::LinkPayloadSize);
        ByteCursor cursor = file.PayloadCursor(record);
        LinkRecord link;
        link.PreviousOffset = cursor.ReadU32();
        link.Physical = cursor.ReadString(format::LinkPhysicalFieldSize);
        offset = link.PreviousOffset;
        chain.push_back(std::move(link));
    }
    return chain;
}

} // namespace qm::engine
