// SPDX-License-Identifier: MIT
// Which versions each find kind reports, file by file: user filter, window, labels, comments,
// deleted files. Each case runs a whole report over the root of a small database.
#include "report/ReportRun.h"
#include "tests/report/FakeReportHost.h"
#include "tests/report/ReportQueries.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm::test {
namespace {

// Runs whole reports over small in-memory databases and compares the rows the host collected with
// the rows expected. A text description becomes a MemoryDatabase, a FakeReportHost serves it
// together with the query, the user name and the Ignore deleted setting, and one ReportRun
// examines the files. Cases() holds the fixed settings as a table. The tests after the
// table-driven one cover what the table has no field for: host fields that change in the middle of
// a run, and other action words. The host must be fully set up before RunReport, because its rows
// are compared only afterwards.
constexpr auto Last = query::FindKind::LastModified;
constexpr auto All = query::FindKind::AllVersions;
constexpr auto Labels = query::FindKind::LabelsContaining;
constexpr auto Comments = query::FindKind::CommentsContaining;

// The fields are filled by position, so a case may stop after the rows and take both defaults, but
// one that sets the user name has to spell out ignoreDeleted first.
struct Case
{
    const char* name;
    // Database description with the versions of a file written newest first. It is decoded as
    // UTF-8, which the labels and comments with umlauts and accents need.
    const char* database;
    query::ReportQuery query;
    // Expected summaries as path, version and action kind. The whole list is compared, so order
    // counts, and an empty list demands that no row at all was reported.
    QStringList rows;
    bool ignoreDeleted = false;
    // Capitalised on purpose beside the "admin" of the descriptions: every Me case that keeps this
    // default also depends on names being compared without regard to case.
    QString userName = QStringLiteral("Admin");
};

// The action field is left empty here; the expected rows show such a version 1 as Created and the
// later ones as CheckedIn. One version lies before 1 March and two after it, so After 1 March
// leaves 3 and 2, Before leaves 1, and 1 to 7 March leaves only 2.
const char* const MarchFile = R"(
a.txt
  3 | admin | 2006-03-10 12:00 | | third
  2 | admin | 2006-03-05 12:00 | | second
  1 | admin | 2006-02-20 12:00 | | first
)";

// The quotes keep the leading space of version 6, which would tell a trimmed comparison from an
// untrimmed one. All six dates lie after 1 January, so with that bound the user filter alone picks
// the versions.
const char* const Users = R"(
a.txt
  6 | " admin" | 2006-03-06 | | leading space
  5 | Admin2 | 2006-03-05 | | another user
  4 | ADMIN | 2006-03-04 | | upper
  3 | admin | 2006-03-03 | | lower
  2 | bob | 2006-03-02 | | bob
  1 | Bob | 2006-03-01 | | Bob
)";

// The fields after the date are action, comment, label and label comment. Versions 5 and 3 are
// labels and 4 is a rollback, so a search for the last modification has to go down to version 2.
const char* const Kinds = R"(
a.txt
  5 | admin | 2006-03-10 | | | Build 2 | labelled
  4 | admin | 2006-03-09 | Rollback to version 2 | other
  3 | admin | 2006-03-08 | Labeled 'Build 1' | | Build 1
  2 | admin | 2006-03-07 | Checked in $/ | checked in
  1 | admin | 2006-03-06 | Created | created
)";

// The text "rel" is found in both labels of a.txt, where only the newer one may give a row, and
// inside "prerelease" of b.txt. "Build 7" in c.txt does not contain it, so that file gives none.
const char* const LabelFiles = R"(
a.txt
  3 | admin | 2006-03-10 | | | Release 1.0 | shipped
  2 | admin | 2006-03-05 | | | Release 0.9
  1 | admin | 2006-03-01
b.txt
  2 | bob | 2005-01-02 | | | prerelease
  1 | bob | 2005-01-01
c.txt
  2 | bob | 2005-01-02 | | | Build 7
  1 | bob | 2005-01-01
)";

// Searching for "release" passes version 4, whose label does not match, and meets the match at
// version 3, whose pinning action is not accepted. The row then goes to version 2, although its
// own label is "Build 8".
const char* const LabelOnOther = R"(
a.txt
  4 | admin | 2006-03-10 | | | Build 9
  3 | admin | 2006-03-09 | Pinned to version 2 | | Release 2
  2 | admin | 2006-03-08 | | | Build 8
  1 | admin | 2006-03-07
)";

