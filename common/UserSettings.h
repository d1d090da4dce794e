// SPDX-License-Identifier: MIT
// UserSettings: the user's own settings store, QSettings("Marrowfen", "Quillmark"), opened so that
// no settings file can stall the start-up. When one of the files it would read is not a regular
// file (a FIFO would block, a folder or a device is no settings file), cannot be opened or is
// larger than any settings file, the run keeps its settings in a private file of its own, from
// the defaults: a line on standard error says why, and the store tells the window.
// The file is written only when the store's Sync is called (and, for what is still unsaved, when
// this ends), never behind the program's back, so that every write is checked.
#pragma once

#include "common/SettingsStore.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace qm {

class UserSettings
{
public:
    UserSettings();
    ~UserSettings();
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    // Settings files larger than this are not read: far beyond what the program writes.
    static constexpr qint64 MaxFileSize = qint64{4} << 20;

    // Why the settings file at path must not be read; empty when it may (a missing file may).
    // Never blocks: a FIFO is told apart before it is opened, and nothing is read.
    static QString RefusalOf(const QString& path);

    SettingsStore& Store() { return m_Store; }
    const SettingsStore& Store() const { return m_Store; }

private:
    // The refusal of the first of the store's files that must not be read, or empty.
    static QString FirstRefusal();
    std::unique_ptr<QSettings> OpenSettings();

    QString m_Refusal;
    std::unique_ptr<QTemporaryDir> m_PrivateFolder;
    std::unique_ptr<QSettings> m_Settings;
    SettingsStore m_Store;
};

} // namespace qm
