// LinkRecord: a PF (a project that holds the file) or BF (a file branched off it) record, and
// the chains they form from the item header.
#pragma once

#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/RecordReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm::engine {

struct LinkRecord
{
    std::uint32_t PreviousOffset = 0;
    std::string Physical; // empty once a branch has cut the link

    // The chain from the newest record at lastOffset back to the first, walked with a cycle check.
    static std::vector<LinkRecord>
    ReadChain(const RecordReader& file, format::RecordType type, std::uint32_t lastOffset);
};

} // namespace qm::engine
