// SPDX-License-Identifier: MIT
#include "app/CQuillmarkDlg.h"

#include "app/AnnotateCommand.h"
#include "app/ComponentCheck.h"
#include "app/CopyFilesCommand.h"
#include "app/CountLine.h"
#include "app/GlobalKeys.h"
#include "app/ShowDifferencesCommand.h"
#include "app/SourceSafeExplorerCommand.h"
#include "app/TextOutput.h"
#include "app/UserPrompts.h"
#include "app/WindowPlacement.h"
#include "app/WindowSettings.h"
#include "common/OleDate.h"
#include "common/SettingsStore.h"
#include "query/ActiveQuery.h"
#include "query/CEditQueryDlg.h"
#include "query/ReportQuery.h"
#include "report/ReportRun.h"
#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuTables.h"
#include "resources/QuillmarkIcon.h"
#include "results/DateColumn.h"
#include "results/Format.h"
#include "results/Rendering.h"
#include "results/ResultsList.h"
#include "sourcesafe/FailureTrace.h"
#include "sourcesafe/ProjectTree.h"
#include "tools/CDiffToolDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QShortcut>
#include <QSizeGrip>
#include <QThread>

#include <algorithm>
#include <exception>
#include <utility>

namespace qm::app {

using namespace qm::resources;

// The version of SourceSafe the window works with, named in its caption.
static constexpr int SourceSafeVersion = 6;

// clang-format off
const CQuillmarkDlg::Route CQuillmarkDlg::Routes[] = {
    {IdDone,                           &CQuillmarkDlg::OnDone},
    {IdCancel,                         &CQuillmarkDlg::OnCancel},
    {IdReport,                         &CQuillmarkDlg::OnReport},
    {IdStop,                           &CQuillmarkDlg::OnStop},
    {IdBrowseDatabase,                 &CQuillmarkDlg::OnBrowseDatabase},
    {IdEditQuery,                      &CQuillmarkDlg::OnEditQuery},
    {IdDiffConfig,                     &CQuillmarkDlg::OnDiffConfig},
    {IdCopyResults,                    &CQuillmarkDlg::OnCopyResults},
    {CommandRunSourceSafe,             &CQuillmarkDlg::OnRunSourceSafe},
    {CommandCloseMenu,                 &CQuillmarkDlg::OnCloseMenu},
    {CommandCopyFilesToFolder,         &CQuillmarkDlg::OnCopyFilesToFolder},
    {CommandCopyTabToClipboard,        &CQuillmarkDlg::OnCopyTabToClipboard},
    {CommandCopyFormattedToClipboard,  &CQuillmarkDlg::OnCopyFormattedToClipboard},
    {CommandCopyXmlToClipboard,        &CQuillmarkDlg::OnCopyXmlToClipboard},
    {CommandCopyTabToFile,             &CQuillmarkDlg::OnCopyTabToFile},
    {CommandCopyFormattedToFile,       &CQuillmarkDlg::OnCopyFormattedToFile},
    {CommandCopyXmlToFile,             &CQuillmarkDlg::OnCopyXmlToFile},
    {CommandCopyHtmlToFile,            &CQuillmarkDlg::OnCopyHtmlToFile},
    {CommandSelectAll,                 &CQuillmarkDlg::OnSelectAll},
    {CommandShowDifferences,           &CQuillmarkDlg::OnShowDifferences},
    {CommandAnnotate,                  &CQuillmarkDlg::OnAnnotate},
};
// clang-format on

CQuillmarkDlg::CQuillmarkDlg(SettingsStore& store, sourcesafe::SessionFactory factory, QWidget* parent)
    : QDialog(parent), m_Store(store), m_Factory(std::move(factory)),
      m_Font(QString::fromUtf8(MainDialogTemplate().FontFamily), MainDialogTemplate().FontPointSize), m_Folders(store),
      m_Layout(*this)
{
    m_Icon = QuillmarkIcon();
    m_UserName = DatabaseSelection::DefaultUserName();
    m_QuerySummary = query::GetActiveQuerySummary(m_Store);
    ComponentCheck::LoadActionWords(m_CreatedAction, m_CheckedInAction, m_LabeledAction);
    InitDialog();
}

CQuillmarkDlg::~CQuillmarkDlg()
{
    qApp->removeEventFilter(this);
    m_Selection.reset();
    m_RowsConnection.reset();
    m_ReportConnection.reset();
}

void CQuillmarkDlg::CreateControls()
{
    // A resizable window of its own on the task bar, with minimise and maximise boxes.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    const DialogBuilder builder(m_Font);
    builder.Build(*this, MainDialogTemplate(), [this](const ControlEntry& entry, QWidget* parent) -> QWidget* {
        if (entry.Id == IdProjectTree)
            return new sourcesafe::ProjectTree(m_Factory, parent);
        if (entry.Id == IdResultsList)
            return new results::ResultsList(parent);
        return nullptr;
    });
    m_Databases = FindControl<QComboBox>(*this, IdDatabases);
    m_ProjectTree = FindControl<sourcesafe::ProjectTree>(*this, IdProjectTree);
    m_ResultsList = FindControl<results::ResultsList>(*this, IdResultsList);
    // The first size notification records the template's client size, so that every later
    // pass moves the controls relative to their template places.
    m_Layout.OnSize(size(), false, false);

    m_Selection =
        std::make_unique<DatabaseSelection>(static_cast<DatabaseSelectionHost&>(*this),
                                            *m_Databases,
                                            *m_ProjectTree,
                                            DatabaseFields{m_DatabasePath, m_UserName, m_Password, m_FoundText},
                                            m_Folders);
}

void CQuillmarkDlg::ConnectControls()
{
    for (const Route& route : Routes) {
        if (auto* button = FindControl<QAbstractButton>(*this, route.CommandId)) {
            const int id = route.CommandId;
            connect(button, &QAbstractButton::clicked, this, [this, id] { RouteCommand(id); });
        }
    }
    // The fields follow the controls the user may change while a report runs, so that the report
    // reads them as they are set.
    const auto pull = [this] {
        if (!m_Pushing)
            PullFields();
    };
    for (int id : {IdUserName, IdPassword})
        connect(FindControl<QLineEdit>(*this, id), &QLineEdit::textChanged, this, pull);
    for (int id : {IdRecursive, IdIgnoreDeleted})
        connect(FindControl<QCheckBox>(*this, id), &QCheckBox::toggled, this, pull);
    connect(m_ProjectTree, &sourcesafe::ProjectTree::SelectedProjectChanged, this, &CQuillmarkDlg::OnProjectChanged);
    connect(m_ResultsList, &results::ResultsList::CommandChosen, this, [this](int id) { RouteCommand(id); });
    connect(m_ResultsList, &results::ResultsList::ItemChanged, this, &CQuillmarkDlg::OnResultsItemChanged);
    auto* filter = FindControl<QLineEdit>(*this, IdResultsFilter);
    filter->setClearButtonEnabled(true);
    connect(filter, &QLineEdit::textChanged, this, &CQuillmarkDlg::OnFilterChanged);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &CQuillmarkDlg::OnFindKey);
    qApp->installEventFilter(this);
    new GlobalKeys(this);
}

