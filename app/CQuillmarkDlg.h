// SPDX-License-Identifier: MIT
// CQuillmarkDlg: the main report window: its fields and their controls, the routing of its
// commands, the enabling rules, the keyboard and closing rules, its settings and its layout.
#pragma once

#include "app/CountLine.h"
#include "app/DatabaseSelection.h"
#include "app/DatabaseWarnings.h"
#include "app/DialogFolders.h"
#include "app/WindowLayout.h"
#include "report/ReportHost.h"
#include "resources/DialogFont.h"
#include "results/Format.h"
#include "results/ReportDescription.h"
#include "sourcesafe/SourceSafeSession.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QComboBox;

namespace qm {
class SettingsStore;
}

namespace qm::query {
class ActiveQuery;
}

namespace qm::results {
class ResultsList;
}

namespace qm::sourcesafe {
class ProjectTree;
}

namespace qm::app {

struct WindowSettings;

class CQuillmarkDlg : public QDialog, public report::ReportHost, private DatabaseSelectionHost
{
    Q_OBJECT

public:
    // The store holds every lasting value; the factory creates the component's database
    // objects for the tree, the report and the component check.
    CQuillmarkDlg(SettingsStore& store, sourcesafe::SessionFactory factory, QWidget* parent = nullptr);
    ~CQuillmarkDlg() override;

    // Runs the window modally; when its start-up already ended it, returns that result at once.
    int exec() override;
    // The result the start-up ended the window with, if it did.
    std::optional<int> StartUpResult() const { return m_StartUpResult; }

    // Runs the handler of a command by its id; false when the window has no route for it.
    bool RouteCommand(int commandId);
    static bool HasRoute(int commandId);

    // What a report and the database selection see of the window.
    void PullFields() override;
    void PushFields() override;
    void UpdateControls() override;
    void ClearResults() override;
    void FocusPassword() override;
    // Tells what the open found missing or damaged: once in a message box, and in the count line's
    // tooltip while the database stays open.
    void OpenDatabaseChanged(const QString& iniPath) override;

