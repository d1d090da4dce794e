#include "app/AnnotateCommand.h"

#include "app/UserPrompts.h"
#include "common/Text.h"
#include "results/ResultsList.h"
#include "tools/CAnnotateDlg.h"
#include "tools/VersionFetch.h"

#include <exception>

namespace qm::app {

using results::Column;

AnnotateCommand::AnnotateCommand(QWidget& window,
                                 const results::ResultsList& results,
                                 std::shared_ptr<const sourcesafe::SourceSafeSession> session)
    : m_Window(window), m_Results(results), m_Session(std::move(session))
{
}

void AnnotateCommand::Annotate()
{
    const std::vector<results::RowTexts> rows = m_Results.SelectedRowTexts();
    if (rows.size() != 1)
        return;
    const auto text = [&rows](Column column) { return rows.front()[static_cast<std::size_t>(column)]; };
    const int version = tools::VersionNumberOf(text(Column::Version));
    if (version <= 0 || !m_Session)
        return;
    QString path = TrimEnd(text(Column::Path));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += text(Column::Name);
    try {
        std::shared_ptr<const sourcesafe::SourceSafeItem> file = m_Session->GetItem(path, false);
        tools::Annotation annotation = tools::Annotation::Compute(*file, version);
        // A window of its own beside the main window, gone when it is closed.
        auto* view = new tools::CAnnotateDlg(std::move(file), path, std::move(annotation), &m_Window);
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->show();
    } catch (const std::exception& failure) {
        UserPrompts::ShowMessage(&m_Window,
                                 QStringLiteral("Version %1 of %2 cannot be annotated: %3")
                                     .arg(version)
                                     .arg(path, QString::fromStdString(failure.what())),
                                 UserPrompts::ProductName,
                                 QMessageBox::Ok,
                                 QMessageBox::Warning);
    }
}

} // namespace qm::app
