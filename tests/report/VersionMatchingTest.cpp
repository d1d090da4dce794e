// SPDX-License-Identifier: MIT
// The single-version tests: action classes, user names, the window's strict bounds, labels.
#include "report/VersionMatching.h"
#include "tests/report/FakeReportHost.h"
#include "tests/report/ReportQueries.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using results::ActionKind;

sourcesafe::SourceSafeVersion WithAction(const QString& action)
{
    sourcesafe::SourceSafeVersion version;
    version.Action = action;
    return version;
}

// The expected kinds fix an order of precedence as well as the search: a text holding both CREATED
// and CHECKED IN counts as CheckedIn, and one holding both CREATED and LABELED counts as Created.
// The word must appear exactly, so "Checkedin" without its space is Other.
TEST(VersionMatchingTest, ClassifyActionLooksForTheWordsInUpperCase)
{
    // The words are already in upper case, so "checked IN somewhere" is found only because the
    // action is upper-cased before the search.
    const report::ActionWords words{"CREATED", "CHECKED IN", "LABELED"};
    const struct
    {
        const char* action;
        ActionKind kind;
    } rows[] = {
        {"Checked in $/Proj", ActionKind::CheckedIn},
        {"checked IN somewhere", ActionKind::CheckedIn},
        {"Created", ActionKind::Created},
        {"created and then CHECKED IN", ActionKind::CheckedIn},
        {"Labeled 'Build 100'", ActionKind::Labeled},
        {"Created and Labeled", ActionKind::Created},
        {"Rollback to version 3", ActionKind::Other},
        {"Checkedin", ActionKind::Other},
        {"", ActionKind::Other},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action);
        EXPECT_EQ(report::ClassifyAction(WithAction(QString::fromUtf8(row.action)), words), row.kind);
    }
}

TEST(VersionMatchingTest, AMissingActionWordClassifiesNothing)
{
    // A plain substring search finds an empty word in every text. Since CheckedIn goes before
    // Created, an empty word that was searched for would turn "Created" into CheckedIn, so it has
    // to be skipped.
    const report::ActionWords words{"CREATED", "", "LABELED"};
    EXPECT_EQ(report::ClassifyAction(WithAction("Checked in $/"), words), ActionKind::Other);
    EXPECT_EQ(report::ClassifyAction(WithAction("Created"), words), ActionKind::Created);
}

TEST(VersionMatchingTest, UserFilterNamePicksTheName)
{
    const MemoryDatabase database{QString()};
    FakeReportHost host(database);
    // The spaces around the name show that it is returned as the host holds it, untrimmed.
    host.UserNameField = QStringLiteral(" Admin ");
    const struct
    {
        query::UserKind userFilter;
        const char* otherUser;
        const char* name;
    } rows[] = {{query::UserKind::Anyone, "bob", ""},
                {query::UserKind::Me, "bob", " Admin "},
                {query::UserKind::AnotherCoder, "bob", "bob"},
                {static_cast<query::UserKind>(7), "bob", ""}};
    // The other user is "bob" in every row, so a filter that wrongly fell through to it would
    // show. The cast value 7 must give an empty name, as Anyone does.
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.userFilter));
        EXPECT_EQ(report::UserFilterName(host, ByUser({}, row.userFilter, row.otherUser)), row.name);
    }
}

TEST(VersionMatchingTest, SameTextIgnoringCaseComparesWholeUntrimmedTexts)
{
    EXPECT_TRUE(report::SameTextIgnoringCase("admin", "ADMIN"));
    // Letters outside ASCII have to be folded too, in both directions within one text.
    EXPECT_TRUE(report::SameTextIgnoringCase("Ärger", "äRGER"));
    // A shared beginning is not enough, whichever text is longer, and a leading space makes the
    // texts differ.
    EXPECT_FALSE(report::SameTextIgnoringCase("Admin", "Admin2"));
    EXPECT_FALSE(report::SameTextIgnoringCase("Admin", " admin"));
    EXPECT_FALSE(report::SameTextIgnoringCase("Build 10", "Build 100"));
}

