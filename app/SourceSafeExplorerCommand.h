// SPDX-License-Identifier: MIT
// SourceSafeExplorerCommand: "Run Visual SourceSafe": finds SourceSafe Explorer, asking the user
// where it is when it must, and starts it on the first selected row's project of the database the
// rows came from, logged in as the window's user.
#pragma once

#include "tools/ExplorerLaunch.h"

#include <QString>

class QWidget;

namespace qm {
class SettingsStore;
}

namespace qm::app {

class SourceSafeExplorerCommand
{
public:
    // explorerPath is the window's SourceSafeExplorerPath, which the command may change.
    SourceSafeExplorerCommand(QWidget& window, SettingsStore& store, QString& explorerPath);

    // The path of SourceSafe Explorer, or "" when the user gives up.
    QString LocateSourceSafeExplorer();
    // Starts it with the login's project (none: no arguments); says why when it cannot start.
    void RunSourceSafeExplorer(const tools::ExplorerLogin& login);

    static constexpr const char* LocateMessage =
        QT_TRANSLATE_NOOP("SourceSafeExplorerCommand",
                          "Before you can use this feature for the first time, \n"
                          "you must specify the location of the VSS executable.");
    static constexpr const char* LocateTitle = QT_TRANSLATE_NOOP("SourceSafeExplorerCommand", "Locate VSS Executable");
    // Besides ssexp.exe itself, any file: here it may be a launcher of the user's own.
    static constexpr const char* LocateFilter =
        QT_TRANSLATE_NOOP("SourceSafeExplorerCommand", "Visual SourceSafe (ssexp.exe);;All files (*)");

private:
    QWidget& m_Window;
    SettingsStore& m_Store;
    QString& m_ExplorerPath;
};

} // namespace qm::app
