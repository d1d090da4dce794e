// SPDX-License-Identifier: MIT
// The trim removes exactly the six white-space characters, and matching upper-cases beyond ASCII.
#include "common/Text.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Runs sample texts through Trim, TrimEnd and ToUpperForMatching. Each table row goes through both
// trims, so a row also shows that TrimEnd leaves leading white space alone.
TEST(TextTest, TrimRemovesOnlyTheSixWhiteSpaceCharacters)
{
    struct Row
    {
        const char* name;
        QString text;
        QString trimmed;
        QString trimmedEnd;
    };
    // Qt's own QString::trimmed also strips U+00A0 and U+0085, so the rows holding them would fail
    // if Trim were replaced by it.
    const QString nbsp(QChar(0x00a0));
    const Row rows[] = {
        {"empty", QString(), QString(), QString()},
        {"only white space", QStringLiteral(" \t\r\n\v\f"), QString(), QString()},
        {"all six around",
         QStringLiteral(" \t\r\n\v\fqa lead\f\v\n\r\t "),
         QStringLiteral("qa lead"),
         QStringLiteral(" \t\r\n\v\fqa lead")},
        {"inner white space kept", QStringLiteral("a \t b"), QStringLiteral("a \t b"), QStringLiteral("a \t b")},
        {"non-breaking space kept",
         nbsp + QStringLiteral("x ") + nbsp,
         nbsp + QStringLiteral("x ") + nbsp,
         nbsp + QStringLiteral("x ") + nbsp},
        {"next line kept", QStringLiteral("x\u0085"), QStringLiteral("x\u0085"), QStringLiteral("x\u0085")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Trim(row.text), row.trimmed);
        EXPECT_EQ(TrimEnd(row.text), row.trimmedEnd);
    }
}

TEST(TextTest, UpperCasingForMatchingIgnoresCaseBeyondAscii)
{
    EXPECT_EQ(ToUpperForMatching(QStringLiteral("Release 1.0")), QStringLiteral("RELEASE 1.0"));
    EXPECT_EQ(ToUpperForMatching(QString::fromUtf8("café über")), QString::fromUtf8("CAFÉ ÜBER"));
    // Text and search term go through the same conversion, so the match holds however ß is mapped;
    // upper-casing only one side would break it.
    EXPECT_TRUE(ToUpperForMatching(QString::fromUtf8("Größe")).contains(ToUpperForMatching(QString::fromUtf8("öß"))));
    EXPECT_EQ(ToUpperForMatching(QString::fromUtf8("名前")), QString::fromUtf8("名前"));
}

} // namespace
} // namespace qm
