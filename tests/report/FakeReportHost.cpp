// SPDX-License-Identifier: MIT
#include "tests/report/FakeReportHost.h"

#include <algorithm>

namespace qm::test {

// Stands in for the window during report tests: it answers the report's questions from plain
// fields and writes down what the report does to it. Status texts, counts, rows, messages,
// clearing, sorting and the sound go into the single list Events, so a test can check their order
// across kinds; pumps and wait cursors are only counted. The report gives way through
// PumpMessages, where a test's hook can act and where the answer tells whether to go on.
QString KindName(results::ActionKind kind)
{
    switch (kind) {
    case results::ActionKind::Created:
        return QStringLiteral("Created");
    case results::ActionKind::CheckedIn:
        return QStringLiteral("CheckedIn");
    case results::ActionKind::Labeled:
        return QStringLiteral("Labeled");
    case results::ActionKind::DeletedItem:
        return QStringLiteral("DeletedItem");
    case results::ActionKind::Other:
        return QStringLiteral("Other");
    }
    // Reached only by a value that matches no enumerator.
    return QStringLiteral("?");
}

static QString Summary(const results::VersionRecord& record)
{
    return QStringLiteral("%1/%2 v%3 %4")
        .arg(record.Path, record.Name)
        .arg(record.VersionNumber)
        .arg(KindName(record.Kind));
}

// Only a reference is kept, so the database must outlive the host.
FakeReportHost::FakeReportHost(const MemoryDatabase& database) : m_Database(database) {}

void FakeReportHost::StopAtPump(int n)
{
    // Takes the place of any hook set before. Pumps are numbered from 1, so 0 never stops the
    // report.
    OnPump = [n](FakeReportHost& host, int pump) {
        if (pump == n)
            host.SetReporting(false);
    };
}

QStringList FakeReportHost::StatusTexts() const
{
    QStringList texts;
    for (const QString& event : Events) {
        if (event.startsWith(QStringLiteral("status ")))
            texts.append(event.mid(7));
    }
    return texts;
}

QStringList FakeReportHost::Messages() const
{
    QStringList texts;
    for (const QString& event : Events) {
        if (event.startsWith(QStringLiteral("message ")))
            texts.append(event.mid(8));
    }
    return texts;
}

QStringList FakeReportHost::RowSummaries() const
{
    QStringList summaries;
    for (const Row& row : Rows)
        summaries.append(Summary(row.Record));
    return summaries;
}

bool FakeReportHost::PumpMessages()
{
    ++Pumps;
    // The hook runs before the flag is read, so a Stop at pump 3 already makes pump 3 return
    // false. Calling an empty std::function would throw.
    if (OnPump)
        OnPump(*this, Pumps);
    return m_Reporting;
}

void FakeReportHost::StatusChanged(const QString& text)
{
    Events.append(QStringLiteral("status ") + text);
}

void FakeReportHost::CountChanged(const QString& text)
{
    Events.append(QStringLiteral("found ") + text);
}

query::ReportQuery FakeReportHost::GetActiveReportQuery()
{
    ++QueriesTaken;
    return Query;
}

std::unique_ptr<sourcesafe::SourceSafeSession> FakeReportHost::CreateSession()
{
    if (!SessionCreatable)
        return nullptr;
    return m_Database.CreateSession();
}

void FakeReportHost::SetReportConnection(std::unique_ptr<sourcesafe::SourceSafeSession> session)
{
    // The host owns the session, and the previous one is destroyed here. Connection merely points
    // at it, and passing null clears both.
    m_Connection = std::move(session);
    Connection = m_Connection.get();
    HoldsConnection = m_Connection != nullptr;
}

void FakeReportHost::ClearResults()
{
    Rows.clear();
    Events.append(QStringLiteral("clear"));
}

int FakeReportHost::AppendRow(const results::VersionRecord& record)
{
    // With a limit of 2, rows 0 and 1 are accepted and the third gets -1, leaving neither a row
    // nor an event.
    if (RowLimit >= 0 && RowCount() >= RowLimit)
        return -1;
    Rows.push_back({record});
    Events.append(QStringLiteral("row ") + Summary(record));
    return RowCount() - 1;
}

void FakeReportHost::SortResults()
{
    // Only noted; Rows stays in the order of appending.
    Events.append(QStringLiteral("sort"));
}

void FakeReportHost::ShowMessage(const QString& text)
{
    Events.append(QStringLiteral("message ") + text);
}

void FakeReportHost::BeginWaitCursor()
{
    ++WaitDepth;
    // The peak shows that a wait cursor was used even after the depth is back to 0.
    MaxWaitDepth = std::max(MaxWaitDepth, WaitDepth);
}

void FakeReportHost::EndWaitCursor()
{
    --WaitDepth;
}

void FakeReportHost::PlayEndSound()
{
    Events.append(QStringLiteral("sound"));
}

} // namespace qm::test
