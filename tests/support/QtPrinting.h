// SPDX-License-Identifier: MIT
// Readable Qt values in the messages of failed expectations: texts as quoted UTF-8 rather than
// the bytes of their storage. Every test program includes this header ahead of its sources.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i)
        *out << (i == 0 ? " \"" : ", \"") << texts[i].toStdString() << '"';
    *out << " }";
}

// Printable ASCII as it is, everything else as \xNN, so that binary content stays one line.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    static const char digits[] = "0123456789abcdef";
    *out << '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\')
            *out << c;
        else
            *out << "\\x" << digits[byte >> 4] << digits[byte & 0x0F];
    }
    *out << '"';
}
