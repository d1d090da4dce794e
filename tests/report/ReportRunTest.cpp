// SPDX-License-Identifier: MIT
// The Report command as a whole: preconditions, opening, the check of the query, the walk and
// its order, Stop at each checkpoint, failures during the walk, and the state a run leaves.
#include "query/QueryDefinition.h"
#include "report/QueryRefusal.h"
#include "report/ReportRun.h"
#include "tests/report/FakeReportHost.h"
#include "tests/report/ReportQueries.h"
#include "tests/support/MemorySession.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace qm::test {
namespace {

const char* const Tree = R"(
top.txt
  1 | admin | 2006-03-05
Web/
  index.htm
    1 | admin | 2006-03-05
  Old/ [deleted]
    gone.htm
      1 | admin | 2006-03-05
  site/
    page.htm
      2 | admin | 2006-03-06 | | | Build 1
      1 | admin | 2006-03-05
  removed.htm [deleted]
    1 | admin | 2006-03-05
Lib/
  lib.c
    1 | admin | 2006-03-05
)";

// Flat and with one version to a file, so that pumps are easy to count: a full walk takes 1 before
// it, 1 for the root's lookup, and 2 for each file (its lookup and its version), 8 in all. The
// stop tests rely on these numbers, so another file or version here shifts them.
const char* const ThreeFiles = R"(
a.txt
  1 | admin | 2006-03-05
b.txt
  1 | admin | 2006-03-06
c.txt
  1 | admin | 2006-03-07
)";

// The ReportRun is a temporary that is gone when this returns, so whatever a test checks
// afterwards has to live in the host or the database.
report::ReportOutcome RunReport(FakeReportHost& host)
{
    return report::ReportRun(host).RunReport();
}

// A row left by an earlier run, to see whether a run touches the list.
void AddEarlierRow(FakeReportHost& host)
{
    // The row goes straight into Rows, past the event log, so lists of expected events need no
    // entry for it. Version number and kind stay at their defaults, which is why it is summed up
    // as "$/earlier.txt v0 Other".
    results::VersionRecord record;
    record.Name = QStringLiteral("earlier.txt");
    record.Path = QStringLiteral("$");
    host.Rows.push_back({record});
}

TEST(ReportRunTest, WalksDepthFirstInCollectionOrderAndEndsSorted)
{
    const MemoryDatabase database(QString::fromUtf8(Tree));
    FakeReportHost host(database);
    // With no upper date DateQuery picks the After window, and every version in the tree is dated
    // 5 March or later, so the dates leave nothing out.
    host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
    RunReport(host);
    EXPECT_EQ(host.Events,
              QStringList({"clear",
                           "found Files Found: 0",
                           "status Reporting on project '$/'",
                           "row $/top.txt v1 Created",
                           "found Files Found: 1",
                           "status Reporting on project '$/Web'",
                           "row $/Web/index.htm v1 Created",
                           "found Files Found: 2",
                           "status Reporting on project '$/Web/site'",
                           "row $/Web/site/page.htm v1 Created",
                           "found Files Found: 3",
                           "row $/Web/removed.htm v0 DeletedItem",
                           "found Files Found: 4",
                           "status Reporting on project '$/Lib'",
                           "row $/Lib/lib.c v1 Created",
                           "found Files Found: 5",
                           "sort",
                           "sound",
                           "status "}));
    // Every item is looked up by its path, a deleted one twice; a deleted project is not entered.
    EXPECT_EQ(database.Lookups(),
              QStringList({"$/",
                           "$/top.txt",
                           "$/Web",
                           "$/Web/index.htm",
                           "$/Web/Old",
                           "$/Web/Old (deleted)",
                           "$/Web/site",
                           "$/Web/site/page.htm",
                           "$/Web/removed.htm",
                           "$/Web/removed.htm (deleted)",
                           "$/Lib",
                           "$/Lib/lib.c"}));
}

