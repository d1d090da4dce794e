// SPDX-License-Identifier: MIT
#include "app/CQuillmarkApp.h"

#include "app/CQuillmarkDlg.h"
#include "app/FirstStartSettings.h"
#include "common/UserSettings.h"
#include "sourcesafe/EngineSession.h"

namespace qm::app {

CQuillmarkApp::CQuillmarkApp(int& argc, char** argv)
    : QApplication(argc, argv), m_Translations(QLocale::system(), applicationDirPath())
{
    // The settings live under Marrowfen/Quillmark.
    setOrganizationName(QStringLiteral("Marrowfen"));
    setApplicationName(QStringLiteral("Quillmark"));
    setApplicationVersion(QStringLiteral(QM_VERSION));
    // Ties the window to the installed desktop entry and its icon (the Wayland app id).
    setDesktopFileName(QStringLiteral("com.marrowfen.Quillmark"));
}

int CQuillmarkApp::Run(const QString& databaseFile)
{
    UserSettings settings;
    // A first start, with no database remembered and none given, opens the sample as its user.
    if (databaseFile.isEmpty())
        FirstStartSettings::OfferSample(settings.Store(), applicationDirPath());
    CQuillmarkDlg window(settings.Store(), &sourcesafe::CreateEngineSession);
    if (!databaseFile.isEmpty() && !window.StartUpResult())
        window.Selection().OpenGivenDatabase(databaseFile);
    window.exec();
    return 0;
}

} // namespace qm::app
