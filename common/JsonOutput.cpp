// SPDX-License-Identifier: MIT
#include "common/JsonOutput.h"

#include "common/Utf8Units.h"

#include <charconv>

namespace qm {

// Gathers JSON text in a fixed buffer and hands it to the device when the next piece may not fit.
// Strings are escaped straight into the buffer once their worst case has room, while numbers and
// dates are formatted on the stack and go through Raw. Commas and nesting are left to the caller,
// who must also call Flush at the end, since destruction does not write the remainder.
static char HexDigit(unsigned value)
{
    return "0123456789abcdef"[value & 0xfU];
}

// The escaped form of the UTF-16 units from at to end, written from out on; returns the end of
// what it wrote, at most six bytes a unit.
static char* Escaped(const char16_t* at, const char16_t* const end, char* out)
{
    while (at != end) {
        const char16_t unit = *at++;
        if (unit < 0x80) {
            if (unit >= 0x20 && unit != u'"' && unit != u'\\') {
                *out++ = static_cast<char>(unit);
                continue;
            }
            *out++ = '\\';
            switch (unit) {
            case u'"':
                *out++ = '"';
                break;
            case u'\\':
                *out++ = '\\';
                break;
            case u'\b':
                *out++ = 'b';
                break;
            case u'\f':
                *out++ = 'f';
                break;
            case u'\n':
                *out++ = 'n';
                break;
            case u'\r':
                *out++ = 'r';
                break;
            case u'\t':
                *out++ = 't';
                break;
            default:
                *out++ = 'u';
                *out++ = '0';
                *out++ = '0';
                *out++ = HexDigit(unit >> 4U);
                *out++ = HexDigit(unit);
            }
        } else if (char* const next = PutUtf8(unit, at, end, out)) {
            out = next;
        } else {
            // A surrogate without its other half is written as its escape.
            *out++ = '\\';
            *out++ = 'u';
            *out++ = HexDigit(unit >> 12U);
            *out++ = HexDigit(unit >> 8U);
            *out++ = HexDigit(unit >> 4U);
            *out++ = HexDigit(unit);
        }
    }
    return out;
}

void JsonOutput::String(QStringView text)
{
    // Six bytes a unit and two quotes: 10922 units need at most 65534 bytes and fit the buffer,
    // 10923 may need 65540 and take the block of their own below.
    const std::size_t most = 6 * static_cast<std::size_t>(text.size()) + 2;
    // Also true for a text larger than the whole buffer, so what came earlier reaches the device
    // before it.
    if (most > BufferSize - m_Used)
        Flush();
    if (most > BufferSize) {
        const std::unique_ptr<char[]> escaped(new char[most]);
        char* out = escaped.get();
        *out++ = '"';
        out = Escaped(text.utf16(), text.utf16() + text.size(), out);
        *out++ = '"';
        Write(escaped.get(), static_cast<std::size_t>(out - escaped.get()));
        return;
    }
    char* const start = m_Buffer.get() + m_Used;
    char* out = start;
    *out++ = '"';
    out = Escaped(text.utf16(), text.utf16() + text.size(), out);
    *out++ = '"';
    // Only the bytes written count, not the worst case reserved.
    m_Used += static_cast<std::size_t>(out - start);
}

void JsonOutput::Integer(std::int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    Raw(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Two digits of a number below 100.
static void PutTwo(char* at, unsigned value)
{
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
}

void JsonOutput::WallClock(std::int64_t seconds)
{
    constexpr std::int64_t SecondsPerDay = 86400;
    std::int64_t day = seconds / SecondsPerDay;
    std::int64_t second = seconds % SecondsPerDay;
    // Division rounds towards zero, so times before 1970 are moved to the day before: -1 becomes
    // day -1, second 86399, which is 1969-12-31 23:59:59.
    if (second < 0) {
        second += SecondsPerDay;
        --day;
    }
    // The starting INT64_MIN is no day that the division can give, so the first call fills
    // m_DayText.
    if (day != m_Day) {
        // Days since 1970-01-01 to a civil date, counted in eras of 400 years from 0000-03-01.
        const std::int64_t shifted = day + 719468;
        // Subtracting 146096 first makes the division round down for negative days.
        const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
        const std::int64_t dayOfEra = shifted - era * 146097;
        // Day 0 traced: shifted is 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306,
        // monthFromMarch 10, which gives 1 January 1970.
        const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        // The five months from March to July have 153 days, and the pattern repeats from August;
        // starting in March puts the leap day last.
        const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
        const auto dayOfMonth = static_cast<unsigned>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
        const auto month = static_cast<unsigned>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
        // January and February close a year counted from March, so they belong to the next civil
        // year.
        const auto year = static_cast<unsigned>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
        PutTwo(m_DayText, year / 100);
        PutTwo(m_DayText + 2, year % 100);
        m_DayText[4] = '-';
        PutTwo(m_DayText + 5, month);
        m_DayText[7] = '-';
        PutTwo(m_DayText + 8, dayOfMonth);
        m_Day = day;
    }
    // Nineteen characters and two quotes, with no terminator, so sizeof is the length to write.
    char text[21];
    text[0] = '"';
    std::copy(std::begin(m_DayText), std::end(m_DayText), text + 1);
    text[11] = ' ';
    const auto secondOfDay = static_cast<unsigned>(second);
    PutTwo(text + 12, secondOfDay / 3600);
    text[14] = ':';
    // Second 3661 gives 01:01:01, the minutes being 61 % 60.
    PutTwo(text + 15, secondOfDay / 60 % 60);
    text[17] = ':';
    PutTwo(text + 18, secondOfDay % 60);
    text[20] = '"';
    Raw(std::string_view(text, sizeof text));
}

void JsonOutput::Flush()
{
    Write(m_Buffer.get(), m_Used);
    m_Used = 0;
}

void JsonOutput::Write(const char* bytes, std::size_t size)
{
    if (size > 0)
        m_Output.write(bytes, static_cast<qint64>(size));
}

} // namespace qm