TEST(VersionMatchingTest, InDateWindowIsStrictOnBothSides)
{
    // One version serves all rows; the loop overwrites only its date.
    sourcesafe::SourceSafeVersion version;
    const struct
    {
        const char* name;
        const char* date;
        query::ReportQuery query;
        bool inside;
    } rows[] = {
        {"after, later", "2006-03-01 00:00:01", DateQuery(query::FindKind::LastModified, "2006-03-01", ""), true},
        {"after, at the bound",
         "2006-03-01 00:00:00",
         DateQuery(query::FindKind::LastModified, "2006-03-01", ""),
         false},
        {"before, earlier", "2006-02-28 23:59:59", DateQuery(query::FindKind::LastModified, "", "2006-03-01"), true},
        {"before, at the bound",
         "2006-03-01 00:00:00",
         DateQuery(query::FindKind::LastModified, "", "2006-03-01"),
         false},
        {"between, inside",
         "2006-03-15 12:00:00",
         DateQuery(query::FindKind::LastModified, "2006-03-01", "2006-03-31"),
         true},
        {"between, after the upper",
         "2006-04-01 12:00:00",
         DateQuery(query::FindKind::LastModified, "2006-03-01", "2006-03-31"),
         false},
        {"between, before the lower",
         "2006-02-01 12:00:00",
         DateQuery(query::FindKind::LastModified, "2006-03-01", "2006-03-31"),
         false},
        {"any date, long before the bounds",
         "1971-01-01 00:00:00",
         [] {
             auto q = DateQuery(query::FindKind::LastModified, "2006-03-01", "2006-03-31");
             // Both bounds stay set, so the 1971 date passes only if this window ignores them.
             q.DateFilter = query::DateWindow::AnyDate;
             return q;
         }(),
         true},
        {"unknown window",
         "2006-03-15 12:00:00",
         [] {
             auto q = DateQuery(query::FindKind::LastModified, "2006-03-01", "2006-03-31");
             // The date lies between the two bounds, so the row shows that a window value the code
             // does not know matches nothing, rather than falling back to a range or to any date.
             q.DateFilter = static_cast<query::DateWindow>(4);
             return q;
         }(),
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        version.Date = At(row.date);
        EXPECT_EQ(report::InDateWindow(version, row.query), row.inside);
    }
}

TEST(VersionMatchingTest, LabelMatchesUpperCasedSubstrings)
{
    // The label is upper-cased and then searched for the match text, with neither side trimmed: "
    // Release " becomes " RELEASE ", which holds "RELEASE " with its trailing space. Upper-casing
    // may lengthen a text, as "straße" becomes "STRASSE". An empty match text does not match an
    // empty label.
    const struct
    {
        const char* label;
        const char* match; // already upper-cased, as the run leaves it
        int regExp;
        bool matches;
    } rows[] = {
        {"Release 1.0", "REL", 0, true},
        {"prerelease", "REL", 0, true},
        {"Build 7", "REL", 0, false},
        {"", "", 0, false},
        {" Release ", "RELEASE ", 0, true},
        {"Release 1.0", "REL", 1, false},
        {"straße", "STRASSE", 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        sourcesafe::SourceSafeVersion version;
        version.Label = QString::fromUtf8(row.label);
        query::ReportQuery query = MatchQuery(query::FindKind::LabelsContaining, QString::fromUtf8(row.match));
        // With RegExp set to 1, the pair that matches in the first row must no longer match as a
        // substring.
        query.RegExp = row.regExp;
        EXPECT_EQ(report::LabelMatches(version, query), row.matches);
    }
}

TEST(VersionMatchingTest, VersionCommentTextFallsBackToTheLabelComment)
{
    sourcesafe::SourceSafeVersion version;
    // Only the label comment is set at first, so it is used; once the same version also has a
    // comment, that one wins.
    version.LabelComment = QStringLiteral("label comment");
    EXPECT_EQ(report::VersionCommentText(version), "label comment");
    version.Comment = QStringLiteral("comment");
    EXPECT_EQ(report::VersionCommentText(version), "comment");
}

} // namespace
} // namespace qm::test