void CQuillmarkDlg::InitDialog()
{
    CreateControls();
    ConnectControls();
    PushFields();
    setWindowIcon(m_Icon);

    ComponentCheck check(m_Store);
    std::unique_ptr<sourcesafe::SourceSafeSession> component;
    const int version = ComponentCheck::GetSourceSafeVersion(component, m_Factory);
    m_ReportConnection = std::move(component);
    switch (check.CheckVersion(version, this)) {
    case ComponentCheck::Outcome::Continue:
        break;
    case ComponentCheck::Outcome::EndNow:
        m_StartUpResult = -1;
        return;
    case ComponentCheck::Outcome::EndAfterStartup:
        m_StartUpResult = -1;
        break;
    }

    setWindowTitle(windowTitle() +
                   QCoreApplication::translate("CQuillmarkDlg", " (for VSS %1)").arg(SourceSafeVersion));
    ApplySettings(WindowSettings::Read(m_Store, m_ResultsList->header()->count()));
    // Told once, at the start: the window runs on the defaults of what it could not read.
    if (const QString problem = m_Store.ReadProblem(); !problem.isEmpty())
        UserPrompts::ShowMessage(this, problem, UserPrompts::ProductName, QMessageBox::Ok, QMessageBox::Warning);
    UpdateControls();
    MakeSizeGrip();
}

