// SPDX-License-Identifier: MIT
// ASCII-only case folding: enough for keys, physical names and file names, and safe on UTF-8
// and double-byte code pages alike since it never touches bytes above 0x7F.
#pragma once

#include <string>
#include <string_view>

namespace qm::engine {

std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Whether a comes before b in the order of their lower case.
bool LessNoCase(std::string_view a, std::string_view b);

} // namespace qm::engine
