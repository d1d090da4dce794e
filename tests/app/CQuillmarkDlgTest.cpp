// SPDX-License-Identifier: MIT
// The main window: its start-up, the enabling rules, the routing of commands, the keyboard
// rules and the one way of closing.
#include "query/ActiveQuery.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuTables.h"
#include "results/ResultsList.h"
#include "sourcesafe/ProjectTree.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/support/ProfileValues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace qm::resources;
using app::CQuillmarkDlg;

// Drives a real CQuillmarkDlg with clicks, keys and direct calls, then reads the result from its
// controls, its getters and the settings store. The start-up runs inside the constructor, so
// whatever it depends on, such as a remembered database or a scripted answer, must be in place
// before the window is made. Tests put the window into a report with SetReporting instead of
// running one, and call UpdateControls where they need the enabling rules applied. Prompts both
// answers the message boxes and file dialogs and records them for the checks.
class CQuillmarkDlgTest : public AppWindowFixture
{
protected:
    // A row of the results list, as a report would append it.
    static void AppendRow(CQuillmarkDlg& window, const QString& name)
    {
        results::VersionRecord record;
        record.Name = name;
        record.Path = QStringLiteral("$/Web");
        record.VersionNumber = 1;
        window.AppendRow(record);
    }
};

TEST_F(CQuillmarkDlgTest, StartsWithCaptionSummaryAndEmptyCountLine)
{
    const auto window = OpenWindow();
    // An empty result means that the start-up let the window live; a start-up that ended it leaves
    // -1 here.
    EXPECT_FALSE(window->StartUpResult().has_value());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillmark 2.1 (for VSS 6)"));
    EXPECT_FALSE(window->windowIcon().isNull());
    const QString summary = query::GetActiveQuerySummary(Settings.Store());
    EXPECT_FALSE(summary.isEmpty());
    EXPECT_EQ(Control<QPlainTextEdit>(*window, IdQuerySummary)->toPlainText(), summary);
    EXPECT_EQ(Control<QLabel>(*window, IdFoundText)->text(), QString());
    EXPECT_EQ(Control<QLabel>(*window, IdStatusText)->text(), QString());
    // isVisibleTo tells whether the control would appear once its window is shown, so the check
    // works although this test never shows the window.
    EXPECT_FALSE(Control(*window, IdPrint)->isVisibleTo(window.get()));
    // The template's scroll bar became the size grip.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("1069"))->metaObject()->className(), QByteArray("QSizeGrip"));
}

TEST_F(CQuillmarkDlgTest, StartUpWithRememberedDatabaseSelectsRootAndEnablesReport)
{
    RememberDatabase();
    const auto window = OpenWindow();
    EXPECT_EQ(window->ProjectPath(), QStringLiteral("$/"));
    EXPECT_EQ(window->DatabasePath(), IniPath);
    EXPECT_TRUE(Control(*window, IdReport)->isEnabled());
}

TEST_F(CQuillmarkDlgTest, TreeSelectionSetsTheProjectAndTheRules)
{
    RememberDatabase();
    const auto window = OpenWindow();
    QTreeWidgetItem* root = window->Tree().topLevelItem(0);
    // These two checks are ASSERTs because the lines below use the root and its first child; going
    // on without them would crash the whole test program instead of failing one test.
    ASSERT_NE(root, nullptr);
    ASSERT_GT(root->childCount(), 0);
    window->Tree().setCurrentItem(root->child(0));
    EXPECT_EQ(window->ProjectPath(), QStringLiteral("$/Web"));
    EXPECT_TRUE(Control(*window, IdReport)->isEnabled());
    // Qt keeps the selection and the current item apart: clearing the selection leaves the current
    // item in place. Both are dropped so that the tree names no project in either sense.
    window->Tree().clearSelection();
    window->Tree().setCurrentItem(nullptr);
    EXPECT_EQ(window->ProjectPath(), QString());
    EXPECT_FALSE(Control(*window, IdReport)->isEnabled());
}

