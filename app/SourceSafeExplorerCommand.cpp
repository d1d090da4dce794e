// SPDX-License-Identifier: MIT
#include "app/SourceSafeExplorerCommand.h"

#include "app/ComponentCheck.h"
#include "app/UserPrompts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qm::app {

// Finds the Explorer program and starts it with the login it is given. The search goes from the
// path already known to the component folder and only then to the user, so the questions come up
// only when both fail. The path is a reference to the caller's string, which must outlive the
// command; what is found is written straight into it and serves the next run. An empty result
// means that the user cancelled, and the run then ends without a message.
SourceSafeExplorerCommand::SourceSafeExplorerCommand(QWidget& window, SettingsStore& store, QString& explorerPath)
    : m_Window(window), m_Store(store), m_ExplorerPath(explorerPath)
{
}

QString SourceSafeExplorerCommand::LocateSourceSafeExplorer()
{
    // The file is checked on each call, so a known path whose program was since moved or removed
    // leads to a new search.
    if (!m_ExplorerPath.isEmpty() && QFileInfo::exists(m_ExplorerPath))
        return m_ExplorerPath;
    // Without a known component folder there is nowhere to look: a bare "/ssexp.exe" would name
    // a file at the root of the file system.
    const QString componentFolder = ComponentCheck(m_Store).GetComponentFolder();
    if (!componentFolder.isEmpty()) {
        m_ExplorerPath = componentFolder + QStringLiteral("/ssexp.exe");
        if (QFileInfo::exists(m_ExplorerPath))
            return m_ExplorerPath;
    }
    if (UserPrompts::ShowMessage(&m_Window,
                                 QCoreApplication::translate("SourceSafeExplorerCommand", LocateMessage),
                                 UserPrompts::ProductName,
                                 QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Information) != QMessageBox::Ok)
        return {};
    const QString chosen =
        UserPrompts::GetOpenFileName(&m_Window,
                                     QCoreApplication::translate("SourceSafeExplorerCommand", LocateTitle),
                                     QString(),
                                     QCoreApplication::translate("SourceSafeExplorerCommand", LocateFilter),
                                     QStringLiteral("exe"));
    // Cancelling the file dialog ends the search just as cancelling the message before it does.
    if (chosen.isEmpty())
        return {};
    // Stored absolute, so that it still names the same file if the current folder changes.
    m_ExplorerPath = QFileInfo(chosen).absoluteFilePath();
    return m_ExplorerPath;
}

void SourceSafeExplorerCommand::RunSourceSafeExplorer(const tools::ExplorerLogin& login)
{
    const QString explorer = LocateSourceSafeExplorer();
    if (explorer.isEmpty())
        return;
    const tools::ExplorerLaunch launch;
    const std::optional<tools::ExplorerStart> start = launch.StartFor(explorer, login);
    // Collects the reason from either step, no start possible for this path or a start that
    // failed, so that one message box serves both. It stays empty when the program was started.
    QString problem;
    if (!start)
        problem = launch.WhyNot(explorer);
    else if (!tools::ExplorerLaunch::Launch(*start))
        problem =
            QCoreApplication::translate("SourceSafeExplorerCommand", "'%1' could not be started.").arg(start->Program);
    if (!problem.isEmpty())
        UserPrompts::ShowMessage(
            &m_Window,
            QCoreApplication::translate("SourceSafeExplorerCommand", "SourceSafe Explorer cannot be started: %1")
                .arg(problem),
            UserPrompts::ProductName,
            QMessageBox::Ok,
            QMessageBox::Warning);
}

} // namespace qm::app
