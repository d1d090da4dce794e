// SPDX-License-Identifier: MIT
// ActiveQuery: the active query as its editor holds it, a definition loaded from the store
// plus its summary. Constructing one loads and composes; it stores only when told to.
#pragma once

#include "common/SettingsStore.h"
#include "query/QueryDefinition.h"
#include "query/ReportQuery.h"

#include <QLocale>
#include <QString>

namespace qm::query {

class ActiveQuery
{
public:
    // The defaults, then the stored values over them, then the summary.
    explicit ActiveQuery(const SettingsStore& store, const QLocale& locale = QLocale::system());

    QueryDefinition& Definition() { return m_Definition; }
    const QueryDefinition& Definition() const { return m_Definition; }
    const QString& Summary() const { return m_Summary; }
    // The summary as a saved file or copied text quotes it: in English whatever the window's
    // language, since scripts read those alike everywhere.
    QString RenderedSummary() const;

    // Composes the summary again from the definition as it now stands, after an edit.
    const QString& ComposeSummary();
    ReportQuery MakeReportQuery() const;
    // Writes the definition to the store: what OK in the editor does, and nothing else.
    void StoreQuery(SettingsStore& store) const;

private:
    QLocale m_Locale;
    QueryDefinition m_Definition;
    QString m_Summary;
};

// The stored query's summary, for the main window's "Active query:" box at start-up.
QString GetActiveQuerySummary(const SettingsStore& store, const QLocale& locale = QLocale::system());

} // namespace qm::query
