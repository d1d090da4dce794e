// SPDX-License-Identifier: MIT
// The history language: every feature written and read back through the engine.
#include "sourcesafe/writer/HistoryReader.h"
#include "sourcesafe/writer/WriterError.h"
#include "tests/writer/HistoryTestSupport.h"

#include <gtest/gtest.h>

namespace qm::writer {
namespace {

using test::ListDatabase;
using test::ReadSourceFile;
using test::TemporaryFolder;

// Feeds history texts to HistoryReader and checks what comes out. Good histories are written to a
// temporary folder, read back through the engine by ListDatabase and compared with an expected
// listing as one string. Bad histories must throw a WriterError whose whole message matches,
// including the place in the history it names.
TEST(HistoryReaderTest, EveryFeatureReadsBackAsTheHistorySaysIt)
{
    // The expected listing was checked line by line against the history it comes from.
    const TemporaryFolder folder;
    HistoryReader::Write(ReadSourceFile("histories/every-feature.history"), folder.Path() / "db");
    const std::string listing = ListDatabase(folder.Path() / "db", "cp936");
    const std::string expected = ReadSourceFile("histories/every-feature.expected");
    EXPECT_EQ(listing, expected);
}

TEST(HistoryReaderTest, DefaultsGiveTheRootToAdminAndAMinuteToEachCommand)
{
    const TemporaryFolder folder;
    // Only the first command gives a time. The add and the checkin follow at one minute each,
    // 07:09:09 and 07:10:09, and the add takes over Ann from the command before it. The text
    // between the EOF marks is stored with CR LF line ends, while the inline content x gets none.
    HistoryReader::Write("project $/A by Ann at 2020-05-06 07:08:09\n"
                         "add $/A/a.txt content x\n"
                         "checkin $/A/a.txt by Bob content <<EOF\n"
                         "one\n"
                         "two\n"
                         "EOF\n",
                         folder.Path() / "db");
    // Ann and Bob act in the history without being declared, and the user list still holds Admin
    // alone.
    EXPECT_EQ(ListDatabase(folder.Path() / "db", "cp1252"),
              "users Admin\n"
              "project $/\n"
              "  2 | Ann | 2020-05-06 07:08:09 | Added A | \n"
              "  1 | Admin | 2020-05-06 07:08:09 | Created | \n"
              "project $/A\n"
              "  2 | Ann | 2020-05-06 07:09:09 | Added a.txt | \n"
              "  1 | Ann | 2020-05-06 07:08:09 | Created A | \n"
              "file $/A/a.txt\n"
              "  2 | Bob | 2020-05-06 07:10:09 | Checked in $/A |  | content one\\r\\ntwo\\r\\n\n"
              "  1 | Ann | 2020-05-06 07:09:09 | Created a.txt |  | content x\n");
}

// One faulty history and the complete error message it must give.
struct BadHistory
{
    const char* History;
    const char* Message;
};

// The place named is where the reader notices the fault. An unended text block is reported at the
// command that opens it, but the second Ann, a duplicate despite its case, only at the first
// command after the user lines. A history of comments alone has no place to name.
TEST(HistoryReaderTest, NamesTheLineOfACommandItCannotFollow)
{
    // clang-format off
    const BadHistory cases[] = {
        {"frobnicate $/x\n", "history line 1: unknown command frobnicate"},
        {"project $/A\nadd $/B/x.txt content x\n", "history line 2: no item $/B"},
        {"add $/x.txt\n", "history line 1: add needs its content"},
        {"project $/A\nproject $/A\n", "history line 2: the project already holds A"},
        {"add $/x.txt content \"open\n", "history line 1: a quoted text does not end"},
        {"add $/x.txt content <<END\nline\n", "history line 1: no line END ends the content"},
        {"project $/A at 2020-02-30 10:00:00\n", "history line 1: no such time: 2020-02-30 10:00:00"},
        {"project $/A at yesterday noon\n", "history line 1: a time is written YYYY-MM-DD HH:MM:SS, not yesterday noon"},
        {"add $/x.txt content x\npin $/x.txt 2\n", "history line 2: $/x.txt has no version 2"},
        {"add $/x.txt content x\nbranch $/x.txt\n", "history line 2: only a shared file is branched: $/x.txt"},
        {"add $/x.txt content x\nrecover $/x.txt\n", "history line 2: no deleted item $/x.txt"},
        {"project $/A\ncodepage cp936\n", "history line 2: the code page comes before every other command"},
        {"label $/ \"a label that is longer than thirty-one bytes\"\n",
         "history line 1: label longer than 31 bytes: a label that is longer than thirty-one bytes"},
        {"user Ann\nuser ann\nproject $/A\n", "history line 3: user ann given twice"},
        {"# nothing but a comment\n", "the history holds no command"},
    };
    // clang-format on
    for (const BadHistory& bad : cases) {
        // A fresh folder for each case, so nothing an earlier case left behind can cause the
        // error.
        const TemporaryFolder folder;
        try {
            HistoryReader::Write(bad.History, folder.Path() / "db");
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and ends the whole test, skipping the remaining cases.
            ADD_FAILURE() << "no error for " << bad.History;
        } catch (const WriterError& error) {
            EXPECT_EQ(std::string(error.what()), bad.Message) << bad.History;
        }
    }
}

} // namespace
} // namespace qm::writer
