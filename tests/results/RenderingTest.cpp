// SPDX-License-Identifier: MIT
// The tab-delimited, formatted and XML texts of selected rows, byte for byte.
#include "results/DisplayWidth.h"
#include "results/Rendering.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace qm::results {
namespace {

// Expected texts write each space as "·", so that trailing padding can be seen.
QByteArray Text(const char* text)
{
    // The middle dot is the two bytes C2 B7 in UTF-8. C2 can only begin a character there, so
    // replacing the pair cannot damage other multi-byte text such as "名前" in an expected string.
    return QByteArray(text).replace("\xc2\xb7", " ");
}

// Arguments follow the column order from index 1. Index 0, the image column, is filled with an
// empty string because it has no text, so the comment lands at index 7.
RowTexts Row(const char* name,
             const char* path,
             const char* version,
             const char* label,
             const char* user,
             const char* date,
             const char* comment)
{
    return {QString(),
            QString::fromUtf8(name),
            QString::fromUtf8(path),
            QString::fromUtf8(version),
            QString::fromUtf8(label),
            QString::fromUtf8(user),
            QString::fromUtf8(date),
            QString::fromUtf8(comment)};
}

// Between them the two rows cover both places for an empty text: here the label is empty in the
// middle of the row, and in the next row the comment is empty at its end.
const RowTexts MainCpp = Row("main.cpp", "$/Proj/src", "12", "", "alice", "3/20/2006 (2:03:22 PM)", "Fixed crash");
const RowTexts UtilH = Row("util.h", "$/Proj/src", "3", "Release 1.0", "bob", "3/15/2006 (9:15:00 AM)", "");
// The larger display width of the two rows in each column: "main.cpp" gives 8, "Release 1.0" gives
// 11, "alice" gives 5 and the dates give 22. The renderer is handed these numbers, so they must be
// changed together with the rows above.
const std::array<std::uint16_t, ColumnCount> ExampleWidths = {0, 8, 10, 2, 11, 5, 22, 11};
const QString ExampleSummary =
    QStringLiteral("Find all files last modified by anyone after (and including) Tuesday, March 14, 2006.");

// Every column, the zero-wide first one included, is padded to its width and followed by three
// spaces. The empty label therefore leaves 3 + 11 + 3 = 17 spaces between "12" and "alice".
const char* const MainCppLine = "···main.cpp···$/Proj/src···12·················alice···3/20/2006·(2:03:22·PM)···"
                                "Fixed·crash···\r\n";

TEST(RenderingTest, TwoRowsOfTheExampleInEveryForm)
{
    const std::vector<RowTexts> rows = {MainCpp, UtilH};

    // A tab follows every column, and rows end in CR LF. The end of the whole text is then cut, so
    // the second row loses the tabs around its empty comment and its line break, while the first
    // row keeps its own.
    const QByteArray tab = RenderText(rows, ExampleWidths, true);
    EXPECT_EQ(tab,
              QByteArray("\tmain.cpp\t$/Proj/src\t12\t\talice\t3/20/2006 (2:03:22 PM)\tFixed crash\t\r\n"
                         "\tutil.h\t$/Proj/src\t3\tRelease 1.0\tbob\t3/15/2006 (9:15:00 AM)"));
    EXPECT_EQ(tab.size(), 127);

    const QByteArray formatted = RenderText(rows, ExampleWidths, false);
    EXPECT_EQ(
        formatted,
        Text(MainCppLine) +
            Text("···util.h·····$/Proj/src···3····Release·1.0···bob·····3/15/2006·(9:15:00·AM)·················\r\n"));
    // The widths add up to 69, eight gaps of three spaces make 93, and CR LF makes 95 bytes a row.
    // Nothing is cut at the end in this form, so two rows take exactly 190.
    EXPECT_EQ(formatted.size(), 190);

    // The label of util.h has no element here, whereas its empty comment is still written as an
    // open and close pair. The summary appears once, ahead of the rows.
    EXPECT_EQ(RenderXml(rows, ExampleSummary),
              QByteArray("<RESULTS>\r\n"
                         "\t<QUERY>Find all files last modified by anyone after (and including) Tuesday, March 14, "
                         "2006.</QUERY>\r\n"
                         "\t<RESULT>\r\n"
                         "\t\t<FILE>main.cpp</FILE>\r\n"
                         "\t\t<PATH>$/Proj/src</PATH>\r\n"
                         "\t\t<VERSION>12</VERSION>\r\n"
                         "\t\t<USER>alice</USER>\r\n"
                         "\t\t<DATE>3/20/2006 (2:03:22 PM)</DATE>\r\n"
                         "\t\t<COMMENT>Fixed crash</COMMENT>\r\n"
                         "\t</RESULT>\r\n"
                         "\t<RESULT>\r\n"
                         "\t\t<FILE>util.h</FILE>\r\n"
                         "\t\t<PATH>$/Proj/src</PATH>\r\n"
                         "\t\t<VERSION>3</VERSION>\r\n"
                         "\t\t<USER>bob</USER>\r\n"
                         "\t\t<DATE>3/15/2006 (9:15:00 AM)</DATE>\r\n"
                         "\t\t<COMMENT></COMMENT>\r\n"
                         "\t</RESULT>\r\n"
                         "</RESULTS>\r\n"));
}

TEST(RenderingTest, NothingSelectedGivesEmptyTexts)
{
    EXPECT_TRUE(RenderText({}, ExampleWidths, true).isEmpty());
    EXPECT_TRUE(RenderText({}, ExampleWidths, false).isEmpty());
    // The summary is not empty, yet without rows there is not even a RESULTS element around it.
    EXPECT_TRUE(RenderXml({}, ExampleSummary).isEmpty());
}

TEST(RenderingTest, OneRowOfManyIsPaddedToTheWidthsOfAllRows)
{
    // The widths come from the caller and not from the rows passed in. This row has no label, but
    // its label column stays 11 wide, so the line equals the one rendered beside util.h.
    const std::vector<RowTexts> rows = {MainCpp};
    EXPECT_EQ(RenderText(rows, ExampleWidths, false), Text(MainCppLine));
    EXPECT_EQ(RenderText(rows, ExampleWidths, true),
              QByteArray("\tmain.cpp\t$/Proj/src\t12\t\talice\t3/20/2006 (2:03:22 PM)\tFixed crash"));

    // The empty label is held by its tab because the user follows it. The empty comment is at the
    // end and disappears along with its tabs.
    const std::vector<RowTexts> noLabelNoComment = {Row("a.c", "$/P", "7", "", "carol", "3/1/2006 (1:00:00 AM)", "")};
    EXPECT_EQ(RenderText(noLabelNoComment, ExampleWidths, true),
              QByteArray("\ta.c\t$/P\t7\t\tcarol\t3/1/2006 (1:00:00 AM)"));
}

TEST(RenderingTest, DeletedItemLastHasNameAndPathOnly)
{
    const std::vector<RowTexts> rows = {MainCpp, Row("gone.h", "$/Proj", "", "", "", "", "")};
    EXPECT_EQ(RenderText(rows, ExampleWidths, true),
              QByteArray("\tmain.cpp\t$/Proj/src\t12\t\talice\t3/20/2006 (2:03:22 PM)\tFixed crash\t\r\n"
                         "\tgone.h\t$/Proj"));
    // After "$/Proj" come 73 spaces: 4 to fill the path column, 3 for its gap, and then the five
    // empty columns with theirs, 5 + 14 + 8 + 25 + 14.
    const QByteArray formatted = RenderText(rows, ExampleWidths, false);
    EXPECT_EQ(
        formatted,
        Text(MainCppLine) +
            Text("···gone.h·····$/Proj·········································································\r\n"));
    EXPECT_EQ(formatted.size(), 2 * 95);
}

TEST(RenderingTest, TrailingWhiteSpaceIsCutOnlyAtTheEndOfTheTabDelimitedText)
{
    // Both comments end in white space, but the first is followed by a tab and a line break. The
    // cut at the end of the text makes no difference between separators and the comment's own
    // characters, so "cut \t " loses all three of them.
    const std::vector<RowTexts> rows = {Row("a.c", "$/P", "1", "", "u", "d", "keep  "),
                                        Row("b.c", "$/P", "2", "", "u", "d", "cut \t ")};
    EXPECT_EQ(RenderText(rows, ExampleWidths, true),
              QByteArray("\ta.c\t$/P\t1\t\tu\td\tkeep  \t\r\n\tb.c\t$/P\t2\t\tu\td\tcut"));
}

TEST(RenderingTest, TabAndLineBreakInACommentAreCopiedUnchanged)
{
    const std::vector<RowTexts> rows = {Row("a.c", "$/P", "1", "", "u", "d", "one\ttwo\r\nthree")};
    // The comment is 14 wide because the tab, CR and LF count one column each: 3 + 1 + 3 + 2 + 5.
    // The label is 0 wide, which leaves just the two gaps, six spaces, between "1" and "u".
    const std::array<std::uint16_t, ColumnCount> widths = {0, 3, 3, 1, 0, 1, 1, 14};
    EXPECT_EQ(RenderText(rows, widths, true), QByteArray("\ta.c\t$/P\t1\t\tu\td\tone\ttwo\r\nthree"));
    EXPECT_EQ(RenderText(rows, widths, false), Text("···a.c···$/P···1······u···d···one\ttwo\r\nthree···\r\n"));
    EXPECT_TRUE(RenderXml(rows, QString()).contains("\t\t<COMMENT>one\ttwo\r\nthree</COMMENT>\r\n"));
}

TEST(RenderingTest, XmlEscapesMarkupAndLeavesTheLabelOut)
{
    const std::vector<RowTexts> rows = {
        Row("a&b.h", "$/R&D", "1", "<label>", "o'neil", "d", "fix <b> & \"quote\" > x")};
    // The summary goes through the same escaping as the cells. Quotes and apostrophes stay as they
    // are, since element content does not need them escaped.
    const QByteArray xml = RenderXml(rows, QStringLiteral("labelled with 'A&B <1>'."));
    EXPECT_EQ(xml,
              QByteArray("<RESULTS>\r\n"
                         "\t<QUERY>labelled with 'A&amp;B &lt;1&gt;'.</QUERY>\r\n"
                         "\t<RESULT>\r\n"
                         "\t\t<FILE>a&amp;b.h</FILE>\r\n"
                         "\t\t<PATH>$/R&amp;D</PATH>\r\n"
                         "\t\t<VERSION>1</VERSION>\r\n"
                         "\t\t<USER>o'neil</USER>\r\n"
                         "\t\t<DATE>d</DATE>\r\n"
                         "\t\t<COMMENT>fix &lt;b&gt; &amp; \"quote\" &gt; x</COMMENT>\r\n"
                         "\t</RESULT>\r\n"
                         "</RESULTS>\r\n"));

    // Whatever the texts hold, a parser reads the document and gets them back.
    QXmlStreamReader reader(xml);
    QStringList comments;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("COMMENT"))
            comments << reader.readElementText();
    // atEnd() also turns true when the parser stops at an error, so the loop alone would not
    // reveal a broken document.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(comments, QStringList({QStringLiteral("fix <b> & \"quote\" > x")}));
}

