// SPDX-License-Identifier: MIT
// ReportCommandHost: the report host of quillmark-report. It has no window: its fields come from
// the command line, its rows go to a results store, and the messages the window would show are
// kept for standard error.
#pragma once

#include "report/ReportHost.h"
#include "results/ResultsStore.h"

#include <QStringList>

namespace qm::cli {

struct ReportCommandFields
{
    QString DatabasePath;
    QString UserName;
    QString Password;
    QString CodePage;
    QString ProjectPath;
    bool Recursive = true;
    bool IgnoreDeleted = true;
    // The Date column in ISO 8601 instead of the locale's form.
    bool IsoDates = false;
};

class ReportCommandHost : public report::ReportHost
{
public:
    ReportCommandHost(ReportCommandFields fields,
                      query::ReportQuery query,
                      sourcesafe::SessionFactory createSession,
                      results::ResultsStore& results);

    // What the window would have shown in message boxes, in order.
    const QStringList& Messages() const { return m_Messages; }
    // Whether the database the report read holds the project path, live or deleted.
    bool FoundProject() const;

    // The fields are the controls here: there is no progress to show, so ReportProgress's
    // defaults (go on, show nothing) are this host's.
    bool Recursive() const override { return m_Fields.Recursive; }
    bool IgnoreDeleted() const override { return m_Fields.IgnoreDeleted; }
    QString UserName() const override { return m_Fields.UserName; }
    QString Password() const override { return m_Fields.Password; }
    QString DatabasePath() const override { return m_Fields.DatabasePath; }
    QString ProjectPath() const override { return m_Fields.ProjectPath; }
    QString GetSelectedProjectPath() const override { return m_Fields.ProjectPath; }
    query::ReportQuery GetActiveReportQuery() override { return m_Query; }
    std::unique_ptr<sourcesafe::SourceSafeSession> CreateSession() override;
    void SetReportConnection(std::unique_ptr<sourcesafe::SourceSafeSession> session) override;
    void ClearResults() override { m_Results.ClearResults(); }
    int AppendRow(const results::VersionRecord& record) override { return m_Results.AppendRow(record); }
    void SortResults() override { m_Results.SortResults(); }
    int RowCount() const override { return m_Results.RowCount(); }
    // Standard output carries the rows only: there is no count line.
    bool ShowsCount() const override { return false; }
    void ShowMessage(const QString& text) override { m_Messages.append(text); }
    // A script's user has no window to look in: the reason goes on the line.
    void ShowOpenFailure(const QString& reason) override
    {
        m_Messages.append(reason.isEmpty() ? OpenFailedMessage : OpenFailedMessage + QStringLiteral(": ") + reason);
    }

private:
    ReportCommandFields m_Fields;
    query::ReportQuery m_Query;
    sourcesafe::SessionFactory m_CreateSession;
    results::ResultsStore& m_Results;
    std::unique_ptr<sourcesafe::SourceSafeSession> m_Connection;
    QStringList m_Messages;
};

} // namespace qm::cli
