// SPDX-License-Identifier: MIT
// A settings store over a file in a temporary folder, so that no test touches the user's own.
#pragma once

#include "common/SettingsStore.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace qm::test {

class TemporarySettings
{
public:
    TemporarySettings();

    SettingsStore& Store() { return m_Store; }
    QSettings& Settings() { return m_Settings; }
    QString FilePath() const { return m_Settings.fileName(); }

private:
    QTemporaryDir m_Dir;
    QSettings m_Settings;
    SettingsStore m_Store;
};

} // namespace qm::test
