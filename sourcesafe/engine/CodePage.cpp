// SPDX-License-Identifier: MIT
#include "sourcesafe/engine/CodePage.h"

#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace qm::engine {

// One iconv descriptor; iconv keeps state, so conversions through it are serialised.
class CodePage::Converter
{
public:
    // iconv_open takes the target encoding first and reports failure as -1, not null, so the
    // handle must pass IsValid before Convert uses it.
    Converter(const std::string& to, const std::string& from) : m_Handle(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter()
    {
        if (IsValid())
            iconv_close(m_Handle);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsValid() const { return m_Handle != reinterpret_cast<iconv_t>(-1); }

    // Each invalid or cut-off sequence becomes the replacement; without one, the conversion fails.
    std::optional<std::string> Convert(std::string_view input, std::optional<std::string_view> replacement) const
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        // Returns the descriptor to its initial state, since an earlier conversion may have
        // stopped in the middle of its input.
        iconv(m_Handle, nullptr, nullptr, nullptr, nullptr);
        std::string output;
        std::string buffer(std::max<std::size_t>(64, input.size() * 4), '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* out = buffer.data();
            std::size_t outLeft = buffer.size();
            const std::size_t result = iconv(m_Handle, &in, &inLeft, &out, &outLeft);
            // Stored before the result is looked at: iconv has already written what it converted
            // ahead of an error or a full buffer, and moved the input pointer past it.
            output.append(buffer.data(), buffer.size() - outLeft);
            if (result != static_cast<std::size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // An invalid or cut-off sequence: replace one byte and go on.
            if (!replacement)
                return std::nullopt;
            output.append(*replacement);
            ++in;
            --inLeft;
            iconv(m_Handle, nullptr, nullptr, nullptr, nullptr);
        }
        // A stateful encoding may still owe bytes that return it to its initial state; this call
        // writes them out.
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        iconv(m_Handle, nullptr, nullptr, &out, &outLeft);
        output.append(buffer.data(), buffer.size() - outLeft);
        return output;
    }

private:
    iconv_t m_Handle;
    mutable std::mutex m_Mutex;
};

static bool IsAscii(std::string_view text)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass without the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

CodePage::CodePage(const std::string& name)
    : m_Name(name), m_Decoder(std::make_shared<Converter>("UTF-8", name)),
      m_Encoder(std::make_shared<Converter>(name, "UTF-8")), m_CodePoints(std::make_shared<Converter>("UTF-32LE", name))
{
    // An empty name is refused by itself because iconv may take it for the locale's encoding.
    if (name.empty() || !m_Decoder->IsValid() || !m_Encoder->IsValid() || !m_CodePoints->IsValid())
        throw SourceSafeError(ErrorCode::BadEncoding, "unknown code page '" + name + "'");
}

std::string CodePage::ToUtf8(std::string_view bytes) const
{
    if (IsAscii(bytes))
        return std::string(bytes);
    // With a replacement given, Convert always returns a text, so the result can be dereferenced
    // unchecked.
    return *m_Decoder->Convert(bytes, "\xEF\xBF\xBD");
}

std::string CodePage::ToUtf8(std::string&& bytes) const
{
    if (IsAscii(bytes))
        return std::move(bytes);
    return ToUtf8(std::string_view(bytes));
}

void CodePage::ToUtf8(std::string_view bytes, std::string& into) const
{
    if (IsAscii(bytes))
        into.assign(bytes);
    else
        into = ToUtf8(bytes);
}

std::string CodePage::FromUtf8(std::string_view text) const
{
    if (IsAscii(text))
        return std::string(text);
    return *m_Encoder->Convert(text, "?");
}

std::optional<char32_t> CodePage::DecodeCharacter(std::string_view bytes) const
{
    const std::optional<std::string> units = m_CodePoints->Convert(bytes, std::nullopt);
    // UTF-32 takes four bytes a character, so empty input gives 0 and two characters give 8; both
    // are turned away.
    if (!units || units->size() != 4)
        return std::nullopt;
    char32_t code = 0;
    // The lowest byte comes first, so the loop runs from the last: 40 04 00 00 becomes 0x0440.
    for (int i = 3; i >= 0; --i)
        code = (code << 8) | static_cast<unsigned char>((*units)[static_cast<std::size_t>(i)]);
    return code;
}

} // namespace qm::engine