void CQuillmarkDlg::MakeSizeGrip()
{
    // The scroll bar of the template becomes a size grip, a little further into the corner.
    QWidget* bar = Control(IdSizeGrip);
    if (bar == nullptr)
        return;
    auto* grip = new QSizeGrip(this);
    grip->setGeometry(bar->geometry());
    grip->show();
    delete bar;
    grip->setObjectName(DialogBuilder::ObjectNameOf(IdSizeGrip));
    m_Layout.OffsetControl(IdSizeGrip, 1, 2);
}

int CQuillmarkDlg::exec()
{
    if (m_StartUpResult)
        return *m_StartUpResult;
    return QDialog::exec();
}

QWidget* CQuillmarkDlg::Control(int controlId) const
{
    return FindControl(*this, controlId);
}

bool CQuillmarkDlg::HasRoute(int commandId)
{
    for (const Route& route : Routes) {
        if (route.CommandId == commandId)
            return true;
    }
    return false;
}

bool CQuillmarkDlg::RouteCommand(int commandId)
{
    for (const Route& route : Routes) {
        if (route.CommandId == commandId) {
            (this->*route.Run)();
            return true;
        }
    }
    return false;
}

void CQuillmarkDlg::PullFields()
{
    m_DatabasePath = m_Selection->SelectedDatabase();
    m_Password = FindControl<QLineEdit>(*this, IdPassword)->text();
    m_UserName = FindControl<QLineEdit>(*this, IdUserName)->text();
    m_Recursive = FindControl<QCheckBox>(*this, IdRecursive)->isChecked();
    m_IgnoreDeleted = FindControl<QCheckBox>(*this, IdIgnoreDeleted)->isChecked();
    // The labels and the read-only summary cannot change under the user: their fields stand.
}

void CQuillmarkDlg::PushFields()
{
    m_Pushing = true;
    m_Selection->SelectEntryFor(m_DatabasePath);
    FindControl<QLabel>(*this, IdFoundText)->setText(CountLineText());
    auto* password = FindControl<QLineEdit>(*this, IdPassword);
    if (password->text() != m_Password)
        password->setText(m_Password);
    auto* userName = FindControl<QLineEdit>(*this, IdUserName);
    if (userName->text() != m_UserName)
        userName->setText(m_UserName);
    FindControl<QLabel>(*this, IdStatusText)->setText(m_StatusText);
    auto* summary = FindControl<QPlainTextEdit>(*this, IdQuerySummary);
    if (summary->toPlainText() != m_QuerySummary)
        summary->setPlainText(m_QuerySummary);
    FindControl<QCheckBox>(*this, IdRecursive)->setChecked(m_Recursive);
    FindControl<QCheckBox>(*this, IdIgnoreDeleted)->setChecked(m_IgnoreDeleted);
    m_Pushing = false;
}

void CQuillmarkDlg::UpdateControls()
{
    PullFields();
    const bool idle = !m_Reporting;
    Control(IdReport)->setEnabled(idle && !m_ProjectPath.isEmpty());
    Control(IdStop)->setEnabled(m_Reporting);
    Control(IdCopyResults)->setEnabled(idle && m_ResultsList->SelectedCount() > 0);
    Control(IdPrint)->setEnabled(idle && m_ResultsList->RowCount() > 0);
    Control(IdDone)->setEnabled(idle);
    m_Databases->setEnabled(idle);
}

void CQuillmarkDlg::ClearResults()
{
    results::ResultsStore& rows = m_ResultsList->Store();
    rows.ClearResults();
    // The rows that follow come from the connection open now, for the query the run took. A list
    // emptied for another database (no run going on) has no rows to describe.
    m_RowsConnection = m_ReportConnection;
    m_RowsOfRun = m_Reporting;
    m_RunWalking = m_Reporting;
    m_RowsStopped = false;
    rows.SetDescription(m_Reporting ? m_RunDescription : results::ReportDescription());
    // The emptied list and its count of 0 show together, at the next pump or status change.
    m_SinceCountShown.invalidate();
    m_SinceStatusShown.invalidate();
}

