// SPDX-License-Identifier: MIT
#include "benchmarks/AllVersionsReport.h"

#include "common/SettingsStore.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"

#include <QDate>

namespace qm::benchmarks {

void WriteAllVersionsSettings(SettingsStore& store, const QString& ini, const QString& user)
{
    store.WriteString(Setting::Database, ini);
    store.WriteString(Setting::Username, user);
    store.WriteInt(Setting::Recursive, 1);
    store.WriteInt(Setting::IgnoreDeleted, 0);
    store.WriteInt(Setting::SortColumn, 0);
    store.WriteInt(Setting::SortAscending, 1);
    query::QueryDefinition definition;
    definition.FindFilter = query::FindKind::AllVersions;
    definition.UserFilter = query::UserKind::Anyone;
    definition.TypeFilter = query::BoundKind::Date;
    definition.DateFilter = query::DateWindow::After;
    // Midnight on the same day as --after below. Moving one date without the other would give the
    // window and the command line different rows.
    definition.DateAfter = OleDate::FromDateAndTime(QDate(1990, 1, 1), QTime(0, 0));
    query::StoreQuery(definition, store);
}

QStringList AllVersionsArguments(const QString& ini, const QString& user)
{
    return {QStringLiteral("--database"),
            ini,
            QStringLiteral("--user"),
            user,
            QStringLiteral("--project"),
            QStringLiteral("$/"),
            QStringLiteral("--recursive"),
            QStringLiteral("--include-deleted"),
            QStringLiteral("--find"),
            QStringLiteral("all"),
            QStringLiteral("--after"),
            QStringLiteral("1990-01-01"),
            QStringLiteral("--sort"),
            QStringLiteral("kind")};
}

} // namespace qm::benchmarks
