// SPDX-License-Identifier: MIT
// CodePage: the one place where the database's 8-bit texts become UTF-8 (and back), over iconv.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qm::engine {

class CodePage
{
public:
    // name: "cp1252", "cp936", "cp950", ... as iconv knows them; BadEncoding when it does not.
    explicit CodePage(const std::string& name = "cp1252");

    const std::string& Name() const { return m_Name; }
    // Bytes the code page cannot decode become U+FFFD; plain ASCII passes unchanged.
    std::string ToUtf8(std::string_view bytes) const;
    // The same, handing plain ASCII back in the buffer it came in.
    std::string ToUtf8(std::string&& bytes) const;
    // The same into a text kept from before, whose room plain ASCII reuses.
    void ToUtf8(std::string_view bytes, std::string& into) const;
    // Characters the code page lacks become '?'.
    std::string FromUtf8(std::string_view text) const;
    // The one character that bytes encode; none when they are not exactly one character the code
    // page defines.
    std::optional<char32_t> DecodeCharacter(std::string_view bytes) const;

private:
    class Converter;

    std::string m_Name;
    std::shared_ptr<Converter> m_Decoder;
    std::shared_ptr<Converter> m_Encoder;
    std::shared_ptr<Converter> m_CodePoints;
};

} // namespace qm::engine