// Checks what a run leaves behind rather than its rows: the reporting flag went on once and off
// once, the query was taken once, the last status is empty, and the connection is still open in
// the host.
TEST(ReportRunTest, LeavesTheWindowIdleWithTheConnectionKept)
{
    const MemoryDatabase database(QString::fromUtf8(Tree));
    FakeReportHost host(database);
    host.UserNameField = QStringLiteral("Guest");
    host.Query = DateQuery(query::FindKind::LastModified, "2006-03-01", "");
    RunReport(host);
    EXPECT_FALSE(host.Reporting());
    EXPECT_EQ(host.ReportingAtStartAndEnd, std::vector<bool>({true, false}));
    EXPECT_EQ(host.QueriesTaken, 1);
    // Depth 0 alone would also hold if the run had never shown a wait at all; the maximum above 0
    // proves that waits were begun and that each was ended.
    EXPECT_EQ(host.WaitDepth, 0);
    EXPECT_GT(host.MaxWaitDepth, 0);
    // An ASSERT, because the checks below go through Connection and must not run when the host
    // holds none.
    ASSERT_TRUE(host.HoldsConnection);
    EXPECT_TRUE(host.Connection->IsOpen());
    // The cast is unchecked and holds only while the host's sessions come from the MemoryDatabase;
    // a host that creates another kind of session must not be used with this line.
    EXPECT_EQ(static_cast<MemorySession*>(host.Connection)->OpenedUser(), "Guest");
    EXPECT_EQ(host.StatusTexts().back(), "");
}

// The files of $/Web itself are reported, the deleted one included, but $/Web/site is neither
// announced nor walked, so page.htm has no row.
TEST(ReportRunTest, WithoutRecursiveOnlyTheSelectedProjectsFiles)
{
    const MemoryDatabase database(QString::fromUtf8(Tree));
    FakeReportHost host(database);
    host.RecursiveField = false;
    host.SelectedProjectPath = host.ProjectPathField = QStringLiteral("$/Web");
    host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
    RunReport(host);
    EXPECT_EQ(host.RowSummaries(), QStringList({"$/Web/index.htm v1 Created", "$/Web/removed.htm v0 DeletedItem"}));
    EXPECT_EQ(host.StatusTexts(), QStringList({"Reporting on project '$/Web'", ""}));
}

// All four combinations of the two options are tried, because neither including deleted items nor
// leaving out recursion may open the way into $/Web/Old.
TEST(ReportRunTest, ADeletedProjectIsNeverEntered)
{
    const MemoryDatabase database(QString::fromUtf8(Tree));
    for (const bool recursive : {true, false}) {
        for (const bool ignoreDeleted : {true, false}) {
            SCOPED_TRACE(testing::Message() << "recursive " << recursive << ", ignore deleted " << ignoreDeleted);
            // The four passes share one database, so the lookups of the pass before must go first
            // or a failure would be blamed on the wrong combination.
            database.ClearLookups();
            FakeReportHost host(database);
            host.RecursiveField = recursive;
            host.IgnoreDeletedField = ignoreDeleted;
            host.SelectedProjectPath = host.ProjectPathField = QStringLiteral("$/Web");
            host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
            RunReport(host);
            // The lookups are checked as well as the rows: a walk that entered the project and
            // merely dropped its rows would pass the row check alone.
            EXPECT_FALSE(database.Lookups().contains("$/Web/Old/gone.htm"));
            EXPECT_FALSE(host.RowSummaries().join(' ').contains("gone.htm"));
        }
    }
}

// This is the earliest way out. The run returns before it takes the query, turns reporting on or
// looks anything up, and it does not even send the empty status that ends the other runs.
TEST(ReportRunTest, NoSelectedProjectDoesNothing)
{
    const MemoryDatabase database(QString::fromUtf8(Tree));
    FakeReportHost host(database);
    host.SelectedProjectPath.clear();
    host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
    EXPECT_EQ(RunReport(host), report::ReportOutcome::NoProject);
    EXPECT_TRUE(host.Events.isEmpty());
    EXPECT_FALSE(host.Reporting());
    EXPECT_TRUE(host.ReportingAtStartAndEnd.empty());
    EXPECT_EQ(host.QueriesTaken, 0);
    EXPECT_TRUE(database.Lookups().isEmpty());
}

