// SPDX-License-Identifier: MIT
#include "report/ReportRun.h"

#include "common/Text.h"
#include "report/LabelSearch.h"
#include "report/QueryRefusal.h"
#include "report/ReportHost.h"
#include "report/ReportTrace.h"
#include "report/WaitCursor.h"
#include "sourcesafe/FailureTrace.h"

#include <QCoreApplication>

#include <exception>

namespace qm::report {

ReportRun::ReportRun(ReportHost& host) : m_Host(host), m_Rows(host), m_Examination(host, m_Rows) {}

ReportOutcome ReportRun::RunReport()
{
    const QString path = m_Host.GetSelectedProjectPath();
    if (path.isEmpty())
        return ReportOutcome::NoProject;
    m_Host.SetReporting(true);

    ReportOutcome outcome = ReportOutcome::NotRun;
    try {
        m_Session = OpenReportConnection();
        if (m_Session == nullptr) {
            m_Host.ShowOpenFailure(m_OpenFailure);
            outcome = ReportOutcome::NotOpened;
        } else {
            m_Host.ReportStarted();
            // The run reads one moment of the database, its files read ahead.
            const std::unique_ptr<sourcesafe::WalkScope> walk = m_Session->BeginWalk(sourcesafe::WalkReads::Histories);
            query::ReportQuery query = m_Host.GetActiveReportQuery();
            const QueryCheck check = CheckQuery(query, path);
            if (check.MayRun && m_Host.PumpMessages()) {
                m_Host.ClearResults();
                m_Host.CountChanged(ResultRows::FoundText(0));
                try {
                    ReportItem(path, query);
                } catch (const sourcesafe::SourceSafeError& failure) {
                    // The selected item's own type could not be read: the walk ends there, as a
                    // failure ends the walk of any project.
                    sourcesafe::TraceFailure(ReportTrace, path, failure);
                }
                m_Host.SortResults();
                m_Host.PlayEndSound();
                outcome = ReportOutcome::Walked;
            } else if (!check.Message.isEmpty() && m_Host.PumpMessages()) {
                m_Host.ShowMessage(check.Message);
            }
        }
    } catch (const std::exception& failure) {
        // Only what no step can handle (memory running out) gets here; the window must still be
        // left idle.
        sourcesafe::TraceFailure(ReportTrace, QStringLiteral("the report on ") + path, failure);
        outcome = ReportOutcome::Failed;
    }

    m_Session = nullptr;
    m_Host.SetReporting(false);
    m_Host.ReportEnded();
    m_Host.StatusChanged(QString());
    return outcome;
}

sourcesafe::SourceSafeSession* ReportRun::OpenReportConnection()
{
    m_Host.SetReportConnection(nullptr);
    m_OpenFailure.clear();
    WaitCursor wait(m_Host);
    std::unique_ptr<sourcesafe::SourceSafeSession> session = m_Host.CreateSession();
    if (!session)
        return nullptr;
    try {
        // Opening a large database reads every project's list; the fields are read beforehand,
        // since the window may change them while it answers meanwhile.
        const QString database = m_Host.DatabasePath();
        const QString user = m_Host.UserName();
        const QString password = m_Host.Password();
        m_Host.RunAside([&session, &database, &user, &password] { session->OpenDatabase(database, user, password); });
    } catch (const std::exception& failure) {
        sourcesafe::TraceFailure(ReportTrace, QStringLiteral("opening ") + m_Host.DatabasePath(), failure);
        // A refused log-in keeps its reason to itself: whether the user or the password was wrong
        // would tell which user names exist.
        const auto* error = dynamic_cast<const sourcesafe::SourceSafeError*>(&failure);
        const bool refusedLogIn = error != nullptr && (error->Code() == sourcesafe::ErrorCode::UnknownUser ||
                                                       error->Code() == sourcesafe::ErrorCode::WrongPassword);
        if (!refusedLogIn)
            m_OpenFailure = QString::fromStdString(failure.what());
        return nullptr;
    }
    sourcesafe::SourceSafeSession* open = session.get();
    m_Host.SetReportConnection(std::move(session));
    return open;
}

ReportRun::QueryCheck ReportRun::CheckQuery(query::ReportQuery& query, const QString& projectPath)
{
    QueryCheck check;
    if (RefusalOf(query) != QueryRefusal::None)
        return check;
    switch (query.FindFilter) {
    case query::FindKind::LabelsContaining:
    case query::FindKind::CommentsContaining:
        // Upper case for the whole run, so that every label and comment is matched ignoring case.
        query.MatchLabel = ToUpperForMatching(query.MatchLabel);
        check.MayRun = true;
        break;
    default:
        if (query.TypeFilter == query::BoundKind::Label) {
            const LabelBounds bounds = LabelSearch(m_Host, *m_Session).ResolveLabelBounds(query, projectPath);
            check.MayRun = bounds.MayRun;
            check.Message = bounds.Message;
        } else {
            check.MayRun = true;
        }
        break;
    }
    return check;
}

void ReportRun::ReportItem(const QString& path, const query::ReportQuery& query)
{
    WaitCursor wait(m_Host);
    // Deleted children are looked up too: a deleted file is a row of its own.
    ProjectWalk walk(true, ProjectWalk::Counting::OnEntry);
    VisitItem(path, query, walk);
    while (const std::optional<QString> child = walk.NextChild())
        VisitItem(*child, query, walk);
}

void ReportRun::VisitItem(const QString& path, const query::ReportQuery& query, ProjectWalk& walk)
{
    WaitCursor wait(m_Host);
    std::unique_ptr<sourcesafe::SourceSafeItem> item;
    bool deleted = false;
    try {
        item = m_Session->GetItem(path, false);
    } catch (const sourcesafe::SourceSafeError&) {
        // Not a live item: perhaps a deleted one; the lookup below traces it when it is neither.
        try {
            item = m_Session->GetItem(path, true);
            deleted = true;
        } catch (const sourcesafe::SourceSafeError& failure) {
            sourcesafe::TraceFailure(ReportTrace, path, failure);
            return; // an item that cannot be looked up is skipped
        }
    }
    if (!m_Host.PumpMessages())
        return;
    if (item->ItemType() != sourcesafe::SourceSafeItem::Project) {
        m_Examination.ExamineFile(*item, path, query, deleted);
        return;
    }
    // A deleted project is never walked; without Recursive only the selected project is.
    if (!deleted && (m_Host.Recursive() || path == m_Host.ProjectPath()) && walk.Enter(*item, path))
        m_Host.StatusChanged(QCoreApplication::translate("ReportRun", "Reporting on project '%1'").arg(path));
}

} // namespace qm::report