// "fixed crash" is not in a.txt, where "the" stands between the words. In b.txt it is found only
// in the label comment, the version's own comment being empty, and in c.txt on a rollback. The
// quoted comment of a.txt keeps its outer spaces, so trimming has something to remove.
const char* const CommentFiles = R"(
a.txt
  3 | admin | 2006-03-10 | | nothing here
  2 | admin | 2006-03-09 | | "  Fixed the Crash in Größe  " |
  1 | admin | 2006-03-08 | | fixed the crash, first try
b.txt
  2 | admin | 2006-03-10 | | | Build 1 | fixed crash release
  1 | admin | 2006-03-08
c.txt
  2 | admin | 2006-03-10 | Rollback to version 1 | fixed crash by rolling back
  1 | admin | 2006-03-08
)";

// The newest version is bob's, so a search for admin has to pass it and settle on version 2 of 10
// March. Version 1 of 5 March would fit a window ending on 8 March, which shows whether older
// versions are tried.
const char* const DeletedFile = R"(
old.txt [deleted]
  3 | bob | 2006-03-12 | | bob's
  2 | admin | 2006-03-10 | | newest by admin
  1 | admin | 2006-03-05 | | older by admin
)";

// Version 2 matches both by label and by comment, so an empty result can only come from the file
// being deleted.
const char* const DeletedLabelled = R"(
old.txt [deleted]
  2 | admin | 2006-03-10 | | fixed crash | Release 1 | release
  1 | admin | 2006-03-05
)";

// Plain numbers are days counted from 1899-12-30 00:00: 0 is that midnight and -2.5 lies before
// it. Version 1, one second later, is a small positive number and the only one of the three that
// may give a row.
const char* const ZeroDates = R"(
a.txt
  3 | admin | 0 | | at the epoch
  2 | admin | -2.5 | | before it
  1 | admin | 1899-12-30 00:00:01 | | just after it
)";

