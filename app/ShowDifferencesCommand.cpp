// SPDX-License-Identifier: MIT
#include "app/ShowDifferencesCommand.h"

#include "app/UserPrompts.h"
#include "results/ResultsList.h"
#include "tools/CDiffToolDlg.h"
#include "tools/CDiffViewerDlg.h"
#include "tools/DiffTool.h"
#include "tools/TemporaryRoot.h"
#include "tools/VersionFetch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace qm::app {

// Turns the selected rows into two local files and hands them to the built-in viewer or to an
// external tool. ShowDifferences drives it: FetchRow supplies the first file, FetchRow or
// WorkingCopy the second, and the stored tool settings then decide who shows them. The helpers
// tell their own failures and return an empty string, so the caller just stops on one and nothing
// is told twice. The window, store and results list are held by reference and must outlive the
// command, while the session is shared.
ShowDifferencesCommand::ShowDifferencesCommand(QWidget& window,
                                               SettingsStore& store,
                                               const results::ResultsList& results,
                                               std::shared_ptr<const sourcesafe::SourceSafeSession> session)
    : m_Window(window), m_Store(store), m_Results(results), m_Session(std::move(session))
{
}

void ShowDifferencesCommand::Tell(const QString& text) const
{
    UserPrompts::ShowMessage(&m_Window, text, UserPrompts::ProductName, QMessageBox::Ok, QMessageBox::Warning);
}

// Takes the name before the path, the reverse of the order they are joined in: "main.cpp" and
// "$/app" give "$/app/main.cpp". Both are plain strings, so swapped arguments would still compile.
static QString ItemPath(const QString& name, const QString& path)
{
    return path + QLatin1Char('/') + name;
}

QString ShowDifferencesCommand::FetchRow(const results::VersionRecord& row) const
{
    // A row without a version ends here, before anything is asked of the session.
    const std::optional<int> version = results::VersionOf(row);
    if (!version) {
        Tell(QCoreApplication::translate("ShowDifferencesCommand", "%1 is deleted: it has no version to compare.")
                 .arg(ItemPath(row.Name, row.Path)));
        return {};
    }
    const tools::VersionFetch fetch(m_Session, tools::TemporaryRoot::DefaultPath());
    const tools::FetchedVersion fetched = fetch.FetchVersionToTemp(row.Name, row.Path, *version);
    const QString versionText = QString::number(*version);
    // Tested before the empty path, so that a failed write is told with its file and reason and
    // not as a failed fetch from SourceSafe.
    if (fetched.LocalFailure)
        Tell(QCoreApplication::translate("ShowDifferencesCommand", "Version %1 of %2 could not be written to %3: %4.")
                 .arg(versionText,
                      ItemPath(row.Name, row.Path),
                      fetched.LocalFailure->Path,
                      fetched.LocalFailure->Reason()));
    else if (fetched.Path.isEmpty())
        Tell(QCoreApplication::translate("ShowDifferencesCommand",
                                         "Version %1 of %2 could not be fetched from SourceSafe.")
                 .arg(versionText, ItemPath(row.Name, row.Path)));
    return fetched.Path;
}

QString ShowDifferencesCommand::WorkingCopy(const QString& name, const QString& path) const
{
    // Only the path lookup is wanted and nothing is fetched, so no temporary folder is given.
    const QString local = tools::VersionFetch(m_Session, QString()).LocalCopyPath(name, path);
    if (local.isEmpty()) {
        Tell(QCoreApplication::translate(
                 "ShowDifferencesCommand",
                 "%1 has no working copy on this computer: no working folder on this computer is set "
                 "for its project.")
                 .arg(ItemPath(name, path)));
        return {};
    }
    // A path from the working folder setting does not prove that the file was ever put there, so
    // the disk is asked too.
    if (!QFileInfo(local).isFile()) {
        Tell(QCoreApplication::translate("ShowDifferencesCommand",
                                         "The working copy of %1 is not there: %2 does not exist.")
                 .arg(ItemPath(name, path), local));
        return {};
    }
    return local;
}

