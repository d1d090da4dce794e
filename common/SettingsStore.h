// SettingsStore: the per-user store of lasting values, in sections "Pos", "Settings" and
// "DiffTool". The values are named by their key in the settings table, which gives their names
// and defaults; a missing or unreadable value reads as its default.
#pragma once

#include "common/SettingsTable.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class QSettings;

namespace qm {

class SettingsStore
{
public:
    // The caller keeps the QSettings alive; tests pass one over a temporary file.
    explicit SettingsStore(QSettings& settings);

    // Settings files larger than this, and values longer than this, are not read: far beyond
    // what the program writes, so that a damaged or hostile file cannot stall the start-up.
    static constexpr qint64 MaxFileSize = qint64{4} << 20;
    static constexpr qsizetype MaxValueLength = 64 * 1024;

    // The user's own store: QSettings("Marrowfen", "Quillmark"). When one of its files is not a
    // regular file (a FIFO would block the start-up) or is too large, a warning goes to standard
    // error and the run keeps its settings in a private file of its own, from the defaults.
    static std::unique_ptr<QSettings> OpenUserSettings();
    // Why the settings file at path must not be read; empty when it may (a missing file may).
    static QString RefusalOf(const QString& path);

    // The stored value, or the table's default when it is missing or unreadable. number: that of
    // a numbered value (a remembered database, a column), else unused.
    int GetInt(Setting setting, int number = 0) const;
    QString GetString(Setting setting, int number = 0) const;
    // The stored value, or nothing when it is missing (or, for a number, unreadable): for the
    // values whose default the caller works out (the logon name, a column's present width).
    std::optional<int> FindInt(Setting setting, int number = 0) const;
    std::optional<QString> FindString(Setting setting, int number = 0) const;
    void WriteInt(Setting setting, int value, int number = 0);
    void WriteString(Setting setting, const QString& value, int number = 0);
    // The highest number a numbered value is stored under, whatever count is stored beside it;
    // 0 when there is none.
    int LastStoredNumber(Setting setting) const;

    // The values by section and name, as the tests set up and inspect the file.
    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) const;
    void WriteProfileInt(const QString& section, const QString& entry, int value);
    void WriteProfileString(const QString& section, const QString& entry, const QString& value);

    // Writes what is pending to the file now. Returns why the file could not be written (read-only,
    // full disk, not a settings file), or an empty text; the values written stay in effect for this
    // run either way.
    QString Sync();

    QSettings& Settings() const { return m_Settings; }

private:
    QSettings& m_Settings;
};

} // namespace qm
