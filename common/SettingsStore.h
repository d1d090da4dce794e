// SettingsStore: the per-user store of lasting values, in sections "Pos", "Settings" and
// "DiffTool"; a missing or unreadable value reads as the default the caller passes.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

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
