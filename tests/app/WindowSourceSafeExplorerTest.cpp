// SPDX-License-Identifier: MIT
// Run Visual SourceSafe through the window, with a stand-in Explorer that records its arguments
// and environment: where Explorer is found or asked for, and what it is started with (the project
// and user as arguments, the database in SSDIR, the password only in SSPWD).
#include "app/CQuillmarkDlg.h"
#include "app/SourceSafeExplorerCommand.h"
#include "app/UserPrompts.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuTables.h"
#include "results/ResultsList.h"
#include "tests/support/MemoryDatabase.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/StandInProgram.h"
#include "tests/support/TemporarySettings.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace qm::resources;

// The folder part, "/databases/web", is what the tests expect in SSDIR.
const QString IniPath = QStringLiteral("/databases/web/srcsafe.ini");
// Holds a space, so that it must reach the environment variable whole. The tests also look for its
// first word by itself, in case it was split.
const QString Password = QStringLiteral("s3cret pass");

// Both files have a comment containing "version", which gives two rows in two projects, $/Web and
// $/Web/Site.
const QString Description = QStringLiteral(R"(
Web/
  index.htm
    1 | admin | 2006-03-01 | | first version
  Site/
    default.htm
      1 | admin | 2006-03-01 | | first version
)");

class WindowSourceSafeExplorerTest : public ::testing::Test
{
protected:
    WindowSourceSafeExplorerTest() : Database(Description)
    {
        Database.SetIniPath(IniPath);
        SettingsStore& store = Settings.Store();
        WriteProfileString(store, QStringLiteral("Settings"), QStringLiteral("Database"), IniPath);
        // Comes back as the argument "-ybob" when a row is selected.
        WriteProfileString(store, QStringLiteral("Settings"), QStringLiteral("Username"), QStringLiteral("bob"));
        WriteProfileInt(store, QStringLiteral("Settings"), QStringLiteral("SortColumn"), 2);
        query::QueryDefinition definition;
        definition.FindFilter = query::FindKind::CommentsContaining;
        // For this kind of search the text to find in the comments is passed in MatchLabel.
        definition.MatchLabel = QStringLiteral("version");
        query::StoreQuery(definition, store);
    }

    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    // A window after a report, with the password typed and the first row (of $/Web) selected.
    std::unique_ptr<app::CQuillmarkDlg> ReportInWindow()
    {
        auto window = std::make_unique<app::CQuillmarkDlg>(Settings.Store(), Database.Factory());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The password is typed into the window and is not among the settings written by the
        // fixture, so this field is where the launch has to get it.
        FindControl<QLineEdit>(*window, IdPassword)->setText(Password);
        QTest::mouseClick(FindControl<QWidget>(*window, IdReport), Qt::LeftButton);
        EXPECT_EQ(window->RowCount(), 2);
        // Both rows are selected, while the launch names a single project: the first test expects
        // "-p$/Web" and nothing for $/Web/Site.
        window->Results().SelectAllRows();
        return window;
    }

    TemporarySettings Settings;
    MemoryDatabase Database;
    app::UserPrompts::Script Prompts;
    QTemporaryDir Dir;
};

TEST_F(WindowSourceSafeExplorerTest, TheFirstUseAsksWhereExplorerIsAndStartsItWithTheLogInApart)
{
    const StandInProgram explorer(Dir.path(), QStringLiteral("ssexp"));
    const auto window = ReportInWindow();
    // Both replies are set before the command, because the message and the file dialog are asked
    // for while RouteCommand runs.
    Prompts.Answers = {QMessageBox::Ok};
    Prompts.FileNames = {explorer.Path()};
    EXPECT_TRUE(window->RouteCommand(CommandRunSourceSafe));

    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_EQ(Prompts.Messages[0].Text,
              QStringLiteral("Before you can use this feature for the first time, \n"
                             "you must specify the location of the VSS executable."));
    EXPECT_EQ(Prompts.Messages[0].Buttons, QMessageBox::Ok | QMessageBox::Cancel);
    ASSERT_EQ(Prompts.FileDialogs.size(), 1);
    EXPECT_EQ(Prompts.FileDialogs[0].Title, QStringLiteral("Locate VSS Executable"));
    EXPECT_TRUE(Prompts.FileDialogs[0].Filter.startsWith(QStringLiteral("Visual SourceSafe (ssexp.exe)")));
    // The chosen path is kept by the window, so that a later command need not ask.
    EXPECT_EQ(window->SourceSafeExplorerPath(), explorer.Path());

    ASSERT_TRUE(explorer.WaitForRun());
    // Option and value form one argument each, and the password is in neither.
    EXPECT_EQ(explorer.Arguments(), (QStringList{QStringLiteral("-p$/Web"), QStringLiteral("-ybob")}));
    // SSDIR is the folder that holds srcsafe.ini, without the file name.
    EXPECT_EQ(explorer.EnvironmentValue(QStringLiteral("SSDIR")), QStringLiteral("/databases/web"));
    EXPECT_EQ(explorer.EnvironmentValue(QStringLiteral("SSPWD")), Password);
    // The whole command line is searched as raw bytes, hence the conversion to UTF-8; the loop
    // below then looks at each argument for a part of the password.
    EXPECT_FALSE(explorer.CommandLine().contains(Password.toUtf8())) << "readable by every user of the machine";
    for (const QString& argument : explorer.Arguments())
        EXPECT_FALSE(argument.contains(QStringLiteral("s3cret")));
}

