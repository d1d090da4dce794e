#include "benchmarks/AllVersionsReport.h"

#include "common/SettingsStore.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"

#include <QDate>

namespace qm::benchmarks {

void WriteAllVersionsSettings(SettingsStore& store, const QString& ini, const QString& user)
{
    const QString section = QStringLiteral("Settings");
    store.WriteProfileString(section, QStringLiteral("Database"), ini);
    store.WriteProfileString(section, QStringLiteral("Username"), user);
    store.WriteProfileInt(section, QStringLiteral("Recursive"), 1);
    store.WriteProfileInt(section, QStringLiteral("IgnoreDeleted"), 0);
    store.WriteProfileInt(section, QStringLiteral("SortColumn"), 0);
    store.WriteProfileInt(section, QStringLiteral("SortAscending"), 1);
    query::QueryDefinition definition;
    definition.FindFilter = query::FindKind::AllVersions;
    definition.UserFilter = query::UserKind::Anyone;
    definition.TypeFilter = query::BoundKind::Date;
    definition.DateFilter = query::DateWindow::After;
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
