// SPDX-License-Identifier: MIT
#include "app/FirstStartSettings.h"

#include "app/SampleDatabase.h"

namespace qm::app {

// Fills an empty store with a single remembered database and its user; a path or a positive count
// already there stops it before anything is written.
bool FirstStartSettings::RememberIfNone(SettingsStore& store, const QString& iniPath, const QString& userName)
{
    if (!store.GetString(Setting::Database).isEmpty() || store.GetInt(Setting::DatabaseCount) > 0)
        return false;
    store.WriteString(Setting::Database, iniPath);
    store.WriteString(Setting::Username, userName);
    store.WriteInt(Setting::DatabaseCount, 1);
    // Index 1 is the sole entry that the count of 1 announces.
    store.WriteString(Setting::RememberedDatabase, iniPath, 1);
    return true;
}

bool FirstStartSettings::OfferSample(SettingsStore& store, const QString& programFolder)
{
    const QString sample = SampleDatabase::IniPathFor(programFolder);
    return !sample.isEmpty() && RememberIfNone(store, sample, SampleDatabase::UserName);
}

} // namespace qm::app
