// SPDX-License-Identifier: MIT
// LineEnds: undoes the loss of CR that text-mode copies (git, FTP) inflict on data files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qm::engine {

// Every LF not already preceded by CR becomes CR LF.
std::vector<std::uint8_t> RestoreCrLf(std::span<const std::uint8_t> bytes);

} // namespace qm::engine
