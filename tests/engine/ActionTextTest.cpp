// SPDX-License-Identifier: MIT
// The action texts of every log code, and that the words the report matches on appear in
// exactly the versions they stand for.
#include "sourcesafe/engine/ActionText.h"
#include "sourcesafe/engine/LogEntry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm::test {
namespace {

// Formats one log entry per table row with ActionText and compares the whole text. The same result
// is then upper-cased and searched for three words, so a changed wording that brings one of them
// into another action's text fails too. The names and paths in the shared parts contain none of
// those words, which keeps the search meaningful.
TEST(ActionTextTest, GivesEachCodeItsTextAndUnknownCodesTheirNumber)
{
    engine::ActionParts parts;
    parts.Name = "a.txt";
    parts.OldName = "old.txt";
    parts.Label = "Build 100";
    parts.ProjectPath = "$/Proj";
    struct Row
    {
        std::uint16_t Code;
        // Code 14 has three readings: -1 is a plain share, 0 a pin to the version in ShareB, and 3
        // an unpin.
        std::int16_t ShareA;
        bool WasDeleted;
        // Decides code 19 alone in these rows: a branch when true, a rollback when false.
        bool Branched;
        const char* Text;
    };
    const Row rows[] = {
        {0, -1, false, false, "Labeled 'Build 100'"},
        {1, -1, false, false, "Created a.txt"},
        {2, -1, false, false, "Added a.txt"},
        {3, -1, false, false, "Added a.txt"},
        {4, -1, true, false, "Purged a.txt"},
        {5, -1, false, false, "Destroyed a.txt"},
        {6, -1, false, false, "Deleted a.txt"},
        {7, -1, false, false, "Deleted a.txt"},
        {8, -1, false, false, "Recovered a.txt"},
        {9, -1, false, false, "Recovered a.txt"},
        {10, -1, false, false, "Renamed to a.txt from old.txt"},
        {11, -1, false, false, "Renamed to a.txt from old.txt"},
        {12, -1, false, false, "Moved from $/Proj"},
        {13, -1, false, false, "Moved to $/Proj"},
        {14, -1, false, false, "Shared a.txt"},
        {14, 0, false, false, "Pinned to version 4: a.txt"},
        {14, 3, false, false, "Unpinned a.txt"},
        {15, -1, false, false, "Branched a.txt"},
        {16, -1, false, false, "Created a.txt"},
        {17, -1, false, false, "Checked in $/Proj"},
        {18, -1, false, false, "unknown action 18"},
        {19, -1, false, true, "Branched at version 7"},
        {19, -1, false, false, "Rollback to version 7"},
        {20, -1, false, false, "Archived versions of a.txt"},
        {21, -1, false, false, "unknown action 21"},
        {22, -1, false, false, "Archived a.txt"},
        {23, -1, false, false, "Archived a.txt"},
        {24, -1, false, false, "Restored a.txt"},
        {25, -1, false, false, "Restored a.txt"},
        {26, -1, false, false, "unknown action 26"},
        {999, -1, false, false, "unknown action 999"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        engine::LogEntry entry;
        entry.Action = row.Code;
        entry.Version = 7;
        entry.ShareA = row.ShareA;
        // Differs from Version, so a pin text that took the wrong field would read 7 instead of 4.
        entry.ShareB = 4;
        entry.WasDeleted = row.WasDeleted;
        // The parts outlive the row; without this assignment the branched row of code 19 would
        // turn the rollback row after it into a branch.
        parts.Branched = row.Branched;
        const std::string text = engine::ActionText(entry, parts);
        EXPECT_EQ(text, row.Text);

        std::string upper = text;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
            // std::toupper is undefined for negative values other than EOF, which a plain char can
            // hold.
            return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        });
        // Comparing two truth values checks both directions: the word must be there for its codes
        // and absent for the rest.
        EXPECT_EQ(upper.find("CREATED") != std::string::npos, row.Code == 1 || row.Code == 16);
        EXPECT_EQ(upper.find("CHECKED IN") != std::string::npos, row.Code == 17);
        EXPECT_EQ(upper.find("LABELED") != std::string::npos, row.Code == 0);
    }
}

} // namespace
} // namespace qm::test