TEST(ReportRunTest, ADatabaseThatDoesNotOpenShowsOneMessageAndKeepsTheList)
{
    // Each row spoils one of the three conditions and leaves the other two right, so a failure
    // names its cause. All three must look the same to the user.
    const struct
    {
        const char* name;
        QString password;
        QString iniPath;
        bool creatable;
    } rows[] = {
        {"wrong password", "wrong", "/db/srcsafe.ini", true},
        {"no database at that path", "secret", "/elsewhere/srcsafe.ini", true},
        {"the component cannot be created", "secret", "/db/srcsafe.ini", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row and not const, since AddUser and SetIniPath change it.
        MemoryDatabase database(QString::fromUtf8(Tree));
        database.AddUser("Admin", "secret");
        database.SetIniPath("/db/srcsafe.ini");
        FakeReportHost host(database);
        host.PasswordField = row.password;
        host.DatabasePathField = row.iniPath;
        host.SessionCreatable = row.creatable;
        host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
        // Gives the host a connection to lose: after the failed opening it must hold none, so that
        // an old connection is not taken for one to the database now named.
        host.SetReportConnection(database.CreateSession()); // the previous run's
        AddEarlierRow(host);
        EXPECT_EQ(RunReport(host), report::ReportOutcome::NotOpened);
        // No "clear" appears here, which is why the earlier row survives. The list is emptied only
        // after opening and the check of the query have both succeeded.
        EXPECT_EQ(host.Events, QStringList({"message Unable to open SourceSafe database", "status "}));
        EXPECT_EQ(host.RowSummaries(), QStringList({"$/earlier.txt v0 Other"}));
        EXPECT_FALSE(host.HoldsConnection);
        EXPECT_FALSE(host.Reporting());
        // Reporting was never turned on, as that comes after a successful opening; the single
        // false is the end of the run setting the window idle all the same.
        EXPECT_EQ(host.ReportingAtStartAndEnd, std::vector<bool>({false}));
        EXPECT_EQ(host.Pumps, 0);
    }
}

// A refused query differs from a failed opening in two ways: no message is shown, and reporting
// does go on and off again. Both leave the rows of the run before in place.
TEST(ReportRunTest, ARefusedQueryEndsSilentlyAndKeepsTheList)
{
    using Refusal = report::QueryRefusal;
    // Goes through MakeReportQuery, unlike the queries the other rows fill in directly, so the
    // conversion and the check are tested together: a text of blanks and a tab must be refused
    // just as "" is.
    const auto blankMatch = [](query::FindKind findFilter) {
        query::QueryDefinition definition(At("2006-03-01"));
        definition.FindFilter = findFilter;
        definition.MatchLabel = QStringLiteral(" \t ");
        return query::MakeReportQuery(definition);
    };
    // DateQuery chooses the window by which text is empty, so it cannot make every case needed
    // here. An empty lower date with "2006-03-01" above would come out as Before; this forces it
    // to Between, where the zero lower bound is an error.
    const auto withDates = [](query::ReportQuery query, query::DateWindow dateFilter) {
        query.DateFilter = dateFilter;
        return query;
    };
    // A query should have one thing wrong with it. The unknown windows come with both bounds
    // filled, and the unknown find kinds with a date or a match text, so that the refusal can be
    // traced to the odd value and not to a missing one.
    const struct
    {
        const char* name;
        query::ReportQuery query;
        Refusal refusal;
    } rows[] = {
        {"labels with an empty match text", MatchQuery(query::FindKind::LabelsContaining, ""), Refusal::EmptyMatchText},
        {"comments with an empty match text",
         MatchQuery(query::FindKind::CommentsContaining, ""),
         Refusal::EmptyMatchText},
        {"labels with a blank match text", blankMatch(query::FindKind::LabelsContaining), Refusal::EmptyMatchText},
        {"comments with a blank match text", blankMatch(query::FindKind::CommentsContaining), Refusal::EmptyMatchText},
        {"After a zero date",
         withDates(DateQuery(query::FindKind::LastModified, "", ""), query::DateWindow::After),
         Refusal::NoDateBound},
        {"Before a zero date",
         withDates(DateQuery(query::FindKind::LastModified, "", ""), query::DateWindow::Before),
         Refusal::NoDateBound},
        {"Between with a zero lower bound",
         withDates(DateQuery(query::FindKind::AllVersions, "", "2006-03-01"), query::DateWindow::Between),
         Refusal::NoDateBound},
        {"Between with a zero upper bound",
         withDates(DateQuery(query::FindKind::AllVersions, "2006-03-01", ""), query::DateWindow::Between),
         Refusal::NoDateBound},
        {"an unknown window with dates",
         withDates(DateQuery(query::FindKind::LastModified, "2006-03-01", "2006-04-01"),
                   static_cast<query::DateWindow>(4)),
         Refusal::UnknownWindow},
        {"an unknown find kind",
         DateQuery(static_cast<query::FindKind>(4), "2006-03-01", ""),
         Refusal::UnknownFindKind},
        {"a negative find kind", MatchQuery(static_cast<query::FindKind>(-1), "x"), Refusal::UnknownFindKind},
        {"an unknown window with labels",
         LabelQuery(query::FindKind::LastModified, "A", "B", static_cast<query::DateWindow>(7)),
         Refusal::UnknownWindow},
    };
    const MemoryDatabase database(QString::fromUtf8(Tree));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeReportHost host(database);
        host.Query = row.query;
        AddEarlierRow(host);
        // RunReport returns NotRun for every refusal and tells the host nothing more, so the
        // particular reason and its text are asked for directly.
        EXPECT_EQ(report::RefusalOf(row.query), row.refusal);
        EXPECT_FALSE(report::RefusalReason(row.refusal).isEmpty());
        EXPECT_EQ(RunReport(host), report::ReportOutcome::NotRun);
        EXPECT_EQ(host.Events, QStringList({"status "}));
        EXPECT_EQ(host.RowSummaries(), QStringList({"$/earlier.txt v0 Other"}));
        EXPECT_EQ(host.ReportingAtStartAndEnd, std::vector<bool>({true, false}));
        EXPECT_FALSE(host.Reporting());
    }
}

