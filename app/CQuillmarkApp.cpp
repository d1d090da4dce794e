#include "app/CQuillmarkApp.h"

#include "app/CQuillmarkDlg.h"
#include "app/FirstStartSettings.h"
#include "common/SettingsStore.h"
#include "sourcesafe/EngineSession.h"

#include <QSettings>

namespace qm::app {

CQuillmarkApp::CQuillmarkApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // The settings live under Marrowfen/Quillmark.
    setOrganizationName(QStringLiteral("Marrowfen"));
    setApplicationName(QStringLiteral("Quillmark"));
    setApplicationVersion(QStringLiteral("2.1"));
    // Ties the window to the installed desktop entry and its icon (the Wayland app id).
    setDesktopFileName(QStringLiteral("com.marrowfen.Quillmark"));
}

int CQuillmarkApp::Run(const QString& databaseFile)
{
    const std::unique_ptr<QSettings> settings = SettingsStore::OpenUserSettings();
    SettingsStore store(*settings);
    // A first start, with no database remembered and none given, opens the sample as its user.
    if (databaseFile.isEmpty())
        FirstStartSettings::OfferSample(store, applicationDirPath());
    CQuillmarkDlg window(store, &sourcesafe::CreateEngineSession);
    if (!databaseFile.isEmpty() && !window.StartUpResult())
        window.Selection().OpenGivenDatabase(databaseFile);
    window.exec();
    return 0;
}

} // namespace qm::app
