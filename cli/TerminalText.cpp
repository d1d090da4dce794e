// SPDX-License-Identifier: MIT
#include "cli/TerminalText.h"

namespace qm::cli {

QByteArray ShownOnTerminal(const QByteArray& utf8)
{
    QByteArray shown;
    shown.reserve(utf8.size());
    for (qsizetype at = 0; at < utf8.size(); ++at) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        // A carriage return counts only with a line feed right after it: "a\r\n" stays as it is,
        // while "a\rb" becomes "a?b".
        const bool lineEnd = byte == '\n' || (byte == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n');
        if ((byte < 0x20 && byte != '\t' && !lineEnd) || byte == 0x7F) {
            shown.append('?');
        } else if (byte == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[at + 1]) <= 0x9F) {
            // U+0080 to U+009F, the C1 controls, in their two bytes.
            shown.append('?');
            // The second byte is skipped, so the pair C2 9B gives one "?". The same 9B after
            // another lead byte, as in C4 9B, is part of an ordinary letter and is copied.
            ++at;
        } else {
            shown.append(static_cast<char>(byte));
        }
    }
    return shown;
}

TerminalOutput::TerminalOutput(QIODevice& terminal) : m_Terminal(terminal)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 TerminalOutput::readData(char*, qint64)
{
    return -1;
}

qint64 TerminalOutput::writeData(const char* data, qint64 size)
{
    // The answer is the size given, not the size shown: a C1 pair goes in as two bytes and out as
    // one, and a smaller count would look like a short write.
    const QByteArray shown = ShownOnTerminal(QByteArray(data, size));
    if (m_Terminal.write(shown) != shown.size())
        return -1;
    return size;
}

} // namespace qm::cli
