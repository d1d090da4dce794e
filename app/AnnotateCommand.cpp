// SPDX-License-Identifier: MIT
#include "app/AnnotateCommand.h"

#include "app/UserPrompts.h"
#include "results/ResultsList.h"
#include "tools/CAnnotateDlg.h"
#include "tools/VersionFetch.h"

#include <QCoreApplication>

#include <exception>
#include <optional>

namespace qm::app {

// Turns the one selected results row into an annotate view: the row gives path and version, the
// session gives the file's item, and the annotation computed from them moves into the view. The
// window and the results list are held by reference and must outlive the command.
AnnotateCommand::AnnotateCommand(QWidget& window,
                                 const results::ResultsList& results,
                                 std::shared_ptr<const sourcesafe::SourceSafeSession> session)
    : m_Window(window), m_Results(results), m_Session(std::move(session))
{
}

void AnnotateCommand::Annotate()
{
    const std::vector<int> rows = m_Results.SelectedRows();
    if (rows.size() != 1)
        return;
    const results::VersionRecord& row = m_Results.Store().Record(rows.front());
    const std::optional<int> version = results::VersionOf(row);
    if (!version || !m_Session)
        return;
    const QString path = row.Path + QLatin1Char('/') + row.Name;
    try {
        std::shared_ptr<const sourcesafe::SourceSafeItem> file = m_Session->GetItem(path, false);
        // Computed before the view exists, because the item is moved into the view next; a throw
        // here leaves no window behind.
        tools::Annotation annotation = tools::Annotation::Compute(*file, *version);
        // A window of its own beside the main window, gone when it is closed.
        auto* view = new tools::CAnnotateDlg(std::move(file), path, std::move(annotation), &m_Window);
        view->setAttribute(Qt::WA_DeleteOnClose);
        // Does not wait for the view to close, so the command may be gone while it is open.
        view->show();
    } catch (const std::exception& failure) {
        // One arg call fills %2 and %3 together, so a "%3" inside the path stays as text.
        UserPrompts::ShowMessage(
            &m_Window,
            QCoreApplication::translate("AnnotateCommand", "Version %1 of %2 cannot be annotated: %3")
                .arg(*version)
                .arg(path, QString::fromStdString(failure.what())),
            UserPrompts::ProductName,
            QMessageBox::Ok,
            QMessageBox::Warning);
    }
}

} // namespace qm::app