TEST(RenderingTest, XmlReplacesCharactersXmlForbidsAndStaysReadable)
{
    struct Case
    {
        const char* Name;
        QString Text;
        // What a parser reads back; U+FFFD stands where a forbidden character stood.
        QString Read;
    };
    const QString replacement(QChar::ReplacementCharacter);
    // One forbidden UTF-16 unit becomes one U+FFFD and its neighbours stay: of an escape sequence
    // just the escape character is replaced and "[0m" remains. A surrogate is replaced when it
    // stands alone, not when it is half of a pair.
    const Case cases[] = {
        {"C0 controls",
         QStringLiteral("bell\x07, escape\x1b[0m, nul\x01"),
         "bell" + replacement + ", escape" + replacement + "[0m, nul" + replacement},
        {"NUL, vertical tab and form feed",
         QString(QChar(0)) + QStringLiteral("a\x0b\x0c"),
         replacement + "a" + replacement + replacement},
        {"TAB and LF stay", QStringLiteral("one\ttwo\nthree"), QStringLiteral("one\ttwo\nthree")},
        {"non-characters", QString(QChar(0xFFFE)) + QChar(0xFFFF), replacement + replacement},
        {"a lone surrogate", QString(QChar(0xD800)) + u'x', replacement + "x"},
        {"a pair stays", QString::fromUtf8("\xf0\x9f\x93\x9d note"), QString::fromUtf8("\xf0\x9f\x93\x9d note")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        std::vector<RowTexts> rows = {Row("a.c", "$/P", "1", "", "u", "d", "")};
        // The comment is set directly because Row() takes C strings, which would end at the NUL of
        // the second case, and a lone surrogate has no valid UTF-8 form to pass.
        rows[0][7] = row.Text;
        const QByteArray xml = RenderXml(rows, QStringLiteral("comments containing '") + row.Text + u'\'');
        QXmlStreamReader reader(xml);
        QStringList texts;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement &&
                (reader.name() == QStringLiteral("COMMENT") || reader.name() == QStringLiteral("QUERY")))
                texts << reader.readElementText();
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        // The query comes before the rows in the document, so its text is read first. Both places
        // must show the same replacements.
        EXPECT_EQ(texts, QStringList({QStringLiteral("comments containing '") + row.Read + u'\'', row.Read}));
    }
}