TEST_F(CQuillmarkDlgTest, ChoosingAndBrowsingDatabasesReachTheSelection)
{
    const QString missing = QStringLiteral("/databases/gone/srcsafe.ini");
    const auto window = OpenWindow();
    ShowWindow(*window);

    // "..." asks for a srcsafe.ini and opens it in the tree.
    Prompts.FileNames = {IniPath};
    // The script got its file name before this click because the file dialog is answered while the
    // click is being handled.
    QTest::mouseClick(Control(*window, IdBrowseDatabase), Qt::LeftButton);
    ASSERT_EQ(Prompts.FileDialogs.size(), 1);
    EXPECT_EQ(Prompts.FileDialogs[0].Title, QStringLiteral("Open Database"));
    EXPECT_EQ(window->DatabasePath(), IniPath);
    EXPECT_EQ(window->Tree().topLevelItemCount(), 1);

    // Choosing an entry that cannot be opened restores the previous one and says so.
    window->Selection().AddDatabase(missing);
    auto* databases = Control<QComboBox>(*window, IdDatabases);
    // The key press below relies on this position: the new entry sits at the top of the list, so
    // Up from the entry of IniPath lands on it.
    ASSERT_EQ(databases->itemText(0), missing);
    databases->setFocus();
    QTest::keyClick(databases, Qt::Key_Up);
    // It opens once the keys have stopped on it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Prompts.Messages.isEmpty(); }, 5000));
    // Exactly one message: going back to the previous entry must not raise a second one.
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(missing));
    EXPECT_EQ(window->DatabasePath(), IniPath);
    EXPECT_EQ(databases->currentText(), IniPath);
}

TEST_F(CQuillmarkDlgTest, EnablingRules)
{
    // The expected columns follow from the first four. Report needs a project and no running
    // report; Stop is on in the rows that report; CopyResults needs selected rows and no report;
    // Print needs rows and no report; Done and Databases need only that no report runs. For "rows,
    // none selected" with 2 rows and a project this gives Report, Print, Done and Databases on,
    // Stop and CopyResults off.
    struct Case
    {
        const char* Name;
        bool ProjectSelected;
        bool Reporting;
        int Rows;
        bool SelectRows;
        bool Report, Stop, CopyResults, Print, Done, Databases;
    };
    // clang-format off
    const Case cases[] = {
        // name                             project reporting rows select  report stop   copy   print  done   dbs
        {"no project, idle",                false,  false,    0,   false,  false, false, false, false, true,  true},
        {"project, idle",                   true,   false,    0,   false,  true,  false, false, false, true,  true},
        {"project, reporting",              true,   true,     0,   false,  false, true,  false, false, false, false},
        {"rows, none selected",             true,   false,    2,   false,  true,  false, false, true,  true,  true},
        {"rows selected, idle",             true,   false,    2,   true,   true,  false, true,  true,  true,  true},
        {"rows selected, reporting",        true,   true,     2,   true,   false, true,  false, false, false, false},
        {"no project, rows selected",       false,  false,    1,   true,   false, false, true,  true,  true,  true},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // The rows share one store. Without the clearing, the last row, which wants no project,
        // would open the database that the row before it remembered.
        Settings.Settings().clear();
        if (row.ProjectSelected)
            RememberDatabase();
        const auto window = OpenWindow();
        for (int i = 0; i < row.Rows; ++i)
            AppendRow(*window, QStringLiteral("file%1.txt").arg(i));
        // Only rows already in the list can be selected, so this comes after the appending.
        if (row.SelectRows)
            window->Results().SelectAllRows();
        window->SetReporting(row.Reporting);
        // The rules are applied once, after project, rows, selection and reporting flag are all in
        // place, so the checks see their combined effect.
        window->UpdateControls();

        EXPECT_EQ(Control(*window, IdReport)->isEnabled(), row.Report);
        EXPECT_EQ(Control(*window, IdStop)->isEnabled(), row.Stop);
        EXPECT_EQ(Control(*window, IdCopyResults)->isEnabled(), row.CopyResults);
        EXPECT_EQ(Control(*window, IdPrint)->isEnabled(), row.Print);
        EXPECT_EQ(Control(*window, IdDone)->isEnabled(), row.Done);
        EXPECT_EQ(Control(*window, IdDatabases)->isEnabled(), row.Databases);
        // Nothing else changes state, during a report or not.
        for (int id : {IdProjectTree,
                       IdUserName,
                       IdPassword,
                       IdRecursive,
                       IdIgnoreDeleted,
                       IdBrowseDatabase,
                       IdEditQuery,
                       IdDiffConfig,
                       IdResultsList}) {
            SCOPED_TRACE(id);
            EXPECT_TRUE(Control(*window, id)->isEnabled());
        }
        // Print follows the enabling rules and yet stays hidden, so its enabled state above says
        // nothing about its being shown.
        EXPECT_FALSE(Control(*window, IdPrint)->isVisibleTo(window.get()));
    }
}

