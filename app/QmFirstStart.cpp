// qm-first-start SRCSAFE_INI USER: gives the user's settings store a database to open when it
// remembers none. scripts/start.sh runs it with the sample database; never installed.
#include "app/FirstStartSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: qm-first-start SRCSAFE_INI USER\n", stderr);
        return 2;
    }
    const std::unique_ptr<QSettings> settings = qm::SettingsStore::OpenUserSettings();
    qm::SettingsStore store(*settings);
    qm::app::FirstStartSettings::RememberIfNone(store, QFileInfo(arguments[1]).absoluteFilePath(), arguments[2]);
    const QString failure = store.Sync();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "qm-first-start: %s\n", qUtf8Printable(failure));
        return 1;
    }
    return 0;
}
