#include "sourcesafe/engine/Crc.h"

#include <array>

namespace qm::engine {

using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

// Eight tables so that the loop takes eight bytes at a time (slicing-by-8); table 0 is the
// classic byte-at-a-time table.
static constexpr CrcTables MakeTables()
{
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::size_t t = 1; t < tables.size(); ++t) {
        for (std::size_t n = 0; n < 256; ++n)
            tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFFU];
    }
    return tables;
}

static constexpr CrcTables Tables = MakeTables();

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t c = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        const std::uint32_t low =
            c ^ (static_cast<std::uint32_t>(bytes[i]) | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
                 static_cast<std::uint32_t>(bytes[i + 2]) << 16 | static_cast<std::uint32_t>(bytes[i + 3]) << 24);
        c = Tables[7][low & 0xFFU] ^ Tables[6][(low >> 8) & 0xFFU] ^ Tables[5][(low >> 16) & 0xFFU] ^
            Tables[4][low >> 24] ^ Tables[3][bytes[i + 4]] ^ Tables[2][bytes[i + 5]] ^ Tables[1][bytes[i + 6]] ^
            Tables[0][bytes[i + 7]];
    }
    for (; i < bytes.size(); ++i)
        c = Tables[0][(c ^ bytes[i]) & 0xFFU] ^ (c >> 8);
    return c;
}

std::uint16_t Crc16(std::span<const std::uint8_t> bytes)
{
    const std::uint32_t c = Crc32(bytes);
    return static_cast<std::uint16_t>((c ^ (c >> 16)) & 0xFFFFU);
}

} // namespace qm::engine
