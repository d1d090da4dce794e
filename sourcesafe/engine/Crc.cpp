// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/Crc.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__x86_64__)

// Below this the tables are as fast as setting up the folding.
static constexpr std::size_t FoldingMinimum = 64;

#define QM_FOLDING __attribute__((target("pclmul,sse4.1")))

QM_FOLDING static __m128i Load(const std::uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// A 128-bit lane carried forward over the distance the multiplier stands for, onto next.
QM_FOLDING static __m128i Fold(__m128i lane, __m128i multiplier, __m128i next)
{
    return _mm_xor_si128(
        _mm_xor_si128(_mm_clmulepi64_si128(lane, multiplier, 0x00), _mm_clmulepi64_si128(lane, multiplier, 0x11)),
        next);
}

// The same CRC, 16 bytes at a time by carry-less multiplication: four lanes fold 64 bytes per
// step, are folded into one, and the last 128 bits are reduced to 32 (Barrett reduction). The
// constants are powers of x modulo the reflected polynomial, as "Fast CRC Computation for Generic
// Polynomials Using PCLMULQDQ" (Intel, 2009) derives them. size: at least 64, a multiple of 16.
QM_FOLDING static std::uint32_t FoldedCrc32(const std::uint8_t* bytes, std::size_t size, std::uint32_t crc)
{
    const __m128i by64 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i by16 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i by4 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);

    __m128i lane0 = _mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i lane1 = Load(bytes + 16);
    __m128i lane2 = Load(bytes + 32);
    __m128i lane3 = Load(bytes + 48);
    std::size_t at = 64;
    for (; at + 64 <= size; at += 64) {
        lane0 = Fold(lane0, by64, Load(bytes + at));
        lane1 = Fold(lane1, by64, Load(bytes + at + 16));
        lane2 = Fold(lane2, by64, Load(bytes + at + 32));
        lane3 = Fold(lane3, by64, Load(bytes + at + 48));
    }
    __m128i x = Fold(lane0, by16, lane1);
    x = Fold(x, by16, lane2);
    x = Fold(x, by16, lane3);
    for (; at + 16 <= size; at += 16)
        x = Fold(x, by16, Load(bytes + at));

    // 128 bits to 64, then to 32 plus the remainder's reduction.
    x = _mm_xor_si128(_mm_srli_si128(x, 8), _mm_clmulepi64_si128(x, by16, 0x10));
    x = _mm_xor_si128(_mm_srli_si128(x, 4), _mm_clmulepi64_si128(_mm_and_si128(x, low32), by4, 0x00));
    __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10);
    quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, quotient), 1));
}

static bool CanFold()
{
    static const bool can = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    }();
    return can;
}

#undef QM_FOLDING

#endif

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t c = 0;
    std::size_t i = 0;
#if defined(__x86_64__)
    if (CanFold() && bytes.size() >= FoldingMinimum) {
        i = bytes.size() & ~std::size_t{15};
        c = FoldedCrc32(bytes.data(), i, c);
    }
#endif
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