QString ShowDifferencesCommand::VersionCaption(const results::VersionRecord& row)
{
    return QCoreApplication::translate("ShowDifferencesCommand", "%1 (version %2)")
        .arg(ItemPath(row.Name, row.Path), QString::number(row.VersionNumber));
}

void ShowDifferencesCommand::ShowInViewer(const ComparedFile& left, const ComparedFile& right) const
{
    QByteArray contents[2];
    const ComparedFile* files[2] = {&left, &right};
    // Index 0 is the left file and 1 the right. Both are read whole before the viewer is made, so
    // an unreadable file ends in a message and no window.
    for (int side = 0; side < 2; ++side) {
        QFile file(files[side]->Path);
        if (!file.open(QIODevice::ReadOnly)) {
            Tell(QCoreApplication::translate("ShowDifferencesCommand", "%1 could not be read: %2.")
                     .arg(files[side]->Path, file.errorString()));
            return;
        }
        contents[side] = file.readAll();
    }
    // A window of its own beside the main window, gone when it is closed.
    auto* viewer = new tools::CDiffViewerDlg(contents[0], contents[1], left.Caption, right.Caption, &m_Window);
    // show returns at once and the viewer lives on after this call. Without the attribute a closed
    // viewer would stay in memory as a hidden child until the main window is destroyed.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
}

void ShowDifferencesCommand::ShowDifferences()
{
    // Copies: the list may change under the dialogs and the tool that follow.
    std::vector<results::VersionRecord> rows;
    for (const int row : m_Results.SelectedRows())
        rows.push_back(m_Results.Store().Record(row));
    // The count decides the comparison below: one row is set against its working copy, two rows
    // against each other.
    if (rows.size() != 1 && rows.size() != 2)
        return;

    // The first selected row is always the left side. Stopping here on failure also spares the
    // second fetch and a second message.
    const QString first = FetchRow(rows[0]);
    if (first.isEmpty())
        return;
    // With only version 3 of $/app/main.cpp selected, version 3 is on the left and the file in the
    // working folder on the right.
    const QString second = rows.size() == 1 ? WorkingCopy(rows[0].Name, rows[0].Path) : FetchRow(rows[1]);
    if (second.isEmpty())
        return;

    const QString firstCaption = VersionCaption(rows[0]);
    // A working copy has no version number to show, so its local path is its caption.
    const QString secondCaption = rows.size() == 1 ? second : VersionCaption(rows[1]);

    // With no tool stored and none of the known ones installed, the built-in viewer shows them.
    tools::CDiffToolDlg dialog(m_Store, &m_Window);
    // The dialog has not been shown yet: it is asked here for the choice it holds from the store,
    // and a usable choice never brings it up.
    if (dialog.UsesBuiltInViewer() || dialog.ToolPath().isEmpty()) {
        ShowInViewer({first, firstCaption}, {second, secondCaption});
        return;
    }
    // The dialog comes up until its path names a program that can start, or the user cancels.
    QString program = tools::FindExecutable(dialog.ToolPath());
    // Skipped when the tool is found at once. Accepting a path that FindExecutable cannot resolve
    // brings the same dialog up again, and only cancelling, the built-in viewer or a program that
    // is found ends the loop.
    while (program.isEmpty()) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The user may have switched to the built-in viewer in the dialog, and then no program is
        // needed.
        if (dialog.UsesBuiltInViewer()) {
            ShowInViewer({first, firstCaption}, {second, secondCaption});
            return;
        }
        program = tools::FindExecutable(dialog.ToolPath());
    }
    // No shell: each path is one argument, whatever it holds.
    if (!QProcess::startDetached(program, tools::DiffArguments(dialog.ToolCommandLine(), first, second)))
        Tell(QCoreApplication::translate("ShowDifferencesCommand", "The difference tool %1 could not be started.")
                 .arg(program));
}

} // namespace qm::app
