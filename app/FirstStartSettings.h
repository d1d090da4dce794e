// SPDX-License-Identifier: MIT
// FirstStartSettings: what a first start of the window opens. When the settings store remembers
// no database, it is given one (and the user to log in as), so that the window starts on it as
// it would on any remembered database; a store that remembers one is left alone.
#pragma once

#include "common/SettingsStore.h"

#include <QString>

namespace qm::app {

class FirstStartSettings
{
public:
    // Returns whether the store was given the database.
    static bool RememberIfNone(SettingsStore& store, const QString& iniPath, const QString& userName);
    // Gives a store that remembers no database the sample of a program in the given folder (its
    // bin folder installed, app/ in a build), to be opened as the sample's user. Returns whether it
    // did; without a sample nothing changes.
    static bool OfferSample(SettingsStore& store, const QString& programFolder);
};

} // namespace qm::app
