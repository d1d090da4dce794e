// SPDX-License-Identifier: MIT
#include "results/DisplayWidth.h"

#include <cwchar>
#include <locale.h>

namespace qm::results {

namespace {

// glibc always has C.UTF-8; the user's own locale may not be a UTF-8 one.
locale_t Utf8CharacterTypes()
{
    static const locale_t types = [] {
        locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return utf8 ? utf8 : newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
    }();
    return types;
}

// Lends this thread the UTF-8 character types while wcwidth is asked, then gives back its own.
class Utf8Scope
{
public:
    Utf8Scope() : m_Types(Utf8CharacterTypes()), m_Previous(m_Types ? uselocale(m_Types) : nullptr) {}
    ~Utf8Scope()
    {
        if (m_Types)
            uselocale(m_Previous);
    }
    Utf8Scope(const Utf8Scope&) = delete;
    Utf8Scope& operator=(const Utf8Scope&) = delete;

    // Without any UTF-8 locale every code point counts one.
    int Width(char32_t codePoint) const
    {
        if (!m_Types)
            return 1;
        int width = wcwidth(static_cast<wchar_t>(codePoint));
        return width < 0 ? 1 : width;
    }

private:
    locale_t m_Types;
    locale_t m_Previous;
};

} // namespace

qsizetype DisplayWidth(QStringView text)
{
    qsizetype width = 0;
    qsizetype i = 0;
    const qsizetype size = text.size();
    // Most texts are ASCII, one column per character, with no locale to borrow.
    while (i < size && text[i].unicode() < 0x80) {
        ++width;
        ++i;
    }
    if (i == size)
        return width;

    Utf8Scope utf8;
    while (i < size) {
        char32_t codePoint = text[i].unicode();
        if (QChar::isHighSurrogate(codePoint) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        width += codePoint < 0x80 ? 1 : utf8.Width(codePoint);
        ++i;
    }
    return width;
}

} // namespace qm::results