TEST_F(CQuillmarkDlgTest, SelectingRowsDuringReportEnablesCopyOnlyAtTheEnd)
{
    const auto window = OpenWindow();
    AppendRow(*window, QStringLiteral("a.txt"));
    window->SetReporting(true);
    window->UpdateControls();
    // The selection changes while the flag is set. The button must stay off now, and the update
    // after the report must find the selection made in the meantime.
    window->Results().SelectAllRows();
    EXPECT_FALSE(Control(*window, IdCopyResults)->isEnabled());
    window->SetReporting(false);
    window->UpdateControls();
    EXPECT_TRUE(Control(*window, IdCopyResults)->isEnabled());
}

TEST_F(CQuillmarkDlgTest, EveryButtonAndMenuCommandHasARoute)
{
    for (int id : {IdDone, IdCancel, IdReport, IdStop, IdBrowseDatabase, IdEditQuery, IdDiffConfig, IdCopyResults}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(CQuillmarkDlg::HasRoute(id));
    }
    for (int menu : {ResultsMenuId, CopyMenuId}) {
        // An empty table would let the loop below pass without checking a single command.
        ASSERT_FALSE(MenuTable(menu).empty());
        for (const MenuEntry& entry : MenuTable(menu)) {
            // Entries of other kinds, such as separators, are not asked for a route.
            if (entry.Kind != MenuEntryKind::Item)
                continue;
            SCOPED_TRACE(entry.Text);
            EXPECT_TRUE(CQuillmarkDlg::HasRoute(entry.Command));
        }
    }
    // "&Print" sends nothing, and an unknown id finds no route.
    EXPECT_FALSE(CQuillmarkDlg::HasRoute(IdPrint));
    const auto window = OpenWindow();
    EXPECT_FALSE(window->RouteCommand(4242));
}

TEST_F(CQuillmarkDlgTest, StopAndCancelClearReportingWithoutClosing)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    // The order matters for the check after the loop: cancel comes last, so Done is still disabled
    // there. With Stop last, which applies the rules itself, Done would already be enabled.
    for (int command : {IdStop, IdCancel}) {
        SCOPED_TRACE(command);
        window->SetReporting(true);
        window->UpdateControls();
        EXPECT_TRUE(window->RouteCommand(command));
        EXPECT_FALSE(window->Reporting());
        EXPECT_TRUE(window->isVisible());
    }
    // Stop also applies the rules at once; the cancel command leaves that to the report's end.
    EXPECT_FALSE(Control(*window, IdDone)->isEnabled());
    window->UpdateControls();
    EXPECT_TRUE(Control(*window, IdDone)->isEnabled());
}

TEST_F(CQuillmarkDlgTest, EscLeavesTheWindowOpen)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    // The second pass sets the flag first: Esc must then end the report and still leave the window
    // open.
    for (bool reporting : {false, true}) {
        SCOPED_TRACE(reporting);
        window->SetReporting(reporting);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->Reporting());
    }
    // Closing the window stores this key, so its absence shows that the closing path was never
    // taken, not even behind a window that still looks open.
    EXPECT_FALSE(Settings.Settings().contains(QStringLiteral("Pos/TopLeft")));
}

