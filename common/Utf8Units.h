// SPDX-License-Identifier: MIT
#pragma once

namespace qm {

// Writes the UTF-8 form of unit from out on, as QString::toUtf8 makes it, and returns the end of
// what it wrote (at most four bytes); a high surrogate takes the low one at *at with it. A
// surrogate without its other half has no UTF-8 form: nothing is written and null is returned,
// for the caller to write what stands for it.
inline char* PutUtf8(char16_t unit, const char16_t*& at, const char16_t* const end, char* out)
{
    if (unit < 0x80) {
        *out++ = static_cast<char>(unit);
    } else if (unit < 0x800) {
        *out++ = static_cast<char>(0xc0U | (unit >> 6U));
        *out++ = static_cast<char>(0x80U | (unit & 0x3fU));
    } else if (unit < 0xd800 || unit > 0xdfff) {
        *out++ = static_cast<char>(0xe0U | (unit >> 12U));
        *out++ = static_cast<char>(0x80U | ((unit >> 6U) & 0x3fU));
        *out++ = static_cast<char>(0x80U | (unit & 0x3fU));
    } else if (unit < 0xdc00 && at != end && *at >= 0xdc00 && *at <= 0xdfff) {
        const char32_t point = 0x10000U + ((char32_t{unit} - 0xd800U) << 10U) + (char32_t{*at++} - 0xdc00U);
        *out++ = static_cast<char>(0xf0U | (point >> 18U));
        *out++ = static_cast<char>(0x80U | ((point >> 12U) & 0x3fU));
        *out++ = static_cast<char>(0x80U | ((point >> 6U) & 0x3fU));
        *out++ = static_cast<char>(0x80U | (point & 0x3fU));
    } else {
        return nullptr;
    }
    return out;
}

} // namespace qm
