// SPDX-License-Identifier: MIT
#include "cli/ReportCommandHost.h"

#include "sourcesafe/FailureTrace.h"

#include <exception>

namespace qm::cli {

// The store's date form is set once, here in the body, and is read from m_Fields because the
// parameter has been moved from by then.
ReportCommandHost::ReportCommandHost(ReportCommandFields fields,
                                     query::ReportQuery query,
                                     sourcesafe::SessionFactory createSession,
                                     results::ResultsStore& results)
    : m_Fields(std::move(fields)), m_Query(std::move(query)), m_CreateSession(std::move(createSession)),
      m_Results(results)
{
    m_Results.SetDateForm(m_Fields.IsoDates ? results::DateForm::Iso : results::DateForm::Locale);
}

std::unique_ptr<sourcesafe::SourceSafeSession> ReportCommandHost::CreateSession()
{
    // Null is the one answer for every way of having no session: no factory, a factory that gives
    // none, or a code page that throws. In the last case the session already made is destroyed on
    // return.
    if (!m_CreateSession)
        return nullptr;
    std::unique_ptr<sourcesafe::SourceSafeSession> session = m_CreateSession();
    try {
        if (session)
            session->SetCodePage(m_Fields.CodePage);
    } catch (const std::exception& failure) {
        // A code page that is not known: the database cannot be opened.
        sourcesafe::TraceFailure(
            sourcesafe::SourceSafeTrace, QStringLiteral("the code page of ") + m_Fields.DatabasePath, failure);
        return nullptr;
    }
    return session;
}

bool ReportCommandHost::FoundProject() const
{
    if (!m_Connection)
        return false;
    // The live item is asked for first, then the deleted one. A SourceSafeError from the first
    // lookup must not end the loop, or a project that is only there as deleted would count as
    // missing.
    for (const bool deleted : {false, true}) {
        try {
            if (m_Connection->GetItem(m_Fields.ProjectPath, deleted))
                return true;
        } catch (const sourcesafe::SourceSafeError&) {
            // Not found this way; the report's own lookup of the path has traced why.
        }
    }
    return false;
}

// Takes ownership and destroys the session held before. FoundProject asks this one, and answers
// false while it is null.
void ReportCommandHost::SetReportConnection(std::unique_ptr<sourcesafe::SourceSafeSession> session)
{
    m_Connection = std::move(session);
}

} // namespace qm::cli