    bool PumpMessages() override;
    bool Reporting() const { return m_Reporting; }
    void SetReporting(bool reporting) override
    {
        m_Reporting = reporting;
        m_SincePumped.invalidate();
    }
    void RunAside(const std::function<void()>& work) override;
    void ReportStarted() override;
    void StatusChanged(const QString& text) override;
    void CountChanged(const QString& text) override { m_FoundText = text; }
    void ReportEnded() override;
    bool Recursive() const override { return m_Recursive; }
    bool IgnoreDeleted() const override { return m_IgnoreDeleted; }
    QString UserName() const override { return m_UserName; }
    QString Password() const override { return m_Password; }
    QString DatabasePath() const override { return m_DatabasePath; }
    QString ProjectPath() const override { return m_ProjectPath; }
    QString CreatedAction() const override { return m_CreatedAction; }
    QString CheckedInAction() const override { return m_CheckedInAction; }
    QString LabeledAction() const override { return m_LabeledAction; }
    QString GetSelectedProjectPath() const override;
    query::ReportQuery GetActiveReportQuery() override;
    std::unique_ptr<sourcesafe::SourceSafeSession> CreateSession() override;
    void SetReportConnection(std::unique_ptr<sourcesafe::SourceSafeSession> session) override;
    int AppendRow(const results::VersionRecord& record) override;
    void SortResults() override;
    int RowCount() const override;
    void ShowMessage(const QString& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void PlayEndSound() override;

    QString StatusText() const { return m_StatusText; }
    QString FoundText() const { return m_FoundText; }
    QString QuerySummary() const { return m_QuerySummary; }
    // What every rendering of the rows is headed with: the query, database, project and options of
    // the report that found them, even when the stored query or the tree's selection has changed
    // since.
    const results::ReportDescription& ReportDescriptionOfRows() const;
    QString SourceSafeExplorerPath() const { return m_SourceSafeExplorerPath; }
    void SetSourceSafeExplorerPath(const QString& path) { m_SourceSafeExplorerPath = path; }
    const sourcesafe::SourceSafeSession* ReportConnection() const { return m_ReportConnection.get(); }
    results::ResultsList& Results() const { return *m_ResultsList; }
    sourcesafe::ProjectTree& Tree() const { return *m_ProjectTree; }
    QComboBox& Databases() const { return *m_Databases; }
    DatabaseSelection& Selection() const { return *m_Selection; }

    // The smallest size of the whole window, frame included.
    static constexpr QSize MinimumTrackingSize{640, 480};

protected:
    // Paints what changed at once, the status line above all, so that it shows during a long run;
    // a subclass may watch or time each repaint.
    virtual void Repaint();
    // Esc: the cancel command, which never closes the window.
    void reject() override;
    // Every way of closing (Done, the close box, Alt+F4) takes the one path of CloseWindow.
    void accept() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The frame is known only once the window is placed; the minimum follows it.
    void moveEvent(QMoveEvent* event) override;
    // The keyboard rules, applied before a key reaches its control.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Handler = void (CQuillmarkDlg::*)();
    struct Route
    {
        int CommandId;
        Handler Run;
    };
    static const Route Routes[];

    void InitDialog();
    void CreateControls();
    void ConnectControls();
    void MakeSizeGrip();
    // The lasting values: given to the controls at start-up, taken from them at the close.
    void ApplySettings(const WindowSettings& settings);
    // A message box with why the settings file could not be written; none when failure is empty.
    void TellUnsavedSettings(const QString& failure);
    WindowSettings CollectSettings() const;
    void ApplyMinimumSize();
    bool HandleKeyPress(QWidget& target, const QKeyEvent& key);

    void CloseWindow();
    void OnDone();
    void OnCancel();
    void OnReport();
    void OnStop();
    void OnBrowseDatabase();
    void OnEditQuery();
    void OnCopyResults();
    void OnCopyTabToClipboard();
    void OnCopyFormattedToClipboard();
    void OnCopyXmlToClipboard();
    void OnCopyTabToFile();
    void OnCopyFormattedToFile();
    void OnCopyXmlToFile();
    void OnCopyHtmlToFile();
    void OnSelectAll();
    void OnCopyFilesToFolder();
    void OnDiffConfig();
    void OnShowDifferences();
    void OnAnnotate();
    void OnRunSourceSafe();
    void OnResultsItemChanged();
    void OnProjectChanged(const QString& path);
    // The warning of a database that opened, once the window is on the screen.
    void ShowPendingWarning();
    // "Cancel" of the results menu: choosing it only closes the menu.
    void OnCloseMenu();

    // The selected rows in the format, empty when none is selected.
    // The selected rows in the format, written to the device.
    void RenderSelection(QIODevice& output, results::Format format, const std::vector<int>& rows);
    void CopySelectionToClipboard(results::Format format);
    void SaveSelectionToFile(results::Format format);
    // The report as it stands now: the query given, the database, the project and the options.
    results::ReportDescription DescribeReport(const query::ActiveQuery& query) const;
    // Once a run is over, the count line says where the listed rows came from when the database
    // selected or the stored query has changed since, and that their run was stopped.
    void UpdateCountLine();
    // The count line's text: what the run or UpdateCountLine said, or, while the filter hides
    // rows, how many of them are shown.
    QString CountLineText() const;
    void ShowCountLine();
    void OnFilterChanged(const QString& text);
    void OnFindKey();
    // Esc, Stop and closing end a run early; its rows are then marked stopped.
    void StopReporting();

    QWidget* Control(int controlId) const;
    // The count text changes with every row found and the status text with every file a label is
    // looked for in; while a report runs their lines show them at the pace of the display, and at
    // once when the run ends.
    void PaceLines();
    // A line is painted at once outside a report, and during one once LinePaintInterval has
    // passed since it was last painted.
    bool PaintDue(const QElapsedTimer& sinceShown) const;

    SettingsStore& m_Store;
    sourcesafe::SessionFactory m_Factory;
    resources::DialogFont m_Font;

    QComboBox* m_Databases = nullptr;
    results::ResultsList* m_ResultsList = nullptr;
    sourcesafe::ProjectTree* m_ProjectTree = nullptr;
    QString m_DatabasePath;
    QString m_FoundText;
    // Where the rows of the last run came from, as UpdateCountLine last found it.
    CountLine m_RowsOrigin;
    // Held in memory only, never stored.
    QString m_Password;
    QString m_UserName;
    QString m_StatusText;
    QString m_QuerySummary;
    bool m_Recursive = true;
    bool m_IgnoreDeleted = true;
    QIcon m_Icon;
    std::shared_ptr<sourcesafe::SourceSafeSession> m_ReportConnection;
    // The connection the listed rows came from: the commands that fetch their files use it, so
    // that a later Report, which opens a new connection before it may refuse its query, never
    // makes them fetch same-named files from another database.
    std::shared_ptr<const sourcesafe::SourceSafeSession> m_RowsConnection;
    // What the run going on will describe its rows with, taken with its query's snapshot.
    results::ReportDescription m_RunDescription;
    // The list holds the rows of a run (not a list emptied by another database's choice).
    bool m_RowsOfRun = false;
    // The run going on has emptied the list and walks: a stop now leaves partial rows.
    bool m_RunWalking = false;
    bool m_RowsStopped = false;
    DialogFolders m_Folders;
    bool m_Reporting = false;
    QString m_ProjectPath;
    // Holds PreviousClientSize.
    WindowLayout m_Layout;
    QString m_SourceSafeExplorerPath;
    QString m_CreatedAction = report::EngineActionWords.CreatedAction;
    QString m_CheckedInAction = report::EngineActionWords.CheckedInAction;
    QString m_LabeledAction = report::EngineActionWords.LabeledAction;

    std::unique_ptr<DatabaseSelection> m_Selection;
    DatabaseWarnings m_DatabaseWarnings;
    QString m_PendingWarning;
    std::optional<int> m_StartUpResult;
    // Since the count and status lines last took their texts during a report.
    static constexpr qint64 LinePaintInterval = 25; // ms
    QElapsedTimer m_SinceCountShown;
    QElapsedTimer m_SinceStatusShown;
    // Since a pump of the running report last dispatched the waiting events.
    static constexpr qint64 PumpInterval = 5; // ms
    QElapsedTimer m_SincePumped;
    // Set while pushing, so that a control changed by a push does not pull.
    bool m_Pushing = false;
    // Set while the window itself ends its modal loop, so that its own close goes through.
    bool m_Ending = false;
    // Set once the window has been closed and its settings written.
    bool m_Closed = false;
};

} // namespace qm::app
