// SPDX-License-Identifier: MIT
// JsonOutput: JSON text written straight to a device in pieces, its strings escaped exactly as
// QJsonDocument escapes them, so that a large document is never built as values first.
#pragma once

#include <QIODevice>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

namespace qm {

class JsonOutput
{
public:
    explicit JsonOutput(QIODevice& output) : m_Output(output) {}
    JsonOutput(const JsonOutput&) = delete;
    JsonOutput& operator=(const JsonOutput&) = delete;

    // Text that is already JSON: punctuation, indents, member names.
    void Raw(std::string_view text)
    {
        if (text.size() > BufferSize - m_Used)
            Flush();
        if (text.size() > BufferSize) {
            Write(text.data(), text.size());
            return;
        }
        std::copy(text.begin(), text.end(), m_Buffer.get() + m_Used);
        m_Used += text.size();
    }
    // A quoted string in UTF-8: '"', '\\' and controls escaped, a lone surrogate as \uXXXX.
    void String(QStringView text);
    void Integer(std::int64_t value);
    void Boolean(bool value) { Raw(value ? "true" : "false"); }
    // Seconds since 1970-01-01 00:00 counted on a wall clock, as a quoted
    // "YYYY-MM-DD HH:MM:SS" in the proleptic Gregorian calendar.
    void WallClock(std::int64_t seconds);
    // Hands what is buffered to the device.
    void Flush();

private:
    void Write(const char* bytes, std::size_t size);

    static constexpr std::size_t BufferSize = std::size_t{1} << 16;

    QIODevice& m_Output;
    std::unique_ptr<char[]> m_Buffer{new char[BufferSize]};
    std::size_t m_Used = 0;
    // The last day written and its "YYYY-MM-DD", since versions come in runs of one day.
    std::int64_t m_Day = INT64_MIN;
    char m_DayText[10] = {};
};

} // namespace qm