// Shares the outcome NotRun with a refused query but does tell the user why. Labels are resolved
// before the list is cleared, so a label that is not found costs no rows and makes no sound.
TEST(ReportRunTest, AMissingLabelIsShownAndTheListKept)
{
    const MemoryDatabase database(QString::fromUtf8(Tree));
    FakeReportHost host(database);
    host.Query = LabelQuery(query::FindKind::LastModified, "Build 2", "", query::DateWindow::After);
    AddEarlierRow(host);
    EXPECT_EQ(RunReport(host), report::ReportOutcome::NotRun);
    EXPECT_EQ(host.Messages(), QStringList({"The label 'Build 2' could not be found in the selected project"}));
    EXPECT_EQ(host.RowSummaries(), QStringList({"$/earlier.txt v0 Other"}));
    EXPECT_FALSE(host.Events.contains("sound"));
    EXPECT_EQ(host.StatusTexts().back(), "");
}

TEST(ReportRunTest, LabelsAreSearchedInSubprojectsEvenWithoutRecursive)
{
    // Build 1 sits only on $/Web/site/page.htm; the report itself stays in $/Web.
    const MemoryDatabase database(QString::fromUtf8(Tree));
    FakeReportHost host(database);
    host.RecursiveField = false;
    host.SelectedProjectPath = host.ProjectPathField = QStringLiteral("$/Web");
    // The label sits on version 2 of page.htm, dated 6 March. index.htm, of 5 March, falls before
    // it and is reported, although the labelled file itself lies outside what this run walks.
    host.Query = LabelQuery(query::FindKind::AllVersions, "", "Build 1", query::DateWindow::Before);
    RunReport(host);
    EXPECT_TRUE(host.Messages().isEmpty());
    EXPECT_TRUE(host.StatusTexts().contains("Looking for label 'Build 1' in project '$/Web/site/page.htm'"));
    EXPECT_EQ(host.Events.count("sound"), 1);
    EXPECT_EQ(host.RowSummaries(), QStringList({"$/Web/index.htm v1 Created", "$/Web/removed.htm v0 DeletedItem"}));
}

