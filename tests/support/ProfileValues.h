// SPDX-License-Identifier: MIT
// The values of a settings store by section and name, as a test sets up and inspects the file
// the program reads; the program itself names every value by its key (SettingsStore).
#pragma once

#include "common/SettingsStore.h"

#include <QString>

namespace qm::test {

// The stored value, or defaultValue when it is missing (or, for a number, unreadable).
int GetProfileInt(const SettingsStore& store, const QString& section, const QString& entry, int defaultValue);
QString
GetProfileString(const SettingsStore& store, const QString& section, const QString& entry, const QString& defaultValue);
void WriteProfileInt(SettingsStore& store, const QString& section, const QString& entry, int value);
void WriteProfileString(SettingsStore& store, const QString& section, const QString& entry, const QString& value);

} // namespace qm::test
