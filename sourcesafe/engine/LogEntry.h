// SPDX-License-Identifier: MIT
// LogEntry: one EL record of an item's log, with the action-specific part its code implies.
#pragma once

#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SsName.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qm::engine {

struct LogEntry
{
    std::size_t Offset = 0;
    std::uint32_t PreviousOffset = 0;
    std::uint16_t Action = 0;
    std::uint16_t Version = 0;
    std::uint32_t Time = 0; // seconds since 1970 on the writer's wall clock
    std::string User;       // code-page bytes, as are all texts here
    std::string Label;
    std::uint32_t CommentOffset = 0;
    std::uint32_t LabelCommentOffset = 0;
    std::uint16_t CommentLength = 0;
    std::uint16_t LabelCommentLength = 0;

    // The item acted on (Common, Destroy, Share, Branch, Archive, Move) or its new name (Rename).
    SsName Name;
    std::string Physical;
    SsName OldName;          // Rename
    std::string ProjectPath; // Move: the other project; Share: shared from; CheckIn: checked in from
    bool WasDeleted = false; // Destroy: deleted before, so a purge
    std::int16_t ShareA = -1;
    std::int16_t ShareB = 0;
    std::uint32_t DeltaOffset = 0; // CheckIn: the FD record, 0 when none
    std::string BranchedFrom;      // Branch

    static LogEntry Read(const RecordReader& file, std::size_t offset);
    // An entry that Read or the history walk has checked in these same bytes: decoded again
    // without its CRC.
    static LogEntry ReadAgain(const RecordReader& file, std::size_t offset);

private:
    static LogEntry Decode(const RecordReader& file, const Record& record);
};

} // namespace qm::engine
