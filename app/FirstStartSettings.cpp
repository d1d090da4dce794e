#include "app/FirstStartSettings.h"

namespace qm::app {

static const QString Section = QStringLiteral("Settings");

bool FirstStartSettings::RememberIfNone(SettingsStore& store, const QString& iniPath, const QString& userName)
{
    if (!store.GetProfileString(Section, QStringLiteral("Database"), QString()).isEmpty() ||
        store.GetProfileInt(Section, QStringLiteral("DatabaseCount"), 0) > 0)
        return false;
    store.WriteProfileString(Section, QStringLiteral("Database"), iniPath);
    store.WriteProfileString(Section, QStringLiteral("Username"), userName);
    store.WriteProfileInt(Section, QStringLiteral("DatabaseCount"), 1);
    store.WriteProfileString(Section, QStringLiteral("Database01"), iniPath);
    return true;
}

} // namespace qm::app
