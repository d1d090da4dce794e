// SPDX-License-Identifier: MIT
// Utf8Output: text written straight to a device as UTF-8, in pieces through a buffer, so that
// a rendering of a million rows never holds its whole text.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringView>

#include <memory>
#include <string_view>

namespace qm::results {

class Utf8Output
{
public:
    enum class Ends
    {
        Kept,
        // The white space that ends the whole text (as common/Text's TrimEnd cuts it) is not
        // written: it is held back until more text follows.
        Trimmed
    };

    explicit Utf8Output(QIODevice& output, Ends ends = Ends::Kept);
    Utf8Output(const Utf8Output&) = delete;
    Utf8Output& operator=(const Utf8Output&) = delete;
    // Hands what is buffered to the device.
    ~Utf8Output();

    // Text in UTF-8 exactly as QString::toUtf8 gives it: a surrogate without its other half
    // becomes "?".
    void Text(QStringView text);
    void Ascii(std::string_view text);
    void Spaces(qsizetype count);

private:
    // Room for at least size more bytes in the buffer.
    char* Room(std::size_t size);
    // What was put in the buffer from start on is kept; the white space at its end held back.
    void Written(char* start, char* end);
    void Flush();

    static constexpr std::size_t BufferSize = std::size_t{1} << 16;

    QIODevice& m_Output;
    Ends m_Ends;
    std::unique_ptr<char[]> m_Buffer{new char[BufferSize]};
    std::size_t m_Used = 0;
    // With Trimmed ends: how many of the bytes at the end of the buffer are white space, and
    // white space already pushed out of the buffer that nothing has followed yet.
    std::size_t m_TrailingSpace = 0;
    QByteArray m_HeldSpace;
};

} // namespace qm::results
