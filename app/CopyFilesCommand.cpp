// SPDX-License-Identifier: MIT
#include "app/CopyFilesCommand.h"

#include "app/UserPrompts.h"
#include "results/FolderCopy.h"
#include "results/ResultsList.h"
#include "tools/VersionFetch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressDialog>

#include <optional>

namespace qm::app {

// Carries out one copy from the choice of rows to the closing message: the row data is taken
// first, the user is asked for a folder and a structure, and FolderCopy then works through the
// rows with a VersionFetch on the session. The window, the list and the folders are held by
// reference, so they must outlive the command.
CopyFilesCommand::CopyFilesCommand(QWidget& window,
                                   const results::ResultsList& results,
                                   std::shared_ptr<const sourcesafe::SourceSafeSession> session,
                                   DialogFolders& folders)
    : m_Window(window), m_Results(results), m_Session(std::move(session)), m_Folders(folders)
{
}

void CopyFilesCommand::CopyFilesToFolder()
{
    // The rows as they are now: whatever the user does while the copy runs (a report, a sort,
    // clearing the list) changes nothing of what is copied.
    std::vector<results::CopyRow> rows;
    for (const int row : m_Results.SelectedRows()) {
        const results::VersionRecord& record = m_Results.Store().Record(row);
        rows.push_back({record.Name, record.Path, results::VersionOf(record)});
    }

    const QString folder =
        UserPrompts::GetExistingDirectory(&m_Window,
                                          QCoreApplication::translate("CopyFilesCommand", FolderTitle),
                                          m_Folders.StartFolder(DialogFolders::Kind::CopiedFiles));
    if (folder.isEmpty())
        return;
    // Remembered before the question below, so the next folder dialog starts here even if that
    // question is cancelled.
    m_Folders.RememberFolder(DialogFolders::Kind::CopiedFiles, folder);
    const QMessageBox::StandardButton retain =
        UserPrompts::ShowMessage(&m_Window,
                                 QCoreApplication::translate("CopyFilesCommand", RetainQuestion),
                                 UserPrompts::ProductName,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::Question);
    // Cancel ends the command before any file is fetched.
    if (retain != QMessageBox::Yes && retain != QMessageBox::No)
        return;

    // The versions go straight into the chosen folder: no temporary copy is made of them.
    const tools::VersionFetch fetch(m_Session, QString());
    const results::FolderCopy copy(fetch, folder, retain == QMessageBox::Yes);

    std::optional<QProgressDialog> progress;
    // With 3 rows progress stays empty and the callback below returns true each time; a 4th row
    // brings up the dialog.
    if (static_cast<int>(rows.size()) > FewRows) {
        progress.emplace(QCoreApplication::translate("CopyFilesCommand", "Copying the matching files..."),
                         QCoreApplication::translate("CopyFilesCommand", "Cancel"),
                         0,
                         static_cast<int>(rows.size()),
                         &m_Window);
        progress->setWindowTitle(UserPrompts::ProductName);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        // An automatic reset at the last row would also clear the cancelled state that the
        // callback reads.
        progress->setAutoReset(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // For a modal dialog setValue also handles waiting events, so a click on Cancel is seen by the
    // wasCanceled call after it.
    const results::CopyOutcome outcome = copy.CopyRows(rows, [&progress](int done) {
        if (!progress)
            return true;
        progress->setValue(done);
        return !progress->wasCanceled();
    });
    QApplication::restoreOverrideCursor();
    // Destroys the dialog before a message box can open over the same window.
    progress.reset();

    const QString message = outcome.Message();
    if (!message.isEmpty())
        UserPrompts::ShowMessage(&m_Window, message, UserPrompts::ProductName, QMessageBox::Ok, QMessageBox::Warning);
}

} // namespace qm::app
