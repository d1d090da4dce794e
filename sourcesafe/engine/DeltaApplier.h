// SPDX-License-Identifier: MIT
// DeltaApplier: turns the content of version N into version N-1 with the operations of an FD
// payload. Pure: bytes in, bytes out, every offset and count checked, no I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm::engine {

struct DeltaLimits
{
    std::size_t MaxOutput = std::size_t{1} << 30;
    std::size_t MaxOperations = std::size_t{1} << 22;
};

// delta: the FD payload; newer: the content of version N. Errors are Corrupt and name fileName
// and the offset of the failing operation (deltaOffset is the payload's offset in that file).
std::vector<std::uint8_t> ApplyDelta(std::span<const std::uint8_t> delta,
                                     std::span<const std::uint8_t> newer,
                                     const std::string& fileName = {},
                                     std::size_t deltaOffset = 0,
                                     const DeltaLimits& limits = {});

} // namespace qm::engine