const results::ReportDescription& CQuillmarkDlg::ReportDescriptionOfRows() const
{
    return m_ResultsList->Store().Description();
}

void CQuillmarkDlg::ReportStarted()
{
    m_RunWalking = false;
    UpdateControls();
}

void CQuillmarkDlg::ReportEnded()
{
    m_RunWalking = false;
    UpdateControls();
    UpdateCountLine();
}

void CQuillmarkDlg::StopReporting()
{
    if (m_Reporting && m_RunWalking)
        m_RowsStopped = true;
    m_Reporting = false;
}

void CQuillmarkDlg::UpdateCountLine()
{
    if (m_Reporting || !m_RowsOfRun)
        return;
    const results::ReportDescription& rows = ReportDescriptionOfRows();
    CountLine& line = m_RowsOrigin;
    line.RowCount = m_ResultsList->RowCount();
    line.Stopped = m_RowsStopped;
    line.OtherDatabase = QDir::cleanPath(rows.DatabasePath) != QDir::cleanPath(m_DatabasePath);
    line.DatabaseName = CountLine::DatabaseNameOf(rows.DatabasePath);
    line.OtherQuery =
        query::MakeReportQuery(query::ActiveQuery(m_Store).Definition()) != query::MakeReportQuery(rows.Query);
    m_FoundText = line.Text();
    ShowCountLine();
}

QString CQuillmarkDlg::CountLineText() const
{
    if (!m_ResultsList->Filtered())
        return m_FoundText;
    // During a run, and for a list no run filled, the rows answer what the window shows.
    CountLine line = m_Reporting || !m_RowsOfRun ? CountLine() : m_RowsOrigin;
    line.RowCount = m_ResultsList->RowCount();
    line.ShownCount = m_ResultsList->ShownRowCount();
    return line.Text();
}

void CQuillmarkDlg::ShowCountLine()
{
    auto* count = FindControl<QLabel>(*this, IdFoundText);
    const QString text = CountLineText();
    if (count->text() != text)
        count->setText(text);
}

void CQuillmarkDlg::OnFilterChanged(const QString& text)
{
    m_ResultsList->SetFilterText(text);
    ShowCountLine();
}

void CQuillmarkDlg::OnFindKey()
{
    // Ctrl+F leads to the filter, its text selected so that typing replaces it.
    auto* filter = FindControl<QLineEdit>(*this, IdResultsFilter);
    filter->setFocus(Qt::ShortcutFocusReason);
    filter->selectAll();
}

void CQuillmarkDlg::FocusPassword()
{
    Control(IdPassword)->setFocus();
}

void CQuillmarkDlg::OpenDatabaseChanged(const QString& iniPath)
{
    const QStringList sentences = DatabaseWarnings::InUserWords(m_ProjectTree->Warnings());
    FindControl<QLabel>(*this, IdFoundText)->setToolTip(DatabaseWarnings::ToolTipText(sentences));
    if (sentences.isEmpty() || !m_DatabaseWarnings.FirstShowing(iniPath))
        return;
    m_PendingWarning = DatabaseWarnings::MessageText(iniPath, sentences);
    // The message comes once the tree behind it shows the database.
    QMetaObject::invokeMethod(this, &CQuillmarkDlg::ShowPendingWarning, Qt::QueuedConnection);
}

void CQuillmarkDlg::ShowPendingWarning()
{
    // A database opened at start-up is told about once the window shows.
    if (m_PendingWarning.isEmpty() || !isVisible())
        return;
    const QString text = std::exchange(m_PendingWarning, QString());
    UserPrompts::ShowMessage(this, text, UserPrompts::ProductName, QMessageBox::Ok, QMessageBox::Warning);
}

void CQuillmarkDlg::OnProjectChanged(const QString& path)
{
    m_ProjectPath = path;
    UpdateControls();
}

void CQuillmarkDlg::OnResultsItemChanged()
{
    // While a report runs the button stays as the enabling rules left it.
    if (!m_Reporting)
        Control(IdCopyResults)->setEnabled(m_ResultsList->SelectedCount() > 0);
}

