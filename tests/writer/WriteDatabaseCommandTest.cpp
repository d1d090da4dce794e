// SPDX-License-Identifier: MIT
// qm-write-database: its arguments, its statuses and its two ways of writing.
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/writer/WriteDatabaseCommand.h"
#include "tests/writer/HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qm::writer {
namespace {

using test::TemporaryFolder;

// Runs the command in the test's own process and checks its status, its messages and the database
// it leaves. Write calls RunWriteDatabase with string streams in place of the console and packs
// the results into a CommandRun. The tests expect status 0 for success, 1 when reading the history
// or writing the database fails, and 2 for bad arguments.
struct CommandRun
{
    int Status = 0;
    std::string Output;
    std::string Error;
};

CommandRun Write(const std::vector<std::string>& arguments)
{
    std::ostringstream output;
    std::ostringstream error;
    CommandRun run;
    run.Status = RunWriteDatabase(arguments, output, error);
    run.Output = output.str();
    run.Error = error.str();
    return run;
}

TEST(WriteDatabaseCommandTest, BadArgumentsGiveOneLineAndStatus2)
{
    const TemporaryFolder folder;
    const std::string out = (folder.Path() / "db").string();
    // clang-format off
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{out}, "give either --history FILE or --generate"},
        {{"--generate"}, "OUTDIR is missing"},
        {{"--generate", "--history", "h", out}, "give either --history FILE or --generate"},
        {{"--generate", "--files", "many", out}, "--files needs a whole number, not 'many'"},
        {{"--generate", "--seed"}, "--seed needs a value"},
        {{"--generate", "--colour", out}, "unknown option --colour"},
        {{"--generate", out, out}, "only one OUTDIR may be given"},
    };
    // clang-format on
    for (const auto& [arguments, message] : cases) {
        // The message doubles as the label of a failing case, since giving neither source and
        // giving both yield the same text.
        const CommandRun run = Write(arguments);
        EXPECT_EQ(run.Status, 2) << message;
        // Compares the complete error output, so a second line or a missing hint at --help fails
        // too.
        EXPECT_EQ(run.Error, "qm-write-database: " + message + " (see --help)\n");
    }
    // Checked once after all cases: none of them may have created the output folder, even those
    // that name it correctly.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(WriteDatabaseCommandTest, WritesFromAHistoryAndRefusesToWriteTwice)
{
    const TemporaryFolder folder;
    const auto history = folder.Path() / "h.history";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(history) << "user Ann password pw\nproject $/A by Ann\n";
    const std::string out = (folder.Path() / "db").string();
    EXPECT_EQ(Write({"--history", history.string(), out}).Status, 0);
    // Logging in as Ann shows that the user line of the history reached the database together with
    // its password.
    EXPECT_EQ(engine::Database::Open(folder.Path() / "db" / "srcsafe.ini", "Ann", "pw")->UserName(), "Ann");

    // The same call as before; only the database already in the folder makes it fail.
    const CommandRun again = Write({"--history", history.string(), out});
    EXPECT_EQ(again.Status, 1);
    EXPECT_EQ(again.Error, "qm-write-database: " + out + " already holds a SourceSafe database\n");
    // Uses a new output folder, so that the missing history and not an existing database is what
    // stops the command.
    const CommandRun missing =
        Write({"--history", (folder.Path() / "none").string(), (folder.Path() / "db2").string()});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Error.find("cannot read"), std::string::npos);
}

TEST(WriteDatabaseCommandTest, GeneratesWithTheOptionsGiven)
{
    const TemporaryFolder folder;
    const CommandRun run = Write({"--generate",
                                  "--projects",
                                  "3",
                                  "--files",
                                  "10",
                                  "--versions",
                                  "25",
                                  "--labels",
                                  "2",
                                  "--seed",
                                  "9",
                                  (folder.Path() / "db").string()});
    // Without a written database the open below could only throw, so stop here and show the
    // command's own error.
    ASSERT_EQ(run.Status, 0) << run.Error;
    const auto database = engine::Database::Open(folder.Path() / "db" / "srcsafe.ini", "Chen", "chen123");
    EXPECT_EQ(database->UserNames().size(), 7U);
    // Searching backwards from position 0 can only match at the start, so this tests how the help
    // text begins.
    EXPECT_TRUE(Write({"--help"}).Output.rfind("Usage: qm-write-database", 0) == 0);
}

} // namespace
} // namespace qm::writer
