/*
 * Lets a report run without a window: fields fixed at construction answer what the report asks,
 * each row goes straight to the results store, and the connection handed over is kept.
 * FoundProject asks that connection about the project path, so it returns false until
 * SetReportConnection has supplied one. The results store is held by reference and must outlive
 * the host.
 */
#include "cli/ReportCommandHost.h"

#include <exception>

namespace qm::cli {

ReportCommandHost::ReportCommandHost(ReportCommandFields fields,
                                     query::ReportQuery query,
                                     sourcesafe::SessionFactory createSession,
                                     results::ResultsStore& results)
    : m_Fields(std::move(fields)), m_Query(std::move(query)), m_CreateSession(std::move(createSession)),
      m_Results(results)
{
}

std::unique_ptr<sourcesafe::SourceSafeSession> ReportCommandHost::CreateSession()
{
    if (!m_CreateSession)
        return nullptr;
    std::unique_ptr<sourcesafe::SourceSafeSession> session = m_CreateSession();
    try {
        if (session)
            session->SetCodePage(m_Fields.CodePage);
    } catch (const std::exception&) {
        return nullptr; // a code page that is not known: the database cannot be opened
    }
    return session;
}

bool ReportCommandHost::FoundProject() const
{
    if (!m_Connection)
        return false;
    // The live item is tried first, then the deleted one; a SourceSafeError from one lookup counts
    // as not found and does not stop the other.
    for (const bool deleted : {false, true}) {
        try {
            if (m_Connection->GetItem(m_Fields.ProjectPath, deleted))
                return true;
        } catch (const sourcesafe::SourceSafeError&) {
        }
    }
    return false;
}

void ReportCommandHost::SetReportConnection(std::unique_ptr<sourcesafe::SourceSafeSession> session)
{
    m_Connection = std::move(session);
}

void ReportCommandHost::ClearResults()
{
    m_Results.ClearResults();
    m_Walked = true;
}

int ReportCommandHost::AppendRow(const results::VersionRecord& record, const results::RowCellTexts& texts)
{
    return m_Results.AppendRow(record, texts);
}

} // namespace qm::cli