void CQuillmarkDlg::OnDone()
{
    CloseWindow();
}

void CQuillmarkDlg::OnCancel()
{
    StopReporting();
}

void CQuillmarkDlg::OnReport()
{
    // An entry the arrow keys stopped on opens first, so that the report reads the database the
    // tree shows.
    m_Selection->SettlePendingChoice();
    PullFields();
    report::ReportRun(*this).RunReport();
}

void CQuillmarkDlg::OnStop()
{
    StopReporting();
    UpdateControls();
}

void CQuillmarkDlg::OnBrowseDatabase()
{
    m_Selection->BrowseDatabase();
    UpdateCountLine();
}

void CQuillmarkDlg::OnEditQuery()
{
    // Modal, also while a report runs: that report keeps the query it took at its start.
    query::CEditQueryDlg dialog(m_Store, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString failure = dialog.StoreQuery();
    if (!failure.isEmpty())
        UserPrompts::ShowMessage(
            this,
            QCoreApplication::translate(
                "CQuillmarkDlg", "The query could not be saved in \"%1\": %2. It applies until Quillmark is closed.")
                .arg(QDir::toNativeSeparators(m_Store.Settings().fileName()), failure),
            UserPrompts::ProductName,
            QMessageBox::Ok,
            QMessageBox::Warning);
    // Only the summary changes: the other controls keep what the user set in them.
    m_QuerySummary = dialog.Summary();
    auto* summary = FindControl<QPlainTextEdit>(*this, IdQuerySummary);
    if (summary->toPlainText() != m_QuerySummary)
        summary->setPlainText(m_QuerySummary);
    UpdateCountLine();
}

void CQuillmarkDlg::OnCopyResults()
{
    m_ResultsList->ShowCopyMenu(*Control(IdCopyResults));
}

void CQuillmarkDlg::OnSelectAll()
{
    m_ResultsList->SelectAllRows();
}

void CQuillmarkDlg::RenderSelection(QIODevice& output, results::Format format, const std::vector<int>& rows)
{
    BeginWaitCursor();
    // Every form is headed with what the rows were found with, not with the query in the box now.
    results::RenderTo(output, format, ReportDescriptionOfRows(), m_ResultsList->Store(), rows, {.Headed = true});
    EndWaitCursor();
}

void CQuillmarkDlg::CopySelectionToClipboard(results::Format format)
{
    const std::vector<int> rows = m_ResultsList->SelectedRows();
    if (rows.empty())
        return;
    CopyTextToClipboard(results::Rendered([&](QIODevice& text) { RenderSelection(text, format, rows); }));
}

void CQuillmarkDlg::SaveSelectionToFile(results::Format format)
{
    const std::vector<int> rows = m_ResultsList->SelectedRows();
    if (rows.empty())
        return;
    // Written to the file as it is rendered, never whole in memory.
    SaveTextToFile(
        this, [&](QIODevice& file) { RenderSelection(file, format, rows); }, format, m_Folders);
}

void CQuillmarkDlg::OnCopyTabToClipboard()
{
    CopySelectionToClipboard(results::Format::Tab);
}

void CQuillmarkDlg::OnCopyFormattedToClipboard()
{
    CopySelectionToClipboard(results::Format::Formatted);
}

void CQuillmarkDlg::OnCopyXmlToClipboard()
{
    CopySelectionToClipboard(results::Format::Xml);
}

void CQuillmarkDlg::OnCopyTabToFile()
{
    SaveSelectionToFile(results::Format::Tab);
}

void CQuillmarkDlg::OnCopyFormattedToFile()
{
    SaveSelectionToFile(results::Format::Formatted);
}

void CQuillmarkDlg::OnCopyXmlToFile()
{
    SaveSelectionToFile(results::Format::Xml);
}

void CQuillmarkDlg::OnCopyFilesToFolder()
{
    CopyFilesCommand(*this, *m_ResultsList, m_RowsConnection, m_Folders).CopyFilesToFolder();
}

void CQuillmarkDlg::OnCopyHtmlToFile()
{
    SaveSelectionToFile(results::Format::Html);
}

results::ReportDescription CQuillmarkDlg::DescribeReport(const query::ActiveQuery& query) const
{
    results::ReportDescription description;
    description.Summary = query.RenderedSummary();
    description.Query = query.Definition();
    description.DatabasePath = m_DatabasePath;
    description.ProjectPath = m_ProjectPath;
    description.UserName = m_UserName;
    description.Recursive = m_Recursive;
    description.IgnoreDeleted = m_IgnoreDeleted;
    return description;
}

void CQuillmarkDlg::OnDiffConfig()
{
    if (tools::CDiffToolDlg(m_Store, this).exec() == QDialog::Accepted)
        TellUnsavedSettings(m_Store.Sync());
}

void CQuillmarkDlg::TellUnsavedSettings(const QString& failure)
{
    if (failure.isEmpty())
        return;
    UserPrompts::ShowMessage(
        this,
        QCoreApplication::translate("CQuillmarkDlg",
                                    "The settings could not be saved in \"%1\": %2. The file keeps the "
                                    "settings it had before.")
            .arg(QDir::toNativeSeparators(m_Store.Settings().fileName()), failure),
        UserPrompts::ProductName,
        QMessageBox::Ok,
        QMessageBox::Warning);
}

void CQuillmarkDlg::OnShowDifferences()
{
    ShowDifferencesCommand(*this, m_Store, *m_ResultsList, m_RowsConnection).ShowDifferences();
}

void CQuillmarkDlg::OnAnnotate()
{
    AnnotateCommand(*this, *m_ResultsList, m_RowsConnection).Annotate();
}

void CQuillmarkDlg::OnRunSourceSafe()
{
    PullFields();
    const tools::ExplorerLogin login{m_ResultsList->SelectedRowText(static_cast<int>(results::Column::Path), 0),
                                     m_UserName,
                                     m_Password,
                                     m_RowsOfRun ? ReportDescriptionOfRows().DatabasePath : m_DatabasePath};
    SourceSafeExplorerCommand(*this, m_Store, m_SourceSafeExplorerPath).RunSourceSafeExplorer(login);
}

void CQuillmarkDlg::OnCloseMenu() {}

void CQuillmarkDlg::reject()
{
    RouteCommand(IdCancel);
}

void CQuillmarkDlg::accept()
{
    CloseWindow();
}

void CQuillmarkDlg::closeEvent(QCloseEvent* event)
{
    if (m_Ending) {
        event->accept();
        return;
    }
    event->ignore();
    CloseWindow();
}

void CQuillmarkDlg::CloseWindow()
{
    // A close that was queued behind the first one (a second click on the close box while a
    // report kept the window busy) finds the settings written already.
    if (m_Closed)
        return;
    m_Closed = true;
    StopReporting();
    PullFields();
    m_Ending = true;
    QDialog::done(QDialog::Accepted);
    m_Ending = false;
    // The window and its controls still exist, hidden, while the settings are collected.
    CollectSettings().Write(m_Store);
    TellUnsavedSettings(m_Store.Sync());
}

bool CQuillmarkDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* target = static_cast<QWidget*>(watched);
    if (target != this && !isAncestorOf(target))
        return QDialog::eventFilter(watched, event);
    // A report dispatches its events through its own pump, where these rules do not apply.
    if (m_Reporting)
        return QDialog::eventFilter(watched, event);
    return HandleKeyPress(*target, static_cast<const QKeyEvent&>(*event));
}