// Built when the test runs: dates are not computed during static initialisation.
std::vector<Case> Cases()
{
    // The two texts of DateQuery are the After and Before bounds, and an empty one leaves that
    // side open. Both bounds are exclusive. A deleted file is always expected as version 0 with
    // DeletedItem, whichever of its versions fitted.
    return {
        {"last modified after 1 March: the newest in the window",
         MarchFile,
         DateQuery(Last, "2006-03-01", ""),
         {"$/a.txt v3 CheckedIn"}},
        {"last modified before 1 March: the newest before it",
         MarchFile,
         DateQuery(Last, "", "2006-03-01"),
         {"$/a.txt v1 Created"}},
        {"all versions between 1 and 31 March, newest first",
         MarchFile,
         DateQuery(All, "2006-03-01", "2006-03-31"),
         {"$/a.txt v3 CheckedIn", "$/a.txt v2 CheckedIn"}},
        {"last modified between: versions outside do not stop the scan",
         MarchFile,
         DateQuery(Last, "2006-03-01", "2006-03-07"),
         {"$/a.txt v2 CheckedIn"}},
        {"a window that holds nothing", MarchFile, DateQuery(All, "2006-04-01", ""), {}},
        {"00:00 on the After day is out, 00:00:01 is in",
         "a.txt\n  3 | admin | 2006-03-01 00:00:01\n  2 | admin | 2006-03-01 00:00:00\n  1 | admin | 2006-02-28 "
         "23:59:59\n",
         DateQuery(All, "2006-03-01", ""),
         {"$/a.txt v3 CheckedIn"}},
        {"the Before day itself is out",
         "a.txt\n  2 | admin | 2006-03-01 00:00:00\n  1 | admin | 2006-02-28 23:59:59\n",
         DateQuery(All, "", "2006-03-01"),
         {"$/a.txt v1 Created"}},
        {"Me matches the user name ignoring case, as a whole, untrimmed",
         Users,
         ByUser(DateQuery(All, "2006-01-01", ""), query::UserKind::Me),
         {"$/a.txt v4 CheckedIn", "$/a.txt v3 CheckedIn"}},
        {"Me with a user name that has a leading space",
         Users,
         ByUser(DateQuery(All, "2006-01-01", ""), query::UserKind::Me),
         {"$/a.txt v6 CheckedIn"},
         false,
         QStringLiteral(" admin")},
        {"Another Coder bob",
         Users,
         ByUser(DateQuery(All, "2006-01-01", ""), query::UserKind::AnotherCoder, "bob"),
         {"$/a.txt v2 CheckedIn", "$/a.txt v1 Created"}},
        {"Another Coder with an empty name reports every user",
         Users,
         ByUser(DateQuery(Last, "2006-01-01", ""), query::UserKind::AnotherCoder, ""),
         {"$/a.txt v6 CheckedIn"}},
        {"last modified by bob skips the newer versions of others",
         Users,
         ByUser(DateQuery(Last, "2006-01-01", ""), query::UserKind::AnotherCoder, "BOB"),
         {"$/a.txt v2 CheckedIn"}},
        {"an unknown user filter means anyone",
         Users,
         ByUser(DateQuery(Last, "2006-01-01", ""), static_cast<query::UserKind>(9), "bob"),
         {"$/a.txt v6 CheckedIn"}},
        {"last modified never reports labels or other actions",
         Kinds,
         DateQuery(Last, "2006-01-01", ""),
         {"$/a.txt v2 CheckedIn"}},
        {"all versions reports only created and checked-in versions",
         Kinds,
         DateQuery(All, "2006-01-01", ""),
         {"$/a.txt v2 CheckedIn", "$/a.txt v1 Created"}},
        {"an unknown window reports nothing",
         "a.txt\n  1 | admin | 2006-03-01\n",
         [] {
             // The After bound is set to a day before the only version, so a run that treated the
             // unknown window as After would report it. The empty result therefore comes from the
             // window value alone.
             auto q = DateQuery(All, "2006-01-01", "");
             q.DateFilter = static_cast<query::DateWindow>(5);
             q.AfterDate = At("2006-01-01");
             return q;
         }(),
         {}},
        {"labels containing rel: one row per file, the newest such version, whoever and whenever",
         LabelFiles,
         [] {
             // The user "nobody" and a bound in 2030 would each shut out every version in the
             // description. Two rows are still expected, so a label search must use neither.
             auto q = ByUser(MatchQuery(Labels, "rel"), query::UserKind::AnotherCoder, "nobody");
             q.TypeFilter = query::BoundKind::Date;
             q.AfterDate = At("2030-01-01");
             return q;
         }(),
         {"$/a.txt v3 Labeled", "$/b.txt v2 Labeled"}},
        {"labels with RegExp set find nothing",
         LabelFiles,
         [] {
             // The same text gives two rows in the case before, so RegExp alone accounts for the
             // empty result.
             auto q = MatchQuery(Labels, "rel");
             q.RegExp = 1;
             return q;
         }(),
         {}},
        {"a matching label on an Other version hands over to the next older accepted one",
         LabelOnOther,
         MatchQuery(Labels, "release"),
         {"$/a.txt v2 Labeled"}},
        {"labels ignore case beyond ASCII",
         "a.txt\n  1 | admin | 2006-03-01 | | | Étape Ünd\n",
         MatchQuery(Labels, "étape ü"),
         {"$/a.txt v1 Labeled"}},
        {"comments containing: the newest matching version, trimmed and upper-cased",
         CommentFiles,
         MatchQuery(Comments, "the crash in größe"),
         {"$/a.txt v2 CheckedIn"}},
        {"comments: a label's comment counts when its own is empty, and Other versions are reported",
         CommentFiles,
         MatchQuery(Comments, "fixed crash"),
         {"$/b.txt v2 Labeled", "$/c.txt v2 Other"}},
        {"comments: neither the user, nor the window, nor RegExp applies",
         CommentFiles,
         [] {
             // Expects the same rows as the plain "fixed crash" case, although user and date would
             // exclude every version and RegExp would empty a label search.
             auto q = ByUser(MatchQuery(Comments, "FIXED CRASH"), query::UserKind::AnotherCoder, "nobody");
             q.TypeFilter = query::BoundKind::Date;
             q.AfterDate = At("2030-01-01");
             q.RegExp = 1;
             return q;
         }(),
         {"$/b.txt v2 Labeled", "$/c.txt v2 Other"}},
        {"comments: the match text must be found as one piece", CommentFiles, MatchQuery(Comments, "crash fixed"), {}},
        {"deleted file: the newest version of the wanted user gives a deleted row",
         DeletedFile,
         ByUser(DateQuery(Last, "2006-03-01", ""), query::UserKind::Me),
         {"$/old.txt v0 DeletedItem"}},
        {"deleted file, all versions: still one row at most",
         DeletedFile,
         ByUser(DateQuery(All, "2006-03-01", ""), query::UserKind::Me),
         {"$/old.txt v0 DeletedItem"}},
        {"deleted file whose newest wanted version is outside the window: no row, older ones not tried",
         DeletedFile,
         ByUser(DateQuery(All, "", "2006-03-08"), query::UserKind::Me),
         {}},
        {"deleted file with Ignore deleted files set: no row",
         DeletedFile,
         ByUser(DateQuery(Last, "2006-03-01", ""), query::UserKind::Me),
         {},
         true},
        {"deleted file never for labels", DeletedLabelled, MatchQuery(Labels, "release"), {}},
        {"deleted file never for comments", DeletedLabelled, MatchQuery(Comments, "crash"), {}},
        {"versions at or before 1899-12-30 00:00 give no row",
         ZeroDates,
         DateQuery(All, "", "2006-01-01"),
         {"$/a.txt v1 Created"}},
    };
}

