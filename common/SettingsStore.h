// SPDX-License-Identifier: MIT
// SettingsStore: the per-user store of lasting values, in sections "Pos", "Settings" and
// "DiffTool". The values are named by their key in the settings table, which gives their names
// and defaults; a missing, unreadable or over-long value reads as its default.
#pragma once

#include "common/SettingsTable.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class QSettings;

namespace qm {

class SettingsStore
{
public:
    // The caller keeps the QSettings alive; tests pass one over a temporary file. fileRefusal:
    // why the user's settings file was not read, when the settings are the defaults in its place.
    explicit SettingsStore(QSettings& settings, QString fileRefusal = {});

    // Values longer than this are not read: far beyond what the program writes, so that a
    // damaged or hostile file cannot make the window lay out a megabyte of text.
    static constexpr qsizetype MaxValueLength = 64 * 1024;

    // The stored value, or the table's default when it is missing, unreadable or too long.
    // number: that of a numbered value (a remembered database, a column), else unused.
    int GetInt(Setting setting, int number = 0) const;
    QString GetString(Setting setting, int number = 0) const;
    // The stored value, or nothing when it is missing, too long or (for a number) unreadable: for
    // the values whose default the caller works out (the logon name, a column's present width).
    std::optional<int> FindInt(Setting setting, int number = 0) const;
    std::optional<QString> FindString(Setting setting, int number = 0) const;
    void WriteInt(Setting setting, int value, int number = 0);
    void WriteString(Setting setting, const QString& value, int number = 0);
    // The highest number a numbered value is stored under, whatever count is stored beside it;
    // 0 when there is none.
    int LastStoredNumber(Setting setting) const;

    // What of the settings could not be read, for the user: the file that was refused (and that
    // the defaults are used and changes not kept), or the values too long to read, by name. Empty
    // when everything was read.
    QString ReadProblem() const;

    // Writes what is pending to the file now; a write that fails leaves the old file as it was.
    // Returns why the file could not be written (with the system's reason), or an empty text;
    // the values written stay in effect for this run either way.
    QString Sync();
    // Whether a value was written since the last Sync that wrote the file.
    bool HasUnsavedValues() const { return m_Unsaved; }

    QSettings& Settings() const { return m_Settings; }

private:
    QSettings& m_Settings;
    QString m_FileRefusal;
    bool m_Unsaved = false;
};

} // namespace qm
