// SPDX-License-Identifier: MIT
// LogRecord: what an item's log keeps of one entry once it is read: its numbers, and the offset
// of its record in the item's bytes, where its texts stay until they are asked for.
#pragma once

#include <cstdint>

namespace qm::engine {

struct LogRecord
{
    std::uint32_t Offset = 0;      // of the EL record in the item file
    std::uint32_t Time = 0;        // seconds since 1970 on the writer's wall clock
    std::uint32_t DeltaOffset = 0; // CheckIn: the FD record, 0 when none
    std::uint16_t Action = 0;
    std::uint16_t Version = 0;
};

} // namespace qm::engine