// Each case gets its own database, host and run, so no row, message or setting carries over to the
// next.
TEST(FileExaminationTest, FindKindsReportTheVersionsTheyShould)
{
    for (const Case& row : Cases()) {
        SCOPED_TRACE(row.name);
        const MemoryDatabase database(QString::fromUtf8(row.database));
        FakeReportHost host(database);
        host.Query = row.query;
        host.IgnoreDeletedField = row.ignoreDeleted;
        host.UserNameField = row.userName;
        report::ReportRun(host).RunReport();
        EXPECT_EQ(host.RowSummaries(), row.rows);
        // Holds for the cases without rows too: finding nothing, or an unknown window, is not
        // reported as a message.
        EXPECT_TRUE(host.Messages().isEmpty());
    }
}

TEST(FileExaminationTest, IgnoreDeletedIsReadAtEveryUse)
{
    // The box is ticked while the run is under way: the second deleted file is passed over.
    const MemoryDatabase database(QStringLiteral("a.txt [deleted]\n  1 | admin | 2006-03-05\n"
                                                 "b.txt [deleted]\n  1 | admin | 2006-03-05\n"));
    FakeReportHost host(database);
    host.Query = DateQuery(Last, "2006-03-01", "");
    // Called from inside the run whenever it pumps. Waiting for the first row makes sure a.txt has
    // been reported before the setting changes; without the change b.txt would give a row as well.
    host.OnPump = [](FakeReportHost& h, int) {
        if (!h.Rows.empty())
            h.IgnoreDeletedField = true;
    };
    report::ReportRun(host).RunReport();
    EXPECT_EQ(host.RowSummaries(), QStringList({"$/a.txt v0 DeletedItem"}));
}

TEST(FileExaminationTest, MeIsTheUserNameAsItReadsAtEachFile)
{
    const MemoryDatabase database(QStringLiteral("a.txt\n  1 | alice | 2006-03-05\nb.txt\n  1 | bob | 2006-03-05\n"));
    FakeReportHost host(database);
    host.Query = ByUser(DateQuery(Last, "2006-03-01", ""), query::UserKind::Me);
    host.UserNameField = QStringLiteral("alice");
    // The name changes only after the row for a.txt. A run that read the name once at its start
    // would still look for alice and miss b.txt.
    host.OnPump = [](FakeReportHost& h, int) {
        if (!h.Rows.empty())
            h.UserNameField = QStringLiteral("bob");
    };
    report::ReportRun(host).RunReport();
    EXPECT_EQ(host.RowSummaries(), QStringList({"$/a.txt v1 Created", "$/b.txt v1 Created"}));
}

TEST(FileExaminationTest, ActionWordsComeFromTheHost)
{
    // A SourceSafe in another language words its actions in its own way.
    const MemoryDatabase database(QStringLiteral("a.txt\n  2 | admin | 2006-03-05 | Eingecheckt in $/\n"
                                                 "  1 | admin | 2006-03-01 | Erstellt\n"));
    FakeReportHost host(database);
    host.Query = DateQuery(All, "2006-01-01", "");
    // The words are given in capitals while the database writes "Eingecheckt in $/", so case must
    // not matter and the word need only be a part of the action text.
    host.CheckedInWord = QStringLiteral("EINGECHECKT");
    host.CreatedWord = QStringLiteral("ERSTELLT");
    report::ReportRun(host).RunReport();
    EXPECT_EQ(host.RowSummaries(), QStringList({"$/a.txt v2 CheckedIn", "$/a.txt v1 Created"}));
}

} // namespace
} // namespace qm::test
