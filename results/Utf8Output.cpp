// SPDX-License-Identifier: MIT
#include "results/Utf8Output.h"

#include "common/Text.h"
#include "common/Utf8Units.h"

#include <algorithm>

namespace qm::results {

Utf8Output::Utf8Output(QIODevice& output, Ends ends) : m_Output(output), m_Ends(ends) {}

Utf8Output::~Utf8Output()
{
    Flush();
}

char* Utf8Output::Room(std::size_t size)
{
    if (BufferSize - m_Used < size)
        Flush();
    return m_Buffer.get() + m_Used;
}

static bool IsSpaceByte(char byte)
{
    return IsTrimmedSpace(QLatin1Char(byte));
}

void Utf8Output::Written(char* start, char* end)
{
    m_Used = static_cast<std::size_t>(end - m_Buffer.get());
    if (m_Ends == Ends::Kept)
        return;
    const auto lastKept =
        std::find_if_not(std::make_reverse_iterator(end), std::make_reverse_iterator(start), IsSpaceByte);
    if (lastKept.base() == start)
        m_TrailingSpace += static_cast<std::size_t>(end - start);
    else
        m_TrailingSpace = static_cast<std::size_t>(end - lastKept.base());
}

void Utf8Output::Flush()
{
    const std::size_t kept = m_Used - m_TrailingSpace;
    if (kept > 0) {
        // The space held back is followed by text now: it belongs to the text after all.
        if (!m_HeldSpace.isEmpty())
            m_Output.write(m_HeldSpace);
        m_Output.write(m_Buffer.get(), static_cast<qint64>(kept));
        m_HeldSpace.clear();
    }
    m_HeldSpace.append(m_Buffer.get() + kept, static_cast<qsizetype>(m_TrailingSpace));
    m_Used = 0;
    m_TrailingSpace = 0;
}

void Utf8Output::Ascii(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t piece = std::min(text.size(), BufferSize);
        char* const start = Room(piece);
        Written(start, std::copy_n(text.data(), piece, start));
        text.remove_prefix(piece);
    }
}

void Utf8Output::Spaces(qsizetype count)
{
    while (count > 0) {
        const auto piece = std::min(static_cast<std::size_t>(count), BufferSize);
        char* const start = Room(piece);
        Written(start, std::fill_n(start, piece, ' '));
        count -= static_cast<qsizetype>(piece);
    }
}

// The UTF-8 form of the UTF-16 units from at to end, from out on, as QString::toUtf8 makes it
// (a lone surrogate as "?"); returns the end of what it wrote, at most three bytes a unit.
static char* Encoded(const char16_t* at, const char16_t* const end, char* out)
{
    while (at != end) {
        const char16_t unit = *at++;
        if (char* const next = PutUtf8(unit, at, end, out))
            out = next;
        else
            *out++ = '?';
    }
    return out;
}

void Utf8Output::Text(QStringView text)
{
    constexpr qsizetype PieceUnits = BufferSize / 3;
    while (!text.isEmpty()) {
        qsizetype units = std::min(text.size(), PieceUnits);
        // A pair of surrogates stays in one piece.
        if (units < text.size() && text[units - 1].isHighSurrogate())
            --units;
        char* const start = Room(3 * static_cast<std::size_t>(units));
        Written(start, Encoded(text.utf16(), text.utf16() + units, start));
        text = text.sliced(units);
    }
}

} // namespace qm::results
