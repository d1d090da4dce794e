// SPDX-License-Identifier: MIT
// The report the benchmarks time: every version after 1990 of every file of the whole database,
// deleted ones included, as the window's stored settings and as quillmark-report's options.
#pragma once

#include <QString>
#include <QStringList>

namespace qm {
class SettingsStore;
}

namespace qm::benchmarks {

// A window with these settings opens the database as the user, with that active query.
void WriteAllVersionsSettings(SettingsStore& store, const QString& ini, const QString& user);

// quillmark-report's options for the same report, its rows sorted by kind.
QStringList AllVersionsArguments(const QString& ini, const QString& user);

} // namespace qm::benchmarks
