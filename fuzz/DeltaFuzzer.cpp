// SPDX-License-Identifier: MIT
// Fuzz target over the reverse-delta applier: a version's bytes and an FD payload to apply to
// them. Only SourceSafeError may come out; anything else is a fault.
#include "sourcesafe/engine/DeltaApplier.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // u16 length of version N, its bytes, then the delta.
    const std::size_t newerSize = std::min<std::size_t>(data[0] | static_cast<std::size_t>(data[1]) << 8, size - 2);
    const std::span<const std::uint8_t> newer(data + 2, newerSize);
    const std::span<const std::uint8_t> delta(data + 2 + newerSize, size - 2 - newerSize);
    try {
        const std::vector<std::uint8_t> older =
            qm::engine::ApplyDelta(delta, newer, "fuzz", 0, {std::size_t{1} << 24, std::size_t{1} << 16});
        // A second round over its own output, as a chain of check-ins does.
        qm::engine::ApplyDelta(delta, older, "fuzz", 0, {std::size_t{1} << 24, std::size_t{1} << 16});
    } catch (const qm::engine::SourceSafeError&) {
        // Damage reported as the engine reports it.
    }
    return 0;
}
