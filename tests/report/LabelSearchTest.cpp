// SPDX-License-Identifier: MIT
// Label bounds: which application of a label each bound takes, where the search looks, the
// messages for labels that are missing, and what a failure or a Stop during the search leaves.
#include "report/LabelSearch.h"
#include "tests/report/FakeReportHost.h"
#include "tests/report/ReportQueries.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm::test {
namespace {

using query::DateWindow::After;
using query::DateWindow::Before;
using query::DateWindow::Between;
using report::LabelChoice;

// "Build 100" twice on the first file that carries it, once on a later one; A and B both twice.
const char* const Labelled = R"(
Docs/
  notes.txt
    1 | admin | 2006-01-01
Src/
  1 | admin | 2006-05-01 | | | Project only
  main.cpp
    6 | admin | 2006-03-20 | | | B
    5 | admin | 2006-03-15 | | | Build 100 | second time
    4 | admin | 2006-03-12 | | | B
    3 | admin | 2006-03-10 | | | A
    2 | admin | 2006-03-05 | | | Build 100 | first time
    1 | admin | 2006-03-01 | | | A
  old.txt [deleted]
    1 | admin | 2006-04-01 | | | Deleted only
  util.h
    2 | admin | 2006-04-02 | | | Build 100
    1 | admin | 2006-04-01 | | | Later only
)";

// One query with the outcome of resolving its labels. The after and before texts are the dates
// expected in the query afterwards, where an empty one means the bound was not resolved.
struct Case
{
    const char* name;
    // LabelQuery takes the After label first and the Before label second, whichever of them the
    // window uses.
    query::ReportQuery query;
    // False goes with a message in every case but the unknown window, which is refused silently.
    bool mayRun;
    QString after;
    QString before;
    QString message;
};

// main.cpp comes before util.h in the walk, so the "Build 100" of 2 April in util.h never counts,
// not even as the newest. Between takes the narrowest span: A on 1 and 10 March gives the 10th, B
// on 12 and 20 March gives the 12th. When only one label of a pair is missing, the date of the
// other is still filled in although the run is refused.
std::vector<Case> Cases()
{
    const QString notFound = QStringLiteral("The label '%1' could not be found in the selected project");
    return {
        {"After takes the oldest application",
         LabelQuery(query::FindKind::LastModified, "Build 100", "", After),
         true,
         "2006-03-05",
         "",
         ""},
        {"Before takes the newest application",
         LabelQuery(query::FindKind::LastModified, "", "Build 100", Before),
         true,
         "",
         "2006-03-15",
         ""},
        {"Between takes A's newest and B's oldest",
         LabelQuery(query::FindKind::AllVersions, "A", "B", Between),
         true,
         "2006-03-10",
         "2006-03-12",
         ""},
        {"labels compare ignoring case",
         LabelQuery(query::FindKind::LastModified, "build 100", "", After),
         true,
         "2006-03-05",
         "",
         ""},
        {"labels compare as whole texts",
         LabelQuery(query::FindKind::LastModified, "Build 10", "", After),
         false,
         "",
         "",
         notFound.arg("Build 10")},
        {"the first file in the walk decides",
         LabelQuery(query::FindKind::LastModified, "Later only", "", After),
         true,
         "2006-04-01",
         "",
         ""},
        {"a label on a deleted file is not found",
         LabelQuery(query::FindKind::LastModified, "Deleted only", "", After),
         false,
         "",
         "",
         notFound.arg("Deleted only")},
        {"a label in a project's own history is not found",
         LabelQuery(query::FindKind::LastModified, "", "Project only", Before),
         false,
         "",
         "",
         notFound.arg("Project only")},
        {"an empty label is never found",
         LabelQuery(query::FindKind::LastModified, "", "", After),
         false,
         "",
         "",
         notFound.arg("")},
        {"Between, neither found: Before label first",
         LabelQuery(query::FindKind::LastModified, "Nope A", "Nope B", Between),
         false,
         "",
         "",
         "Neither the label 'Nope B' nor the label 'Nope A' could be found in the selected project"},
        {"Between, Before label missing",
         LabelQuery(query::FindKind::LastModified, "A", "Nope B", Between),
         false,
         "2006-03-10",
         "",
         notFound.arg("Nope B")},
        {"Between, After label missing",
         LabelQuery(query::FindKind::LastModified, "Nope A", "B", Between),
         false,
         "",
         "2006-03-12",
         notFound.arg("Nope A")},
        {"an unknown window: no search, no message",
         LabelQuery(query::FindKind::LastModified, "A", "B", static_cast<query::DateWindow>(4)),
         false,
         "",
         "",
         ""},
    };
}

// Logs in before handing the session over, since item lookups throw on a session that is not open.
// The caller owns the session.
std::unique_ptr<sourcesafe::SourceSafeSession> Open(const MemoryDatabase& database)
{
    auto session = database.CreateSession();
    session->OpenDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("Admin"), QString());
    return session;
}