TEST_F(CQuillmarkDlgTest, EnterNeverPressesDone)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    AppendRow(*window, QStringLiteral("a.txt"));
    // The list holds fields, the tree, the results and buttons, since Enter could reach Done by
    // two ways: as the default button of the dialog, or as the button that has the focus.
    for (int id : {IdUserName, IdPassword, IdDatabases, IdProjectTree, IdResultsList, IdDone, IdReport, IdRecursive}) {
        SCOPED_TRACE(id);
        QWidget* control = Control(*window, id);
        control->setFocus();
        // Qt has separate codes for the main Enter key (Key_Return) and the one on the keypad
        // (Key_Enter); both must be harmless.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(control, key);
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_FALSE(Settings.Settings().contains(QStringLiteral("Pos/TopLeft")));
}

TEST_F(CQuillmarkDlgTest, EnterInCredentialsReopensOnlyASelectedDatabase)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    // The start-up may create sessions of its own, so the checks below compare with this count and
    // not with zero.
    const int sessionsAtStart = *SessionsCreated;
    auto* userName = Control<QLineEdit>(*window, IdUserName);
    userName->setFocus();
    QTest::keyClick(userName, Qt::Key_Return);
    EXPECT_EQ(*SessionsCreated, sessionsAtStart) << "no database is selected, so nothing opens";
    EXPECT_EQ(window->Tree().topLevelItemCount(), 0);
    EXPECT_TRUE(window->isVisible());

    // With a database selected, Enter pulls the typed name and opens the database again.
    window->Selection().AddDatabase(IniPath);
    window->Selection().SelectEntryFor(IniPath);
    QTest::keyClicks(userName, QStringLiteral("x"));
    QTest::keyClick(userName, Qt::Key_Return);
    // One session more over all the steps since the start: adding the entry, selecting it and
    // typing must not open the database, only Enter may.
    EXPECT_EQ(*SessionsCreated, sessionsAtStart + 1);
    EXPECT_EQ(window->Tree().topLevelItemCount(), 1);
    // Only the end is compared, because the field may have held a name before the x was typed.
    EXPECT_TRUE(window->UserName().endsWith(u'x'));
}

TEST_F(CQuillmarkDlgTest, TypingInCredentialsPullsTheFields)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    QTest::keyClicks(Control(*window, IdPassword), QStringLiteral("s3cret"));
    EXPECT_EQ(window->Password(), QStringLiteral("s3cret"));
    // keyClicks adds to the text already in the field, so a name put there by the start-up has to
    // go first for the exact comparison below.
    Control<QLineEdit>(*window, IdUserName)->clear();
    QTest::keyClicks(Control(*window, IdUserName), QStringLiteral("guest"));
    EXPECT_EQ(window->UserName(), QStringLiteral("guest"));
}

// A report reads the check boxes when it needs them, also while it runs: a click is in the field at once.
TEST_F(CQuillmarkDlgTest, ClickingTheCheckBoxesPullsTheFields)
{
    // Each row pairs a check box with the getter of the field it must fill, held as a pointer to
    // member function.
    const struct
    {
        int Id;
        bool (app::CQuillmarkDlg::*Field)() const;
    } rows[] = {{IdRecursive, &app::CQuillmarkDlg::Recursive}, {IdIgnoreDeleted, &app::CQuillmarkDlg::IgnoreDeleted}};
    const auto window = OpenWindow();
    ShowWindow(*window);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Id);
        // The starting state is read and not assumed. The first click must turn the field over and
        // the second must bring it back, so both directions are covered whatever the default is.
        const bool before = ((*window).*row.Field)();
        QTest::mouseClick(Control(*window, row.Id), Qt::LeftButton);
        EXPECT_EQ(((*window).*row.Field)(), !before);
        QTest::mouseClick(Control(*window, row.Id), Qt::LeftButton);
        EXPECT_EQ(((*window).*row.Field)(), before);
    }
}

