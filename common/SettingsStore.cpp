#include "common/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

namespace qm {

SettingsStore::SettingsStore(QSettings& settings) : m_Settings(settings) {}

QString SettingsStore::RefusalOf(const QString& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path.toStdString(), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    if (error)
        return QStringLiteral("%1 cannot be read: %2").arg(path, QString::fromStdString(error.message()));
    if (status.type() != std::filesystem::file_type::regular)
        return QStringLiteral("%1 is not a regular file").arg(path);
    const std::uintmax_t size = std::filesystem::file_size(path.toStdString(), error);
    if (!error && size > static_cast<std::uintmax_t>(MaxFileSize))
        return QStringLiteral("%1 is larger than any settings file (%2 bytes)").arg(path).arg(size);
    return {};
}

std::unique_ptr<QSettings> SettingsStore::OpenUserSettings()
{
    const QString organization = QStringLiteral("Marrowfen");
    const QString application = QStringLiteral("Quillmark");
    // The files QSettings reads for this store: the application's and the organization's, in
    // the user's folder and in the system's.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        for (const QString& file : {organization + QLatin1Char('/') + application + QStringLiteral(".conf"),
                                    organization + QStringLiteral(".conf")}) {
            const QString refusal = RefusalOf(folder + QLatin1Char('/') + file);
            if (refusal.isEmpty())
                continue;
            std::fprintf(stderr, "Quillmark: %s; the settings start from their defaults\n", qPrintable(refusal));
            static QTemporaryDir privateFolder;
            return std::make_unique<QSettings>(privateFolder.filePath(application + QStringLiteral(".conf")),
                                               QSettings::IniFormat);
        }
    }
    return std::make_unique<QSettings>(organization, application);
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
    if (!value.isValid())
        return defaultValue;
    QString text = value.toString();
    return text.size() <= MaxValueLength ? text : defaultValue;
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