TEST(LabelSearchTest, ResolvesBoundsAndSaysWhatIsMissing)
{
    // The database and session are only read, so all cases share them; the host is new for each
    // case because it collects state.
    const MemoryDatabase database(QString::fromUtf8(Labelled));
    const auto session = Open(database);
    for (const Case& row : Cases()) {
        SCOPED_TRACE(row.name);
        FakeReportHost host(database);
        // The search is called directly, without a ReportRun around it, so the test has to put the
        // host into its reporting state itself.
        host.SetReporting(true);
        // Works on a copy because resolving writes the dates found into the query it is given,
        // while the table row is const.
        query::ReportQuery query = row.query;
        const report::LabelBounds bounds = report::LabelSearch(host, *session).ResolveLabelBounds(query, "$/");
        EXPECT_EQ(bounds.MayRun, row.mayRun);
        EXPECT_EQ(bounds.Message, row.message);
        EXPECT_EQ(query.AfterDate, At(row.after));
        EXPECT_EQ(query.BeforeDate, At(row.before));
        // Every wait that was begun must also have been ended, including in the cases that find
        // nothing.
        EXPECT_EQ(host.WaitDepth, 0);
    }
}

// The expected pumps add up to 14: six lookups, one version of notes.txt, six of main.cpp and one
// of util.h. The labelled version of the project Src adds none, because only the histories of
// files are read.
TEST(LabelSearchTest, SearchesDepthFirstShowingEachPathAndPumpingAfterEachRead)
{
    const MemoryDatabase database(QString::fromUtf8(Labelled));
    const auto session = Open(database);
    FakeReportHost host(database);
    host.SetReporting(true);
    // The label sits on the last live file, so the search has to walk the whole tree before it can
    // succeed.
    const OleDate date = report::LabelSearch(host, *session).FindLabel("$/", "Later only", LabelChoice::Newest);
    EXPECT_EQ(date, At("2006-04-01"));
    // The text says "project" for files as well, since the same wording is used for each path
    // looked up.
    EXPECT_EQ(host.StatusTexts(),
              QStringList({"Looking for label 'Later only' in project '$/'",
                           "Looking for label 'Later only' in project '$/Docs'",
                           "Looking for label 'Later only' in project '$/Docs/notes.txt'",
                           "Looking for label 'Later only' in project '$/Src'",
                           "Looking for label 'Later only' in project '$/Src/main.cpp'",
                           "Looking for label 'Later only' in project '$/Src/util.h'"}));
    // Deleted items are not even looked up.
    EXPECT_EQ(database.Lookups(),
              QStringList({"$/", "$/Docs", "$/Docs/notes.txt", "$/Src", "$/Src/main.cpp", "$/Src/util.h"}));
    // One pump per lookup, one per version read: notes 1, main.cpp 6, util.h 2 (the newest is
    // taken at once, before its pump).
    EXPECT_EQ(host.Pumps, 6 + 1 + 6 + 1);
}

TEST(LabelSearchTest, AFailedReadEndsOnlyThatItemsSearch)
{
    // All three kinds of failure come before second.txt in the walk. first.txt carries the same
    // label one day earlier, so a result of 1 March would mean its versions had been read after
    // all.
    const MemoryDatabase database(QStringLiteral(R"(
Broken/ [fail-children]
first.txt [fail-versions]
  1 | admin | 2006-03-01 | | | Build 1
gone.txt [fail-lookup]
second.txt
  1 | admin | 2006-03-02 | | | Build 1
)"));
    const auto session = Open(database);
    FakeReportHost host(database);
    host.SetReporting(true);
    // The date also shows that no error escapes: a failed lookup, child list or history is dealt
    // with inside the search.
    EXPECT_EQ(report::LabelSearch(host, *session).FindLabel("$/", "Build 1", LabelChoice::Oldest), At("2006-03-02"));
}

TEST(LabelSearchTest, AStopEndsTheSearchWithWhatWasFound)
{
    const MemoryDatabase database(QString::fromUtf8(Labelled));
    const auto session = Open(database);
    // A full search for the oldest "Build 100" gives 5 March, from version 2 of main.cpp. Stopped
    // at pump 8 it has read only as far as version 5, so the 15 March found there is what remains.
    // Stopped at pump 5 it has not opened main.cpp and returns no date.
    const struct
    {
        const char* name;
        // Number of the pump at which the host stops the run, counting from 1 across lookups and
        // version reads alike.
        int stopAt;
        LabelChoice choice;
        QString date;
    } rows[] = {
        {"stopped at the first lookup", 1, LabelChoice::Oldest, ""},
        // Pumps: $/, Docs, notes.txt, its version, Src, main.cpp, then its versions 6 and 5.
        {"stopped in the file after the newer application", 8, LabelChoice::Oldest, "2006-03-15"},
        {"stopped before the file", 5, LabelChoice::Oldest, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new host for each row starts the pump count again; with a shared one the later stops
        // would fall at the wrong place.
        FakeReportHost host(database);
        host.SetReporting(true);
        host.StopAtPump(row.stopAt);
        EXPECT_EQ(report::LabelSearch(host, *session).FindLabel("$/", "Build 100", row.choice), At(row.date));
    }
}

} // namespace
} // namespace qm::test