bool CQuillmarkDlg::HandleKeyPress(QWidget& target, const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // Enter never reaches the controls or the default button "Done"; in the credentials
        // or the databases list it opens the database again.
        for (int id : {IdPassword, IdUserName, IdDatabases}) {
            QWidget* control = Control(id);
            if (control != nullptr && (&target == control || control->isAncestorOf(&target))) {
                m_Selection->ReopenDatabase();
                break;
            }
        }
        return true;
    }
    if (key.key() == Qt::Key_A && key.modifiers() == Qt::ControlModifier &&
        (&target == m_ResultsList || m_ResultsList->isAncestorOf(&target)))
        RouteCommand(CommandSelectAll);
    return false;
}

void CQuillmarkDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_Layout.OnSize(event->size(), isMinimized(), isMaximized());
}

void CQuillmarkDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ApplyMinimumSize();
    if (!m_PendingWarning.isEmpty())
        QMetaObject::invokeMethod(this, &CQuillmarkDlg::ShowPendingWarning, Qt::QueuedConnection);
}

void CQuillmarkDlg::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    ApplyMinimumSize();
}

void CQuillmarkDlg::ApplyMinimumSize()
{
    // Qt limits the client area; the limit is for the whole window, frame included.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize minimum = MinimumTrackingSize - frame;
    if (minimumSize() != minimum)
        setMinimumSize(minimum);
}

