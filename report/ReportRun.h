// SPDX-License-Identifier: MIT
// ReportRun: the Report command, from the click to the end of the run: it opens the report
// connection, checks the query, walks the selected project depth-first and sorts the rows,
// keeping the window alive through the host's pump, where Stop clears Reporting.
#pragma once

#include "query/ReportQuery.h"
#include "report/FileExamination.h"
#include "report/ProjectWalk.h"
#include "report/ResultRows.h"
#include "sourcesafe/SourceSafeSession.h"

#include <QString>

namespace qm::report {

class ReportHost;

// How a run ended.
enum class ReportOutcome
{
    // No project was selected: nothing was done.
    NoProject,
    // The database could not be opened; the host was told.
    NotOpened,
    // The query was refused or a label of its window was not found (the host was shown what there
    // is to say), or Stop came before the walk began. The list was left as it was.
    NotRun,
    // The walk ran, to its end or to a Stop; the rows it found are the host's.
    Walked,
    // What no step can handle (memory running out) ended the run.
    Failed
};

class ReportRun
{
public:
    explicit ReportRun(ReportHost& host);

    // The whole command. Does nothing when no project is selected; otherwise it ends with
    // Reporting cleared, the host told the run ended and the status line emptied, whatever happened.
    ReportOutcome RunReport();

private:
    struct QueryCheck
    {
        bool MayRun = false;
        QString Message;
    };

    // Releases the previous connection and opens a new one with the window's database, user name
    // and password; the host keeps it after the run. nullptr when it cannot be opened, with the
    // reason in m_OpenFailure.
    sourcesafe::SourceSafeSession* OpenReportConnection();
    // Whether the query may run: not refused, and its label bounds found; the match text is
    // upper-cased on the way.
    QueryCheck CheckQuery(query::ReportQuery& query, const QString& projectPath);

    // The walk from the selected item, depth-first and pre-order.
    void ReportItem(const QString& path, const query::ReportQuery& query);
    // One item looked up by its path: a file is examined, a project entered.
    void VisitItem(const QString& path, const query::ReportQuery& query, ProjectWalk& walk);

    ReportHost& m_Host;
    ResultRows m_Rows;
    FileExamination m_Examination;
    // The open report connection while a run goes on; the host owns it.
    sourcesafe::SourceSafeSession* m_Session = nullptr;
    // Why the last open failed, for the host; empty for a refused log-in.
    QString m_OpenFailure;
};

} // namespace qm::report