TEST(RenderingTest, TextsAreUtf8AndWideCharactersKeepTheColumnsAligned)
{
    // Widths as the list counts them: "名前.cpp" and "main.cpp" both take 8 columns.
    const std::vector<RowTexts> rows = {Row("名前.cpp", "$/P", "1", "", "ユーザー", "d", "café"),
                                        Row("main.cpp", "$/P", "2", "", "bob", "d", "cafe\xcc\x81")};
    // The user column is 8 wide for four double-width characters, so "bob" gets 5 spaces of
    // padding and then the gap of 3. The combining accent in the second comment takes no column,
    // which keeps that comment at 4.
    const std::array<std::uint16_t, ColumnCount> widths = {0, 8, 3, 1, 0, 8, 1, 4};
    EXPECT_EQ(RenderText(rows, widths, false),
              Text("···名前.cpp···$/P···1······ユーザー···d···café···\r\n"
                   "···main.cpp···$/P···2······bob········d···cafe\xcc\x81···\r\n"));
    EXPECT_EQ(RenderText(rows, widths, true),
              QByteArray("\t名前.cpp\t$/P\t1\t\tユーザー\td\tcafé\t\r\n\tmain.cpp\t$/P\t2\t\tbob\td\tcafe\xcc\x81"));
    EXPECT_TRUE(RenderXml(rows, QStringLiteral("ü")).startsWith("<RESULTS>\r\n\t<QUERY>\xc3\xbc</QUERY>"));
}

