// SPDX-License-Identifier: MIT
// ItemHeader: the file header and the DH record of an item file, for projects and files.
#pragma once

#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SsName.h"

#include <cstdint>
#include <string>

namespace qm::engine {

struct ItemHeader
{
    format::ItemKind Kind = format::ItemKind::File;
    std::uint16_t LogEntryCount = 0;
    SsName Name;
    std::uint16_t FirstVersion = 1;
    std::string DataExt; // "A" or "B": the current data file
    std::uint32_t FirstLogOffset = 0;
    std::uint32_t LastLogOffset = 0;
    std::uint32_t EndOffset = 0;

    // Project part.
    std::string ParentPath;
    std::string ParentPhysical;
    std::int16_t EntryCount = 0;
    std::int16_t ProjectCount = 0;

    // File part.
    std::uint16_t FileFlags = 0;
    std::string BranchedFrom;
    std::uint32_t LastBranchOffset = 0;
    std::uint32_t LastParentOffset = 0;
    std::uint32_t ContentCrc = 0;
    std::uint32_t LastCheckInTime = 0;

    bool IsProject() const { return Kind == format::ItemKind::Project; }

    // Reads the file header and the DH record that follows it.
    static ItemHeader Read(const RecordReader& file);
};

} // namespace qm::engine