bool CQuillmarkDlg::PumpMessages()
{
    // Looking for waiting events costs more than reading a version: during a run they are
    // dispatched at its first pump and then at the first pump after each PumpInterval, soon
    // enough for Stop and the window to answer at once to the eye.
    if (m_Reporting && m_SincePumped.isValid() && m_SincePumped.elapsed() < PumpInterval)
        return m_Reporting;
    m_SincePumped.start();
    PaceLines();
    QCoreApplication::processEvents();
    return m_Reporting;
}

void CQuillmarkDlg::RunAside(const std::function<void()>& work)
{
    // The run has begun: nothing that would begin it again, or change what it reads, is enabled
    // while the window answers.
    UpdateControls();
    std::exception_ptr failure;
    const std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    thread->start();
    while (!thread->wait(QDeadlineTimer(PumpInterval)))
        PumpMessages();
    if (failure)
        std::rethrow_exception(failure);
}

void CQuillmarkDlg::StatusChanged(const QString& text)
{
    // The run is about to walk or search a project, which may take long: its status line is
    // painted now rather than at the next pump, unless it was painted a moment ago (a label
    // search changes it for every file), when a later pump paints the latest text.
    m_StatusText = text;
    if (PaintDue(m_SinceStatusShown))
        Repaint();
}

