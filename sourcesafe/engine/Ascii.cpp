// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/Ascii.h"

#include <algorithm>

namespace qm::engine {

// Folds ASCII letters and compares texts regardless of their case, without consulting the locale.
// The comparisons fold byte by byte through LowerByte instead of building lowered copies, and they
// agree with each other: two texts are equal exactly when neither is less.
std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string AsciiUpper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

static unsigned char LowerByte(char c)
{
    // Unsigned, so that bytes above 0x7F sort after ASCII even where char is signed.
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerByte(a[i]) != LowerByte(b[i]))
            return false;
    }
    return true;
}

bool LessNoCase(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (LowerByte(a[i]) != LowerByte(b[i]))
            return LowerByte(a[i]) < LowerByte(b[i]);
    }
    // With the common part equal the shorter text comes first, "ab" before "ABC"; equal texts give
    // false, as a sort's ordering requires.
    return a.size() < b.size();
}

} // namespace qm::engine
