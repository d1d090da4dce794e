// CQuillmarkApp: the application object: it names the settings store and runs the main window
// modally; when the window closes, the program ends.
#pragma once

#include <QApplication>

namespace qm::app {

class CQuillmarkApp : public QApplication
{
    Q_OBJECT

public:
    CQuillmarkApp(int& argc, char** argv);

    // Runs the main window over the user's own settings and the built-in engine; the result of
    // its modal loop is not used.
    int Run();
};

} // namespace qm::app