TEST_F(CQuillmarkDlgTest, CtrlAInTheListSelectsEveryRow)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        AppendRow(*window, QString::fromUtf8(name));
    // The rows are there but none is selected, so copying is still off. This makes the change
    // after Ctrl+A visible.
    window->UpdateControls();
    EXPECT_FALSE(Control(*window, IdCopyResults)->isEnabled());
    window->Results().setFocus();
    // No UpdateControls follows this key press: the change of selection itself must enable the
    // copy button.
    QTest::keyClick(&window->Results(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window->Results().SelectedCount(), 3);
    EXPECT_TRUE(Control(*window, IdCopyResults)->isEnabled());
}

TEST_F(CQuillmarkDlgTest, EveryWayOfClosingTakesThePathThatStoresTheSettings)
{
    struct Case
    {
        const char* Name;
        bool Reporting;
        void (*Close)(CQuillmarkDlg& window);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // They get the window as an argument because each row opens its own.
    const Case cases[] = {
        {"Done", false, [](CQuillmarkDlg& window) { QTest::mouseClick(Control(window, IdDone), Qt::LeftButton); }},
        {"close box", false, [](CQuillmarkDlg& window) { window.close(); }},
        {"close box during a report", true, [](CQuillmarkDlg& window) { window.close(); }},
        {"Done command", false, [](CQuillmarkDlg& window) { window.RouteCommand(IdDone); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // Without this, the name and position stored by the row before would satisfy the checks
        // even if this way of closing stored nothing.
        Settings.Settings().clear();
        const auto window = OpenWindow();
        ShowWindow(*window);
        Control<QLineEdit>(*window, IdUserName)->setText(QStringLiteral("closer"));
        window->SetReporting(row.Reporting);
        // Shows that setting the text alone stores nothing, so the name found later was written by
        // the closing.
        ASSERT_FALSE(Settings.Settings().contains(QStringLiteral("Settings/Username")));

        row.Close(*window);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->Reporting());
        // QDialog by itself answers the close box with a rejection. Accepted here shows that the
        // close box ends in the same way as Done.
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(GetProfileString(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("Username"), {}),
                  QStringLiteral("closer"));
        EXPECT_TRUE(Settings.Settings().contains(QStringLiteral("Pos/TopLeft")));
    }
}

TEST_F(CQuillmarkDlgTest, ClosingStoresTheSettingsOnce)
{
    auto window = OpenWindow();
    ShowWindow(*window);
    window->close();
    // The first close must have written this key; otherwise the 77 put there next would survive
    // without proving anything.
    ASSERT_TRUE(Settings.Settings().contains(QStringLiteral("Settings/DatabaseCount")));
    // Anything written after the close stays: the window writes nothing more, not even when
    // it is destroyed.
    WriteProfileInt(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("DatabaseCount"), 77);
    // Runs whatever the close left in the event queue, so that a late write would show up in the
    // check as well.
    QCoreApplication::processEvents();
    // A second click on the close box, queued while a report kept the window busy, reaches the
    // hidden window.
    window->close();
    window.reset();
    // Another store of the settings would have put the window's own count over the 77.
    EXPECT_EQ(GetProfileInt(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("DatabaseCount"), 0), 77);
}

TEST_F(CQuillmarkDlgTest, ExecEndsAtOnceWhenTheStartUpEndedTheWindow)
{
    // A factory that cannot create the component: the check offers to locate it; "No" ends.
    Prompts.Answers = {QMessageBox::No};
    // Built directly, because OpenWindow would pass the fixture's working factory.
    CQuillmarkDlg window(Settings.Store(), [] { return std::unique_ptr<sourcesafe::SourceSafeSession>(); });
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_EQ(window.StartUpResult(), -1);
    // exec hands back the start-up's result without entering the event loop. If it did enter,
    // nothing here would end the loop and the test would hang.
    EXPECT_EQ(window.exec(), -1);
    EXPECT_FALSE(Settings.Settings().contains(QStringLiteral("Settings/DatabaseCount")));
    // The start-up stopped before the caption.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillmark 2.1"));
}

} // namespace
} // namespace qm::test
