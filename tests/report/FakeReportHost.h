// SPDX-License-Identifier: MIT
// FakeReportHost: a report host that records what the report shows (status texts, counts,
// messages, rows) as lists of strings, over an in-memory database, with a pump that a test can
// script to press Stop at its Nth call.
#pragma once

#include "report/ReportHost.h"
#include "tests/support/MemoryDatabase.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace qm::test {

class FakeReportHost : public report::ReportHost
{
public:
    struct Row
    {
        results::VersionRecord Record;
    };

    explicit FakeReportHost(const MemoryDatabase& database);

    // The window's fields, as a test sets them up.
    bool RecursiveField = true;
    bool IgnoreDeletedField = false;
    QString UserNameField = QStringLiteral("Admin");
    QString PasswordField;
    QString DatabasePathField = QStringLiteral("/db/srcsafe.ini");
    QString ProjectPathField = QStringLiteral("$/");
    QString SelectedProjectPath = QStringLiteral("$/");
    QString CreatedWord = QStringLiteral("CREATED");
    QString CheckedInWord = QStringLiteral("CHECKED IN");
    QString LabeledWord = QStringLiteral("LABELED");
    query::ReportQuery Query;
    bool SessionCreatable = true;
    // Refuses every row from this index on (-1: none), as a full list would.
    int RowLimit = -1;
    // Whether the host has a count line, as the window has and quillmark-report has not.
    bool ShowsCountLine = true;

    // Called at every pump with its number (1 for the first); may change fields or clear Reporting.
    std::function<void(FakeReportHost&, int)> OnPump;
    // Presses Stop at the nth pump.
    void StopAtPump(int n);

    // What the report did, in order: "status <text>", "found <text>", "clear", "row <path> v<n>
    // <kind>", "sort", "sound", "message <text>".
    QStringList Events;
    // The status texts alone, and the messages alone.
    QStringList StatusTexts() const;
    QStringList Messages() const;
    std::vector<Row> Rows;
    // "<path> v<n> <kind>" per row, "$/Web/a.txt v3 CheckedIn".
    QStringList RowSummaries() const;

    int Pumps = 0;
    int QueriesTaken = 0;
    int WaitDepth = 0;
    int MaxWaitDepth = 0;
    bool HoldsConnection = false;
    sourcesafe::SourceSafeSession* Connection = nullptr;

    bool PumpMessages() override;
    bool Reporting() const { return m_Reporting; }
    void SetReporting(bool reporting) override { m_Reporting = reporting; }
    void ReportStarted() override { ReportingAtStartAndEnd.push_back(m_Reporting); }
    void StatusChanged(const QString& text) override;
    void CountChanged(const QString& text) override;
    bool ShowsCount() const override { return ShowsCountLine; }
    void ReportEnded() override { ReportingAtStartAndEnd.push_back(m_Reporting); }
    bool Recursive() const override { return RecursiveField; }
    bool IgnoreDeleted() const override { return IgnoreDeletedField; }
    QString UserName() const override { return UserNameField; }
    QString Password() const override { return PasswordField; }
    QString DatabasePath() const override { return DatabasePathField; }
    QString ProjectPath() const override { return ProjectPathField; }
    QString CreatedAction() const override { return CreatedWord; }
    QString CheckedInAction() const override { return CheckedInWord; }
    QString LabeledAction() const override { return LabeledWord; }
    QString GetSelectedProjectPath() const override { return SelectedProjectPath; }
    query::ReportQuery GetActiveReportQuery() override;
    std::unique_ptr<sourcesafe::SourceSafeSession> CreateSession() override;
    void SetReportConnection(std::unique_ptr<sourcesafe::SourceSafeSession> session) override;
    void ClearResults() override;
    int AppendRow(const results::VersionRecord& record) override;
    void SortResults() override;
    int RowCount() const override { return static_cast<int>(Rows.size()); }
    void ShowMessage(const QString& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void PlayEndSound() override;

    // The Reporting flag at each ReportStarted and ReportEnded, in order.
    std::vector<bool> ReportingAtStartAndEnd;

private:
    const MemoryDatabase& m_Database;
    std::unique_ptr<sourcesafe::SourceSafeSession> m_Connection;
    bool m_Reporting = false;
};

// The name of a kind as the row summaries write it.
QString KindName(results::ActionKind kind);

} // namespace qm::test
