// SPDX-License-Identifier: MIT
#include "query/ActiveQuery.h"

#include "query/QueryPersistence.h"
#include "query/QuerySummary.h"

namespace qm::query {

ActiveQuery::ActiveQuery(const SettingsStore& store, const QLocale& locale) : m_Locale(locale)
{
    // Must precede the summary, which is composed from the loaded definition.
    LoadQuery(m_Definition, store);
    ComposeSummary();
}

const QString& ActiveQuery::ComposeSummary()
{
    // Qualified because the member of the same name hides the free function here.
    m_Summary = query::ComposeSummary(m_Definition, m_Locale);
    return m_Summary;
}

QString ActiveQuery::RenderedSummary() const
{
    // Composed afresh, so it reflects edits that Summary() misses until ComposeSummary() runs.
    return query::ComposeSummary(m_Definition, m_Locale, SummaryWords::English);
}

ReportQuery ActiveQuery::MakeReportQuery() const
{
    return query::MakeReportQuery(m_Definition);
}

void ActiveQuery::StoreQuery(SettingsStore& store) const
{
    query::StoreQuery(m_Definition, store);
}

QString GetActiveQuerySummary(const SettingsStore& store, const QLocale& locale)
{
    // Returned by value: the reference from Summary() dies with this temporary.
    return ActiveQuery(store, locale).Summary();
}

} // namespace qm::query
