/*
 * Turns strings, integers and times into JSON text, gathered in one buffer and handed to the
 * output device in larger pieces. String and Integer append to the buffer and then let
 * FlushWhenFull decide whether to write it out, while WallClock builds its text on the stack and
 * passes it to Raw. Nothing here adds commas or checks nesting, so the caller must emit the values
 * and the text between them in document order. WallClock also keeps the text of the last day it
 * wrote, which later times on that day reuse.
 */
#include "cli/JsonOutput.h"

#include <charconv>

namespace qm::cli {

// Only the low four bits count, so callers can shift a unit without masking it.
static char HexDigit(unsigned value)
{
    return "0123456789abcdef"[value & 0xfU];
}

// Converts UTF-16 to UTF-8 in one pass, choosing the byte count by the size of each unit. An empty
// text gives just the two quotes.
void JsonOutput::String(QStringView text)
{
    m_Buffer.push_back('"');
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    while (at != end) {
        const char16_t unit = *at++;
        if (unit < 0x80) {
            if (unit >= 0x20 && unit != u'"' && unit != u'\\') {
                m_Buffer.push_back(static_cast<char>(unit));
                continue;
            }
            // Every escape starts with this backslash; the switch adds only what follows it.
            m_Buffer.push_back('\\');
            switch (unit) {
            case u'"':
                m_Buffer.push_back('"');
                break;
            case u'\\':
                m_Buffer.push_back('\\');
                break;
            case u'\b':
                m_Buffer.push_back('b');
                break;
            case u'\f':
                m_Buffer.push_back('f');
                break;
            case u'\n':
                m_Buffer.push_back('n');
                break;
            case u'\r':
                m_Buffer.push_back('r');
                break;
            case u'\t':
                m_Buffer.push_back('t');
                break;
            default:
                m_Buffer.append("u00");
                m_Buffer.push_back(HexDigit(unit >> 4U));
                m_Buffer.push_back(HexDigit(unit));
            }
        } else if (unit < 0x800) {
            // Two bytes carry 5 and 6 bits: U+00E9 becomes c3 a9.
            m_Buffer.push_back(static_cast<char>(0xc0U | (unit >> 6U)));
            m_Buffer.push_back(static_cast<char>(0x80U | (unit & 0x3fU)));
        } else if (unit < 0xd800 || unit > 0xdfff) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes e2 82 ac.
            m_Buffer.push_back(static_cast<char>(0xe0U | (unit >> 12U)));
            m_Buffer.push_back(static_cast<char>(0x80U | ((unit >> 6U) & 0x3fU)));
            m_Buffer.push_back(static_cast<char>(0x80U | (unit & 0x3fU)));
        } else if (unit < 0xdc00 && at != end && *at >= 0xdc00 && *at <= 0xdfff) {
            // Joins the two halves and steps past the second: d83d de00 gives 0x10000 + 0xf400 +
            // 0x200 = 0x1f600, written as f0 9f 98 80.
            const char32_t point = 0x10000U + ((char32_t{unit} - 0xd800U) << 10U) + (char32_t{*at++} - 0xdc00U);
            m_Buffer.push_back(static_cast<char>(0xf0U | (point >> 18U)));
            m_Buffer.push_back(static_cast<char>(0x80U | ((point >> 12U) & 0x3fU)));
            m_Buffer.push_back(static_cast<char>(0x80U | ((point >> 6U) & 0x3fU)));
            m_Buffer.push_back(static_cast<char>(0x80U | (point & 0x3fU)));
        } else {
            // A surrogate without its other half has no UTF-8 form.
            m_Buffer.append("\\u");
            m_Buffer.push_back(HexDigit(unit >> 12U));
            m_Buffer.push_back(HexDigit(unit >> 8U));
            m_Buffer.push_back(HexDigit(unit >> 4U));
            m_Buffer.push_back(HexDigit(unit));
        }
    }
    m_Buffer.push_back('"');
    FlushWhenFull();
}

void JsonOutput::Integer(std::int64_t value)
{
    // The longest value, the lowest 64-bit one, takes 20 characters, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    m_Buffer.append(digits, end);
    FlushWhenFull();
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
    // Division rounds towards zero, so a time before 1970 needs moving to the day before: -1
    // becomes day -1, second 86399.
    if (second < 0) {
        second += SecondsPerDay;
        --day;
    }
    if (day != m_Day) {
        // Days since 1970-01-01 to a civil date, counted in eras of 400 years from 0000-03-01.
        const std::int64_t shifted = day + 719468;
        // Rounds down for negative days too; an era has 146097 days.
        const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
        const std::int64_t dayOfEra = shifted - era * 146097;
        // Traced for day 0: shifted is 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear
        // 306 and monthFromMarch 10, which gives 1970-01-01.
        const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
        const auto dayOfMonth = static_cast<unsigned>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
        const auto month = static_cast<unsigned>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
        // Years are counted from March, so January and February belong to the next civil year.
        const auto year = static_cast<unsigned>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
        PutTwo(m_DayText, year / 100);
        PutTwo(m_DayText + 2, year % 100);
        m_DayText[4] = '-';
        PutTwo(m_DayText + 5, month);
        m_DayText[7] = '-';
        PutTwo(m_DayText + 8, dayOfMonth);
        m_Day = day;
    }
    // Two quotes, ten characters of date, a space and eight of time make 21, with no terminating
    // zero.
    char text[21];
    text[0] = '"';
    std::copy(std::begin(m_DayText), std::end(m_DayText), text + 1);
    text[11] = ' ';
    const auto secondOfDay = static_cast<unsigned>(second);
    PutTwo(text + 12, secondOfDay / 3600);
    text[14] = ':';
    PutTwo(text + 15, secondOfDay / 60 % 60);
    text[17] = ':';
    PutTwo(text + 18, secondOfDay % 60);
    text[20] = '"';
    Raw(std::string_view(text, sizeof text));
}

void JsonOutput::Flush()
{
    if (m_Buffer.empty())
        return;
    m_Output.write(m_Buffer.data(), static_cast<qint64>(m_Buffer.size()));
    m_Buffer.clear();
}

} // namespace qm::cli
