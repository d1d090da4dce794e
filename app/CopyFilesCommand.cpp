/*
 * Runs one copy from start to end in a single call: it takes the texts of the selected rows, asks
 * for the target folder and the folder structure, then makes a temporary folder to fetch into. A
 * VersionFetch on the session and that folder is handed to a FolderCopy, which works through the
 * rows and reports back after its steps. Both questions come before anything is made on disk, so
 * backing out of either leaves nothing behind. The temporary folder is declared before the objects
 * that use it, so it outlives them and is deleted on return.
 */
#include "app/CopyFilesCommand.h"

#include "app/UserPrompts.h"
#include "results/FolderCopy.h"
#include "results/ResultsList.h"
#include "tools/TemporaryRoot.h"
#include "tools/VersionFetch.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTemporaryDir>

#include <optional>

namespace qm::app {

using results::Column;

CopyFilesCommand::CopyFilesCommand(QWidget& window,
                                   const results::ResultsList& results,
                                   std::shared_ptr<const sourcesafe::SourceSafeSession> session)
    : m_Window(window), m_Results(results), m_Session(std::move(session))
{
}

void CopyFilesCommand::CopyFilesToFolder()
{
    // The rows as they are now: whatever the user does while the copy runs (a report, a sort,
    // clearing the list) changes nothing of what is copied.
    std::vector<results::CopyRow> rows;
    for (const results::RowTexts& texts : m_Results.SelectedRowTexts()) {
        rows.push_back({texts[static_cast<std::size_t>(Column::Name)],
                        texts[static_cast<std::size_t>(Column::Path)],
                        texts[static_cast<std::size_t>(Column::Version)]});
    }

    const QString folder = UserPrompts::GetExistingDirectory(&m_Window, FolderTitle);
    if (folder.isEmpty())
        return;
    const QMessageBox::StandardButton retain =
        UserPrompts::ShowMessage(&m_Window,
                                 RetainQuestion,
                                 UserPrompts::ProductName,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::Question);
    // Testing for the two answers that go on makes Cancel, and closing the box, end the command
    // here.
    if (retain != QMessageBox::Yes && retain != QMessageBox::No)
        return;

    // A folder of this copy's own below the private root, so that removing what it fetched never
    // touches a file that Show Differences handed to a tool.
    const QString root = tools::TemporaryRoot::DefaultPath();
    // QTemporaryDir creates its directory in its constructor, so it is held back in an optional
    // until the root has been prepared.
    std::optional<QTemporaryDir> fetchFolder;
    if (tools::TemporaryRoot::Prepare(root))
        fetchFolder.emplace(root + QStringLiteral("/copy-XXXXXX"));
    if (!fetchFolder || !fetchFolder->isValid()) {
        UserPrompts::ShowMessage(&m_Window,
                                 QStringLiteral("No file was copied: the temporary folder '%1' could not be made "
                                                "as a private folder of this user.")
                                     .arg(root),
                                 UserPrompts::ProductName,
                                 QMessageBox::Ok,
                                 QMessageBox::Warning);
        return;
    }
    const tools::VersionFetch fetch(m_Session, fetchFolder->path());
    const results::FolderCopy copy(fetch, folder, retain == QMessageBox::Yes);

    std::optional<QProgressDialog> progress;
    // With FewRows at 3, three rows copy without a dialog, while four get one with the range 0 to
    // 4.
    if (static_cast<int>(rows.size()) > FewRows) {
        progress.emplace(QStringLiteral("Copying the matching files..."),
                         QStringLiteral("Cancel"),
                         0,
                         static_cast<int>(rows.size()),
                         &m_Window);
        progress->setWindowTitle(UserPrompts::ProductName);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        // Otherwise the dialog would reset and hide itself as soon as the value reached the row
        // count.
        progress->setAutoReset(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const results::CopyOutcome outcome = copy.CopyRows(rows, [&progress](int done) {
        if (!progress)
            return true;
        // For a window-modal dialog setValue also processes events, which is how a click on Cancel
        // gets noticed during the copy.
        progress->setValue(done);
        return !progress->wasCanceled();
    });
    QApplication::restoreOverrideCursor();
    // The dialog goes before the closing message, so the two are not on screen together.
    progress.reset();

    const QString message = outcome.Message();
    if (!message.isEmpty())
        UserPrompts::ShowMessage(&m_Window, message, UserPrompts::ProductName, QMessageBox::Ok, QMessageBox::Warning);
}

} // namespace qm::app
