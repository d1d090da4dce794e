// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/LineEnds.h"

#include <cstring>

namespace qm::engine {

// Works in two passes: the first counts the LFs that lack a CR, so that the output is allocated
// once at its exact size, and the second copies the runs between LFs in blocks. Both must apply
// the same test, or the writes would not fit the buffer.
std::vector<std::uint8_t> RestoreCrLf(std::span<const std::uint8_t> bytes)
{
    const std::uint8_t* const begin = bytes.data();
    const std::uint8_t* const end = begin + bytes.size();
    std::size_t missing = 0;
    for (const std::uint8_t* at = begin; at != end; ++at) {
        if (*at == '\n' && (at == begin || at[-1] != '\r'))
            ++missing;
    }
    std::vector<std::uint8_t> out(bytes.size() + missing);
    std::uint8_t* to = out.data();
    const std::uint8_t* from = begin;
    while (from != end) {
        const auto* lf =
            static_cast<const std::uint8_t*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
        const std::uint8_t* stop = lf ? lf : end;
        std::memcpy(to, from, static_cast<std::size_t>(stop - from));
        to += stop - from;
        if (!lf)
            break;
        // An existing CR was already copied with the run before the LF: "a\nb\r\n" grows from 5
        // bytes to 6, not 7.
        if (lf == begin || lf[-1] != '\r')
            *to++ = '\r';
        *to++ = '\n';
        from = lf + 1;
    }
    return out;
}

} // namespace qm::engine
