// SPDX-License-Identifier: MIT
// CQuillmarkApp: the application object: it names the settings store and runs the main window
// modally; when the window closes, the program ends.
#pragma once

#include "app/WindowTranslations.h"

#include <QApplication>

namespace qm::app {

class CQuillmarkApp : public QApplication
{
    Q_OBJECT

public:
    CQuillmarkApp(int& argc, char** argv);

    // Runs the main window over the user's own settings and the built-in engine; the result of
    // its modal loop is not used. A srcsafe.ini given opens once the window has started.
    int Run(const QString& databaseFile = QString());

private:
    // The window's texts in the language of the system locale, for as long as the program runs.
    WindowTranslations m_Translations;
};

} // namespace qm::app
