// SPDX-License-Identifier: MIT
// What the tools print to a terminal: control characters from a database's texts are shown as
// "?" and never reach the terminal; tabs, line ends and every other character stay as rendered.
#include "cli/TerminalText.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

TEST(TerminalTextTest, ControlCharactersAreShownVisibly)
{
    const struct
    {
        const char* Name;
        QByteArray Text;
        QByteArray Shown;
    } rows[] = {
        {"plain text and its line ends", "a\tb\r\nc\n", "a\tb\r\nc\n"},
        {"an escape sequence in a label", "Build \x1b]0;owned\x07 1", "Build ?]0;owned? 1"},
        {"a lone carriage return", "ok\rfake", "ok?fake"},
        {"NUL, backspace and DEL", QByteArray("a\0b\bc\x7f", 6), "a?b?c?"},
        {"C1 controls in UTF-8",
         "x\xc2\x9b"
         "31m\xc2\x85y",
         "x?31m?y"},
        {"other characters beyond ASCII", "caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac", "caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(cli::ShownOnTerminal(row.Text), row.Shown);
    }
}

TEST(TerminalTextTest, TheTerminalDeviceWritesWhatItIsGivenShown)
{
    QBuffer terminal;
    terminal.open(QIODevice::WriteOnly);
    cli::TerminalOutput output(terminal);
    EXPECT_EQ(output.write("one\x1b[2J\r\n"), 9);
    EXPECT_EQ(output.write("two\r\n"), 5);
    EXPECT_EQ(terminal.data(), QByteArray("one?[2J\r\ntwo\r\n"));
}

} // namespace
} // namespace qm::test
