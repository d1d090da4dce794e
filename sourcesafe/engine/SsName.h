// SPDX-License-Identifier: MIT
// SsName: the 40-byte name field of headers, log entries and project entries (flags, short
// name, offset of the long names in names.dat).
#pragma once

#include "sourcesafe/engine/ByteCursor.h"

#include <cstdint>
#include <string>

namespace qm::engine {

struct SsName
{
    std::uint16_t Flags = 0;
    std::string ShortName; // code-page bytes
    std::uint32_t NameOffset = 0;

    bool IsProject() const;
    static SsName Read(ByteCursor& cursor);
};

} // namespace qm::engine
