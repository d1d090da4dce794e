// SPDX-License-Identifier: MIT
// ReverseDelta: the FD payload that turns a file's newer content back into its older one, as
// a check-in stores it: copies from the newer content and literal bytes, then the end operation.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qm::writer {

std::vector<std::uint8_t> ReverseDelta(std::span<const std::uint8_t> newer, std::span<const std::uint8_t> older);

} // namespace qm::writer