void CQuillmarkDlg::Repaint()
{
    // What changed is painted now, as the next pump would paint it; the rest of the window, the
    // list with its rows above all, is not painted again.
    PaceLines();
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

bool CQuillmarkDlg::PaintDue(const QElapsedTimer& sinceShown) const
{
    return !m_Reporting || !sinceShown.isValid() || sinceShown.elapsed() >= LinePaintInterval;
}

void CQuillmarkDlg::PaceLines()
{
    // Setting the count line's text for every row, or the status line's for every file a label
    // is looked for in, would cost more than reading it: during a report each line takes its
    // latest text at most once per interval, and at once when the run ends.
    const auto show = [this](int id, const QString& text, QElapsedTimer& sinceShown) {
        if (!PaintDue(sinceShown))
            return;
        auto* line = FindControl<QLabel>(*this, id);
        if (line->text() != text)
            line->setText(text);
        if (m_Reporting)
            sinceShown.start();
        else
            sinceShown.invalidate();
    };
    show(IdFoundText, CountLineText(), m_SinceCountShown);
    show(IdStatusText, m_StatusText, m_SinceStatusShown);
}

QString CQuillmarkDlg::GetSelectedProjectPath() const
{
    return m_ProjectTree->GetSelectedProjectPath();
}

query::ReportQuery CQuillmarkDlg::GetActiveReportQuery()
{
    // The rows this run finds are described by the query its snapshot is taken from, even when the
    // query is edited while the run is under way.
    const query::ActiveQuery active(m_Store);
    m_RunDescription = DescribeReport(active);
    return active.MakeReportQuery();
}

std::unique_ptr<sourcesafe::SourceSafeSession> CQuillmarkDlg::CreateSession()
{
    if (!m_Factory)
        return nullptr;
    try {
        std::unique_ptr<sourcesafe::SourceSafeSession> session = m_Factory();
        if (session)
            session->SetCodePage(m_Selection->CodePageOf(m_DatabasePath));
        return session;
    } catch (const std::exception& failure) {
        sourcesafe::TraceFailure(
            sourcesafe::SourceSafeTrace, QStringLiteral("creating the session for ") + m_DatabasePath, failure);
        return nullptr;
    }
}

void CQuillmarkDlg::SetReportConnection(std::unique_ptr<sourcesafe::SourceSafeSession> session)
{
    m_ReportConnection = std::move(session);
}

int CQuillmarkDlg::AppendRow(const results::VersionRecord& record)
{
    // The list shows new rows itself, at a pace the eye can follow.
    return m_ResultsList->Store().AppendRow(record);
}

void CQuillmarkDlg::SortResults()
{
    // The walk is over and every row found: a stop while they are sorted leaves none out.
    m_RunWalking = false;
    // Sorting a million rows takes longer than the window may go without answering.
    m_ResultsList->Store().SortResults([this] { PumpMessages(); });
}

int CQuillmarkDlg::RowCount() const
{
    return m_ResultsList->RowCount();
}

void CQuillmarkDlg::ShowMessage(const QString& text)
{
    // The report tells only what kept it from running.
    UserPrompts::ShowMessage(this, text, UserPrompts::ProductName, QMessageBox::Ok, QMessageBox::Warning);
}

void CQuillmarkDlg::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CQuillmarkDlg::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void CQuillmarkDlg::PlayEndSound()
{
    QApplication::beep();
}

void CQuillmarkDlg::ApplySettings(const WindowSettings& settings)
{
    if (settings.NormalGeometry) {
        // The window is not shown yet, so it moves without being seen; it opens in its normal
        // state whatever state it was closed in. Like any window, it grows no larger than the
        // screens: a damaged value could ask for one that nothing can draw.
        const QList<QRect> screens = ScreenGeometries();
        const QRect normal = BoundedToScreens(*settings.NormalGeometry, screens);
        if (LiesOnScreen(normal, screens))
            setGeometry(normal);
    }

    m_SourceSafeExplorerPath = settings.SourceSafeExplorerPath;
    m_DatabasePath = settings.DatabasePath;
    m_UserName = settings.UserName.value_or(m_UserName);
    m_Recursive = settings.Recursive;
    m_IgnoreDeleted = settings.IgnoreDeleted;
    PushFields();

    for (const WindowSettings::Database& database : settings.Databases)
        m_Selection->AddDatabase(database.Path, database.CodePage);
    m_Selection->OpenLastDatabase();

    QHeaderView* header = m_ResultsList->header();
    for (int column = static_cast<int>(settings.ColumnWidths.size()) - 1; column >= 0; --column)
        header->resizeSection(
            column, settings.ColumnWidths[static_cast<std::size_t>(column)].value_or(header->sectionSize(column)));
    // Widths the user never set fill the list, and follow the window until a column is dragged.
    m_ResultsList->SetTypicalDateText(
        results::DateColumn(QLocale::system()).Text(OleDate::FromDateAndTime(QDate(2000, 12, 28), QTime(22, 58, 58))));
    if (std::none_of(settings.ColumnWidths.begin(), settings.ColumnWidths.end(), [](const std::optional<int>& width) {
            return width.has_value();
        }))
        m_ResultsList->FitColumnsToWidth();

    m_ResultsList->Store().SetSortColumn(settings.SortColumn,
                                         settings.SortAscending ? results::SortDirection::Ascending
                                                                : results::SortDirection::Descending);
}

WindowSettings CQuillmarkDlg::CollectSettings() const
{
    WindowSettings settings;
    settings.NormalGeometry = normalGeometry();
    settings.SourceSafeExplorerPath = m_SourceSafeExplorerPath;
    settings.DatabasePath = m_DatabasePath;
    settings.UserName = m_UserName;
    settings.Recursive = m_Recursive;
    settings.IgnoreDeleted = m_IgnoreDeleted;
    for (int index = 0; index < m_Databases->count(); ++index) {
        const QString path = m_Databases->itemText(index);
        settings.Databases.push_back({path, m_Selection->CodePageOf(path)});
    }
    // Widths fitted to the list are not the user's: the next start fits them again.
    const QHeaderView* header = m_ResultsList->header();
    for (int column = 0; column < header->count() && !m_ResultsList->FitsColumnsToWidth(); ++column)
        settings.ColumnWidths.push_back(header->sectionSize(column));
    const results::ResultsStore& results = m_ResultsList->Store();
    settings.SortColumn = results.SortColumn();
    settings.SortAscending = results.SortAscending();
    return settings;
}

} // namespace qm::app
