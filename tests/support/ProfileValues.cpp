// SPDX-License-Identifier: MIT
#include "tests/support/ProfileValues.h"

#include <QSettings>

namespace qm::test {

// Reads and writes values through the store's QSettings under "section/entry" keys. Both
// directions build the key in one place, so a read finds what a write with the same names stored.
static QString Key(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}

int GetProfileInt(const SettingsStore& store, const QString& section, const QString& entry, int defaultValue)
{
    bool ok = false;
    const int number = store.Settings().value(Key(section, entry)).toInt(&ok);
    // A missing value and text that is no number both fail the conversion; a stored 0 succeeds and
    // is returned.
    return ok ? number : defaultValue;
}

QString
GetProfileString(const SettingsStore& store, const QString& section, const QString& entry, const QString& defaultValue)
{
    const QVariant value = store.Settings().value(Key(section, entry));
    // An empty stored text is still valid and wins over the default.
    return value.isValid() ? value.toString() : defaultValue;
}

void WriteProfileInt(SettingsStore& store, const QString& section, const QString& entry, int value)
{
    store.Settings().setValue(Key(section, entry), value);
}

void WriteProfileString(SettingsStore& store, const QString& section, const QString& entry, const QString& value)
{
    store.Settings().setValue(Key(section, entry), value);
}

} // namespace qm::test
