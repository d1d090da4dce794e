#include "sourcesafe/engine/Crc.h"

#include <array>

namespace qm::engine {

static constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

static constexpr std::array<std::uint32_t, 256> CrcTable = MakeTable();

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t c = 0;
    for (const std::uint8_t b : bytes)
        c = CrcTable[(c ^ b) & 0xFFU] ^ (c >> 8);
    return c;
}

std::uint16_t Crc16(std::span<const std::uint8_t> bytes)
{
    const std::uint32_t c = Crc32(bytes);
    return static_cast<std::uint16_t>((c ^ (c >> 16)) & 0xFFFFU);
}

} // namespace qm::engine
