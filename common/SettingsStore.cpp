/*
 * Reads and writes the program's lasting values through a QSettings that the caller owns.
 * OpenUserSettings checks the candidate files with RefusalOf before it opens the store, and turns
 * to a temporary file when one is refused. The calls that take a Setting get their key from
 * SettingPath, and GetInt and GetString add the table's default to what FindInt and FindString
 * return; the profile calls join section and entry themselves. Sync pushes pending writes to the
 * file and turns the status into a message.
 */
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
    // Tested before the error code, which can be set for a missing file as well; a first run
    // without settings files must not be refused.
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    if (error)
        return QStringLiteral("%1 cannot be read: %2").arg(path, QString::fromStdString(error.message()));
    // The status is that of a symbolic link's target, so a link to a regular file is accepted.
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
            // Static so that the folder lasts until the program exits; a local one would be
            // removed on return, taking the settings file's place with it.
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

std::optional<int> SettingsStore::FindInt(Setting setting, int number) const
{
    bool ok = false;
    // A missing value is an invalid QVariant, whose toInt also clears ok, so missing and
    // unreadable both end as nullopt.
    const int value = m_Settings.value(SettingPath(setting, number)).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> SettingsStore::FindString(Setting setting, int number) const
{
    const QVariant value = m_Settings.value(SettingPath(setting, number));
    // Tests for presence, not content: a stored empty text is returned as such and does not give
    // way to the default.
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

int SettingsStore::GetInt(Setting setting, int number) const
{
    return FindInt(setting, number).value_or(DirectiveOf(setting).Default.toInt());
}

QString SettingsStore::GetString(Setting setting, int number) const
{
    return FindString(setting, number).value_or(DirectiveOf(setting).Default.toString());
}

void SettingsStore::WriteInt(Setting setting, int value, int number)
{
    m_Settings.setValue(SettingPath(setting, number), value);
}

void SettingsStore::WriteString(Setting setting, const QString& value, int number)
{
    m_Settings.setValue(SettingPath(setting, number), value);
}

int SettingsStore::LastStoredNumber(Setting setting) const
{
    const SettingDirective& directive = DirectiveOf(setting);
    const QString name = QString::fromLatin1(directive.Name);
    // The name must contain the marker. As a made-up example, "Item%1Path" in section "S" gives
    // the prefix "S/Item" and the suffix "Path", so the key "S/Item12Path" yields 12.
    const qsizetype marker = name.indexOf(QStringLiteral("%1"));
    const QString prefix = QString::fromLatin1(directive.Section) + QLatin1Char('/') + name.left(marker);
    const QString suffix = name.mid(marker + 2);
    int last = 0;
    for (const QString& key : m_Settings.allKeys()) {
        // The length test demands at least one character between prefix and suffix. It also stops
        // the two from overlapping: with prefix "S/Ab" and suffix "b", the key "S/Ab" matches both
        // tests but holds no number.
        if (!key.startsWith(prefix) || !key.endsWith(suffix) || key.size() <= prefix.size() + suffix.size())
            continue;
        bool isNumber = false;
        const int found = key.mid(prefix.size(), key.size() - prefix.size() - suffix.size()).toInt(&isNumber);
        // Keys with other text in the number's place are passed over. The maximum is needed
        // because the keys are not in numeric order, and gaps in the numbering do no harm.
        if (isNumber)
            last = qMax(last, found);
    }
    return last;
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
    // A text of exactly MaxValueLength is still returned; one character more gives the default.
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
    // Must come before the status is read, since setValue only queues a change and a failed write
    // shows up here.
    m_Settings.sync();
    switch (m_Settings.status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return QStringLiteral("the file cannot be written");
    case QSettings::FormatError:
        return QStringLiteral("the file is not a settings file");
    }
    // Reached only if the status is none of the cases above, so that each path returns a text.
    return QStringLiteral("the file cannot be written");
}

} // namespace qm