// The query is in lower case and the comment starts with a capital, so they meet only if both are
// folded alike. That includes the accented letters: if "é" becomes "É" in the match text, it must
// do so in the comment too.
TEST(ReportRunTest, MatchTextIsUpperCasedForTheWholeRun)
{
    const MemoryDatabase database(QStringLiteral("a.txt\n  1 | admin | 2006-03-05 | | Réparé le bug\n"));
    FakeReportHost host(database);
    host.Query = MatchQuery(query::FindKind::CommentsContaining, "réparé");
    RunReport(host);
    EXPECT_EQ(host.RowSummaries(), QStringList({"$/a.txt v1 Created"}));
}

// The number of pumps is a promise that the stop tests build on, as they name a checkpoint by its
// number. A pump added or dropped in the walk moves every later checkpoint.
TEST(ReportRunTest, PumpsAfterEveryLookupAndEveryVersion)
{
    const MemoryDatabase database(QStringLiteral("a.txt\n  3 | admin | 2006-03-07\n  2 | admin | 2006-03-06\n"
                                                 "  1 | admin | 2006-03-05\n"));
    // The sums come to 6 and 3. Versions are read newest first, so the last-modified scan has its
    // row at version 3 and never reaches versions 2 and 1.
    const struct
    {
        const char* name;
        query::FindKind findFilter;
        int pumps;
    } rows[] = {
        // Before the walk, the root's lookup, the file's lookup, then its versions.
        {"all versions reads the whole history", query::FindKind::AllVersions, 1 + 1 + 1 + 3},
        // The first row stops the scan before its pump.
        {"last modified stops at its row", query::FindKind::LastModified, 1 + 1 + 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeReportHost host(database);
        host.Query = DateQuery(row.findFilter, "2006-03-01", "");
        RunReport(host);
        EXPECT_EQ(host.Pumps, row.pumps);
    }
}

struct StopCase
{
    const char* name;
    query::ReportQuery query;
    // Counted from 1 over the whole run, so the same number falls in a different step depending on
    // whether the query has dates or labels.
    int stopAt;
    QStringList events;
};

// The "clear" event divides the cases. A stop before it leaves the old list alone and makes no
// sound; a stop after it ends as a full run does, with the rows found so far sorted and the sound
// played.
TEST(ReportRunTest, StopAtEachCheckpoint)
{
    const MemoryDatabase database(QString::fromUtf8(ThreeFiles));
    const auto dates = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
    // No file carries this label, so a search allowed to finish would end in a message. Its
    // absence from the expected events shows that a stopped search is not taken for a failed one.
    const auto labels = LabelQuery(query::FindKind::AllVersions, "", "Missing", query::DateWindow::Before);
    const StopCase rows[] = {
        {"before the walk: the list untouched, no sound", dates, 1, {"status "}},
        {"during the label search: no message, no sound",
         labels,
         1,
         {"status Looking for label 'Missing' in project '$/'", "status "}},
        {"late in the label search: no message either",
         labels,
         4,
         {"status Looking for label 'Missing' in project '$/'",
          "status Looking for label 'Missing' in project '$/a.txt'",
          "status Looking for label 'Missing' in project '$/b.txt'",
          // the remaining children are still looked up, each ending at its pump
          "status Looking for label 'Missing' in project '$/c.txt'",
          "status "}},
        // Pumps: 1 before the walk, 2 the root's lookup, 3 a.txt's lookup, 4 after its version.
        {"during the walk: the rows so far, sorted, and the sound",
         dates,
         4,
         {"clear",
          "found Files Found: 0",
          "status Reporting on project '$/'",
          "row $/a.txt v1 Created",
          "found Files Found: 1",
          "sort",
          "sound",
          "status "}},
        {"at a lookup during the walk",
         dates,
         3,
         {"clear", "found Files Found: 0", "status Reporting on project '$/'", "sort", "sound", "status "}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        database.ClearLookups();
        FakeReportHost host(database);
        host.Query = row.query;
        host.StopAtPump(row.stopAt);
        AddEarlierRow(host);
        RunReport(host);
        // The whole log is compared, so an extra message, sort or sound after the stop fails the
        // case as surely as a missing event.
        EXPECT_EQ(host.Events, row.events);
        EXPECT_FALSE(host.Reporting());
        EXPECT_EQ(host.WaitDepth, 0);
    }
}

TEST(ReportRunTest, AfterAStopTheRemainingItemsAreLookedUpButNotExamined)
{
    const MemoryDatabase database(QString::fromUtf8(ThreeFiles));
    FakeReportHost host(database);
    host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
    host.StopAtPump(4);
    RunReport(host);
    EXPECT_EQ(database.Lookups(), QStringList({"$/", "$/a.txt", "$/b.txt", "$/c.txt"}));
    // One before the walk, the root's lookup, a.txt's lookup and its version make 4, where the
    // stop comes; the lookups of b.txt and c.txt add one each. Their versions add none, where a
    // full run would reach 8.
    EXPECT_EQ(host.Pumps, 6);
    EXPECT_EQ(host.RowSummaries(), QStringList({"$/a.txt v1 Created"}));
}

TEST(ReportRunTest, AFailureEndsOnlyTheItemOrProjectItMet)
{
    const MemoryDatabase database(QStringLiteral(R"(
Broken/ [fail-children]
  hidden.txt
    1 | admin | 2006-03-05
Fine/
  unreadable.txt [fail-versions]
    1 | admin | 2006-03-05
  lost.txt [fail-lookup]
    1 | admin | 2006-03-05
  kept.txt
    1 | admin | 2006-03-05
after.txt
  1 | admin | 2006-03-05
)"));
    FakeReportHost host(database);
    host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
    RunReport(host);
    EXPECT_EQ(host.RowSummaries(), QStringList({"$/Fine/kept.txt v1 Created", "$/after.txt v1 Created"}));
    // Failures met during the walk are passed over without a message, and the run ends with its
    // sound like any other.
    EXPECT_TRUE(host.Messages().isEmpty());
    EXPECT_EQ(host.Events.count("sound"), 1);
    EXPECT_EQ(host.WaitDepth, 0);
}

// The failures a run passes over go to the developers' trace "qm.report", with the path, the
// error's code and its message, only when the category is turned on.
TEST(ReportRunTest, TheFailuresPassedOverAreTracedOnlyWhenTheTraceIsOn)
{
    const MemoryDatabase database(QStringLiteral(R"(
Broken/ [fail-children]
Fine/
  unreadable.txt [fail-versions]
    1 | admin | 2006-03-05
  kept.txt
    1 | admin | 2006-03-05
)"));
    // Static because qInstallMessageHandler takes a plain function pointer, so the handler below
    // cannot capture anything. It keeps its contents between runs, hence the clear at the start of
    // each.
    static QStringList traced;
    // The handler is installed for the whole process, so the one it replaces is kept to be put
    // back. The filter on "qm." keeps messages from Qt itself out of the count.
    const auto handler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (QLatin1String(context.category).startsWith(QLatin1String("qm.")))
            traced << QLatin1String(context.category) + QStringLiteral(" ") + text;
    });
    const auto run = [&] {
        traced.clear();
        FakeReportHost host(database);
        host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
        RunReport(host);
        EXPECT_EQ(host.RowSummaries(), QStringList({"$/Fine/kept.txt v1 Created"}));
        return traced;
    };

    // An EXPECT on purpose: an ASSERT that failed here would leave the test with the handler still
    // installed.
    EXPECT_EQ(run(), QStringList()) << "off by default";
    QLoggingCategory::setFilterRules(QStringLiteral("qm.*=true"));
    const QStringList on = run();
    // The rules and the handler are put back before any ASSERT, since a failing one returns at
    // once and later tests would then run with this test's tracing.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(handler);
    // The two entries are read by index below, so their number has to be certain first. They come
    // in walk order, $/Broken before the file in $/Fine.
    ASSERT_EQ(on.size(), 2) << on.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(on[0].startsWith(QStringLiteral("qm.report $/Broken: [I/O error] injected failure: ")))
        << on[0].toStdString();
    EXPECT_TRUE(on[1].startsWith(QStringLiteral("qm.report $/Fine/unreadable.txt: [I/O error] injected failure: ")))
        << on[1].toStdString();
}

// A child of unknown type is graver than one whose lookup fails: it ends the loop over its
// siblings, so c.txt is lost although it is readable. Rows found before it, here a.txt's, stay.
TEST(ReportRunTest, AChildWhoseTypeCannotBeReadEndsItsProjectsWalk)
{
    const MemoryDatabase database(QStringLiteral("a.txt\n  1 | admin | 2006-03-05\nodd.txt [fail-type]\n"
                                                 "c.txt\n  1 | admin | 2006-03-05\n"));
    FakeReportHost host(database);
    host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
    RunReport(host);
    EXPECT_EQ(host.RowSummaries(), QStringList({"$/a.txt v1 Created"}));
}

// The failure comes after the list was cleared, so the run counts as Walked and ends with the sort
// and the sound. No project is announced, and the readable a.txt under $/Odd gives no row.
TEST(ReportRunTest, ASelectedProjectThatFailsStillEndsTheRunCleanly)
{
    const struct
    {
        const char* name;
        const char* path;
    } rows[] = {
        {"it cannot be found", "$/Gone"},
        {"its type cannot be read", "$/Odd"},
    };
    const MemoryDatabase database(QStringLiteral("Odd/ [fail-type]\n  a.txt\n    1 | admin | 2006-03-05\n"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeReportHost host(database);
        host.SelectedProjectPath = host.ProjectPathField = QString::fromUtf8(row.path);
        host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
        EXPECT_EQ(RunReport(host), report::ReportOutcome::Walked);
        EXPECT_EQ(host.Events, QStringList({"clear", "found Files Found: 0", "sort", "sound", "status "}));
        EXPECT_FALSE(host.Reporting());
        EXPECT_EQ(host.WaitDepth, 0);
    }
}

// An empty result is a valid one: all three files date from March 2006, before the window opens.
// Unlike a refused query, this run does remove the earlier row.
TEST(ReportRunTest, ARunThatFindsNothingStillCountsSortsAndSounds)
{
    const MemoryDatabase database(QString::fromUtf8(ThreeFiles));
    FakeReportHost host(database);
    host.Query = DateQuery(query::FindKind::AllVersions, "2007-01-01", "");
    AddEarlierRow(host);
    EXPECT_EQ(RunReport(host), report::ReportOutcome::Walked);
    EXPECT_EQ(
        host.Events,
        QStringList({"clear", "found Files Found: 0", "status Reporting on project '$/'", "sort", "sound", "status "}));
    EXPECT_TRUE(host.Rows.empty());
}

// A failure no step can handle (here thrown by the window's pump) ends the run as failed, and the
// window is still left idle.
TEST(ReportRunTest, AFailureNoStepHandlesEndsTheRunAsFailedAndIdle)
{
    const MemoryDatabase database(QString::fromUtf8(ThreeFiles));
    FakeReportHost host(database);
    host.Query = DateQuery(query::FindKind::AllVersions, "2006-03-01", "");
    // Pump 3 is a.txt's lookup, so the exception starts inside the walk. It must not be passed
    // over as a failure of that one item.
    host.OnPump = [](FakeReportHost&, int pump) {
        if (pump == 3)
            throw std::runtime_error("out of memory");
    };
    EXPECT_EQ(RunReport(host), report::ReportOutcome::Failed);
    EXPECT_FALSE(host.Reporting());
    EXPECT_EQ(host.ReportingAtStartAndEnd, std::vector<bool>({true, false}));
    EXPECT_EQ(host.StatusTexts().back(), "");
    // The waits open at the moment of the throw must be closed as the exception unwinds, or the
    // window would stay busy after a failed run.
    EXPECT_EQ(host.WaitDepth, 0);
}

} // namespace
} // namespace qm::test
