#include "common/SettingsStore.h"

#include <QSettings>

namespace qm {

SettingsStore::SettingsStore(QSettings& settings) : m_Settings(settings) {}

std::unique_ptr<QSettings> SettingsStore::OpenUserSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("Marrowfen"), QStringLiteral("Quillmark"));
}

static QString Key(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}

int SettingsStore::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const
{
    QVariant value = m_Settings.value(Key(section, entry));
    bool ok = false;
    int number = value.toInt(&ok);
    return ok ? number : defaultValue;
}

QString SettingsStore::GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) const
{
    QVariant value = m_Settings.value(Key(section, entry));
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    m_Settings.setValue(Key(section, entry), value);
}

void SettingsStore::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    m_Settings.setValue(Key(section, entry), value);
}

QString SettingsStore::Sync()
{
    m_Settings.sync();
    switch (m_Settings.status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return QStringLiteral("the file cannot be written");
    case QSettings::FormatError:
        return QStringLiteral("the file is not a settings file");
    }
    return QStringLiteral("the file cannot be written");
}

} // namespace qm
