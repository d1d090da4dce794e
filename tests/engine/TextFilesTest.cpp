// SPDX-License-Identifier: MIT
// srcsafe.ini and ss.ini parsing and the code-page edge.
#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/IniFile.h"
#include "tests/engine/HandMadeBytes.h"
#include "tests/support/SourceSafeFailure.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Lines before the first header land in the section named "", which is why the first two lookups
// pass an empty section name.
TEST(IniFileTest, ReadsSectionsQualifiersAndBothLineEnds)
{
    const std::string text = "; comment\r\n"
                             "Data_Path = data\r\n"
                             "UseHelperService = Yes \n"
                             "#include ../other/srcsafe.ini\n"
                             "[$/Proj]\n"
                             "Dir (PC-ONE) = C:\\work\\\n"
                             "dir = D:\\general\n"
                             "[TimeZone]\n"
                             "Name =\n";
    const engine::IniFile ini = engine::IniFile::Parse(ToBytes(text), engine::CodePage());
    EXPECT_EQ(ini.Value("", "data_path").value_or("-"), "data");
    EXPECT_EQ(ini.Value("", "UseHelperService").value_or("-"), "Yes") << "blanks at line ends do not count";
    // Section, key and qualifier are each asked for in a different case than the text has them.
    EXPECT_EQ(ini.Value("$/proj", "DIR", "pc-one").value_or("-"), "C:\\work\\");
    EXPECT_EQ(ini.Value("$/Proj", "Dir").value_or("-"), "D:\\general");
    // A qualifier that no line carries finds nothing, although an unqualified dir exists. A caller
    // that wants the general value has to ask again without the qualifier.
    EXPECT_FALSE(ini.Value("$/Proj", "Dir", "OTHER").has_value());
    // The fallback "-" tells a missing key from an empty value: "Name =" must give "".
    EXPECT_EQ(ini.Value("TimeZone", "Name").value_or("-"), "");
    ASSERT_EQ(ini.Includes().size(), 1U);
    EXPECT_EQ(ini.Includes()[0], "../other/srcsafe.ini");
}

TEST(IniFileTest, TakesOddLinesWithoutComplaint)
{
    // Under cp936 the byte BB opens a two-byte character. One line ends right after it, and in the
    // last one the second byte is 5C, the code of a backslash.
    const std::string text = "=\n(\n()=x\n[\n]\n[]\nkey(=v\n#include\nk ( q ) = v\n\xBB\n=\xBB\x5C\n";
    const engine::IniFile ini = engine::IniFile::Parse(ToBytes(text), engine::CodePage("cp936"));
    EXPECT_EQ(ini.Value("", "k", "q").value_or("-"), "v");
    ASSERT_EQ(ini.Includes().size(), 1U);
    EXPECT_EQ(ini.Includes()[0], "");
}

TEST(CodePageTest, DecodesTheDatabaseCodePageToUtf8)
{
    struct Row
    {
        const char* CodePage;
        std::string Bytes;
        std::string Utf8;
    };
    // Literals are split before CRM because a hex escape takes in every hex digit that follows, so
    // \xC7 directly before CRM would swallow the C.
    const Row rows[] = {
        {"cp1252", "plain", "plain"},
        {"cp1252", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"cp936",
         "\xBB\xA8\xB3\xC7"
         "CRM",
         "\xE8\x8A\xB1\xE5\x9F\x8E"
         "CRM"},                                                   // 花城CRM
        {"cp950", "\xA5\x78\xA5\x5F", "\xE5\x8F\xB0\xE5\x8C\x97"}, // 台北
        {"cp936", "cut \xBB", "cut \xEF\xBF\xBD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.CodePage + (" " + row.Utf8));
        const engine::CodePage codePage(row.CodePage);
        EXPECT_EQ(codePage.ToUtf8(row.Bytes), row.Utf8);
        // A lead byte cut off from its second byte becomes U+FFFD, which no longer tells what
        // stood there, so such a row is not converted back.
        if (row.Utf8.find("\xEF\xBF\xBD") == std::string::npos) {
            EXPECT_EQ(codePage.FromUtf8(row.Utf8), row.Bytes);
        }
    }
    // The unknown name has to fail in the constructor, before a text is converted.
    ExpectFailure([] { engine::CodePage("cp99999"); }, engine::ErrorCode::BadEncoding, "");
}

} // namespace
} // namespace qm::test