TEST_F(WindowSourceSafeExplorerTest, AKnownPathOrComponentFolderNeedsNoQuestion)
{
    // ssexp.exe beside the component: found without asking, and remembered.
    const StandInProgram besideComponent(Dir.path(), QStringLiteral("ssexp.exe"));
    // Written before the window is constructed, as the other settings are. The program above has
    // to be called ssexp.exe to be found in this folder.
    WriteProfileString(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("ComponentFolder"), Dir.path());
    const auto window = ReportInWindow();
    // Undoes the selection made by ReportInWindow. Without a row the user name is left out along
    // with the project, but SSDIR is still set.
    window->Results().clearSelection();
    window->RouteCommand(CommandRunSourceSafe);
    EXPECT_TRUE(Prompts.Messages.isEmpty());
    EXPECT_EQ(window->SourceSafeExplorerPath(), besideComponent.Path());
    ASSERT_TRUE(besideComponent.WaitForRun());
    EXPECT_EQ(besideComponent.Arguments(), QStringList()) << "no row selected: no arguments";
    EXPECT_EQ(besideComponent.EnvironmentValue(QStringLiteral("SSDIR")), QStringLiteral("/databases/web"));

    const StandInProgram remembered(Dir.path(), QStringLiteral("remembered"));
    // ssexp.exe is still in the component folder, so a run of this program shows that the window's
    // known path comes before that search.
    window->SetSourceSafeExplorerPath(remembered.Path());
    window->RouteCommand(CommandRunSourceSafe);
    EXPECT_TRUE(Prompts.Messages.isEmpty());
    ASSERT_TRUE(remembered.WaitForRun());
}

TEST_F(WindowSourceSafeExplorerTest, CancelOrAProgramThatCannotStartIsNoLaunch)
{
    // Neither a known path nor a component folder is set in this test, so the command has to ask.
    const auto window = ReportInWindow();
    Prompts.Answers = {QMessageBox::Cancel};
    window->RouteCommand(CommandRunSourceSafe);
    EXPECT_EQ(Prompts.Messages.size(), 1);
    EXPECT_TRUE(Prompts.FileDialogs.isEmpty()) << "Cancel in the message ends it";

    Prompts.Messages.clear();
    // OK goes on to the file dialog, but no FileNames are supplied, which counts as cancelling it.
    Prompts.Answers = {QMessageBox::Ok};
    window->RouteCommand(CommandRunSourceSafe);
    // No path was chosen, so the one message counted below is the question itself and no failure
    // to start is reported.
    EXPECT_EQ(Prompts.FileDialogs.size(), 1) << "a cancelled file dialog ends it";
    EXPECT_EQ(Prompts.Messages.size(), 1);

    const StandInProgram notExecutable(Dir.path(), QStringLiteral("ssexp"), false);
    // With a path already known the question is skipped, and the missing execute right shows up
    // when the program is to be started.
    window->SetSourceSafeExplorerPath(notExecutable.Path());
    Prompts.Messages.clear();
    window->RouteCommand(CommandRunSourceSafe);
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_TRUE(Prompts.Messages[0].Text.startsWith(QStringLiteral("SourceSafe Explorer cannot be started")));
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(notExecutable.Path()));
    EXPECT_EQ(Prompts.Messages[0].Icon, QMessageBox::Warning);
}

} // namespace
} // namespace qm::test