TEST(RenderingTest, DisplayWidthCountsColumnsNotBytes)
{
    struct Case
    {
        const char* name;
        QString text;
        qsizetype width;
    };
    // Wide characters count two columns and a combining mark none, whatever their length in bytes
    // or UTF-16 units. A tab is one column and is not expanded to a tab stop, so "a\tb\r\n" is 5.
    const Case cases[] = {
        {"empty", QString(), 0},
        {"ASCII", QStringLiteral("main.cpp"), 8},
        {"Latin accents", QString::fromUtf8("Größe é"), 7},
        {"combining accent", QString::fromUtf8("e\xcc\x81"), 1},
        {"ideographs", QString::fromUtf8("名前"), 4},
        {"kana and hangul", QString::fromUtf8("カ한"), 4},
        {"fullwidth letter", QString::fromUtf8("Ａ"), 2},
        {"outside the basic plane", QString::fromUtf8("\xf0\xa0\x80\x80x"), 3},
        {"emoji", QString::fromUtf8("\xf0\x9f\x98\x80"), 2},
        {"tab and line break", QStringLiteral("a\tb\r\n"), 5},
        {"lone surrogate", QString(QChar(0xd800)), 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DisplayWidth(row.text), row.width);
    }
}

} // namespace
} // namespace qm::results
