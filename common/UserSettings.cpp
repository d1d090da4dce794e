// SPDX-License-Identifier: MIT
#include "common/UserSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

// QSettings writes its file on its own when the event loop next runs after a change; this one
// waits for Sync, which checks the write and keeps the old file when it fails.
class SettingsSyncedOnRequest : public QSettings
{
public:
    using QSettings::QSettings;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            return true;
        return QSettings::event(event);
    }
};

} // namespace

static const QString Organization = QStringLiteral("Marrowfen");
static const QString Application = QStringLiteral("Quillmark");

QString UserSettings::RefusalOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat found
    {
    };
    if (::stat(name.constData(), &found) != 0) {
        if (errno == ENOENT)
            return {};
        return QCoreApplication::translate("UserSettings", "%1 cannot be read: %2").arg(path, qt_error_string(errno));
    }
    // Only a regular file is opened, so that neither a FIFO nor a device sees an open.
    if (!S_ISREG(found.st_mode))
        return QCoreApplication::translate("UserSettings", "%1 is not a regular file").arg(path);
    // Opened without waiting and checked again, in case the name changed hands since.
    const int file = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return QCoreApplication::translate("UserSettings", "%1 cannot be read: %2").arg(path, qt_error_string(errno));
    const bool opened = ::fstat(file, &found) == 0;
    const int statError = errno;
    ::close(file);
    if (!opened)
        return QCoreApplication::translate("UserSettings", "%1 cannot be read: %2")
            .arg(path, qt_error_string(statError));
    if (!S_ISREG(found.st_mode))
        return QCoreApplication::translate("UserSettings", "%1 is not a regular file").arg(path);
    if (found.st_size > MaxFileSize)
        return QCoreApplication::translate("UserSettings", "%1 is larger than any settings file (%2 bytes)")
            .arg(path)
            .arg(found.st_size);
    return {};
}

QString UserSettings::FirstRefusal()
{
    // The files QSettings reads for this store: the application's and the organization's, in
    // the user's folder and in the system's.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        for (const QString& file : {Organization + QLatin1Char('/') + Application + QStringLiteral(".conf"),
                                    Organization + QStringLiteral(".conf")}) {
            const QString refusal = RefusalOf(folder + QLatin1Char('/') + file);
            if (!refusal.isEmpty())
                return refusal;
        }
    }
    return {};
}

UserSettings::UserSettings() : m_Refusal(FirstRefusal()), m_Settings(OpenSettings()), m_Store(*m_Settings, m_Refusal) {}

UserSettings::~UserSettings()
{
    if (!m_Store.HasUnsavedValues())
        return;
    const QString failure = m_Store.Sync();
    if (!failure.isEmpty())
        std::fprintf(stderr,
                     "Quillmark: the settings could not be saved in %s: %s\n",
                     qPrintable(m_Settings->fileName()),
                     qPrintable(failure));
}

std::unique_ptr<QSettings> UserSettings::OpenSettings()
{
    if (m_Refusal.isEmpty())
        return std::make_unique<SettingsSyncedOnRequest>(Organization, Application);
    std::fprintf(stderr, "Quillmark: %s; the settings start from their defaults\n", qPrintable(m_Refusal));
    m_PrivateFolder = std::make_unique<QTemporaryDir>();
    return std::make_unique<SettingsSyncedOnRequest>(m_PrivateFolder->filePath(Application + QStringLiteral(".conf")),
                                                     QSettings::IniFormat);
}

} // namespace qm
