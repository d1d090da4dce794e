// SPDX-License-Identifier: MIT
// The UTF-8 writer under the renderings: its bytes are those of the whole text converted at once,
// in whatever pieces the text comes and however they fall on its buffer.
#include "common/Text.h"
#include "results/Utf8Output.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <vector>

namespace qm::results {
namespace {

// Runs the pieces through one writer into an in-memory buffer and returns the bytes, so a case can
// compare piecewise output with a single conversion of the joined text.
QByteArray Written(const std::vector<QString>& pieces, Utf8Output::Ends ends)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // Nothing here flushes explicitly, so the writer's scope must end before bytes is
        // returned.
        Utf8Output output(buffer, ends);
        for (const QString& piece : pieces)
            output.Text(piece);
    }
    return bytes;
}

TEST(Utf8OutputTest, PiecesGiveTheBytesOfTheWholeText)
{
    const QString longRun(70000, u'x');
    const QString spaces(70000, u' ');
    // Together the two units encode U+1F600, four bytes in UTF-8; either alone has no valid
    // encoding.
    const QChar high(0xd83d);
    const QChar low(0xde00);
    struct Case
    {
        const char* name;
        std::vector<QString> pieces;
    };
    const Case cases[] = {
        {"ASCII and more", {QStringLiteral("a\t"), QStringLiteral("\u00e9\u4e2d"), QStringLiteral(" end\r\n")}},
        {"a pair of surrogates", {QString(high) + low + u'!'}},
        {"lone surrogates become question marks", {QString(high) + u'a', QString(low), QString(low) + high}},
        {"a text longer than the buffer", {longRun + QStringLiteral("\u00e9") + longRun}},
        {"a pair across the buffer's end", {QString(21845, u'y') + high + low + longRun}},
        {"white space at the end", {QStringLiteral("row\t\t"), QStringLiteral("\r\n"), QStringLiteral(" \x0b\x0c")}},
        {"a long run of white space inside", {QStringLiteral("a"), spaces, QStringLiteral("b"), spaces}},
        {"white space only", {spaces, QStringLiteral("\r\n")}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected bytes come from the joined text, so piece boundaries must leave no trace in
        // the output.
        QString whole;
        for (const QString& piece : c.pieces)
            whole += piece;
        EXPECT_EQ(Written(c.pieces, Utf8Output::Ends::Kept), whole.toUtf8());
        // Only white space ending the whole text goes: "a", 70000 spaces, "b", 70000 spaces must
        // give 70002 bytes, the inner run intact.
        EXPECT_EQ(Written(c.pieces, Utf8Output::Ends::Trimmed), TrimEnd(whole).toUtf8());
    }
}

} // namespace
} // namespace qm::results
