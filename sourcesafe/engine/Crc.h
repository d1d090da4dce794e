// SPDX-License-Identifier: MIT
// The checksums of the format: a reflected CRC-32 with start value 0 and no final inversion,
// and the 16-bit fold of it stored in record headers.
#pragma once

#include <cstdint>
#include <span>

namespace qm::engine {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
std::uint16_t Crc16(std::span<const std::uint8_t> bytes);

} // namespace qm::engine
