#include "sourcesafe/engine/LineEnds.h"

namespace qm::engine {

std::vector<std::uint8_t> RestoreCrLf(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size() + bytes.size() / 16);
    std::uint8_t previous = 0;
    for (const std::uint8_t b : bytes) {
        if (b == '\n' && previous != '\r')
            out.push_back('\r');
        out.push_back(b);
        previous = b;
    }
    return out;
}

} // namespace qm::engine
