// SettingsStore: the per-user store of lasting values, in sections "Pos", "Settings" and
// "DiffTool"; a missing or unreadable value reads as the default the caller passes.
#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace qm {

class SettingsStore
{
public:
    // The caller keeps the QSettings alive; tests pass one over a temporary file.
    explicit SettingsStore(QSettings& settings);

    // The user's own store: QSettings("Marrowfen", "Quillmark").
    static std::unique_ptr<QSettings> OpenUserSettings();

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
