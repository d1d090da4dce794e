// SPDX-License-Identifier: MIT
// Annotate through the window on an in-memory database: the selected row's version opens in the
// annotate view beside the window, read from the database the rows came from; a row without a
// version opens nothing.
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuTables.h"
#include "results/ResultsList.h"
#include "tests/support/MemoryDatabase.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"
#include "tools/CAnnotateDlg.h"

#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace qm::resources;
using results::Column;

// Drives the Annotate command from a report row to the view it opens. The fixture describes a
// small database in text, gives it file contents and stores settings that name it, so a window
// built on both can run a report at once. The test then selects a row by name and version, routes
// the command and looks for the view among the window's children. Both the database and the
// settings carry this one path, which ties the window to the in-memory database.
const QString IniPath = QStringLiteral("/databases/web/srcsafe.ini");

// Each file lists its versions newest first. A report of all versions gives three rows: two for
// index.htm and one for the deleted gone.htm.
const QString Description = QStringLiteral(R"(
Web/
  index.htm
    2 | bob | 2006-03-05 | | second
    1 | admin | 2006-03-01 | | first
  gone.htm [deleted]
    1 | admin | 2006-03-01 | | first
)");

class WindowAnnotateTest : public ::testing::Test
{
protected:
    WindowAnnotateTest() : Database(Description)
    {
        Database.SetIniPath(IniPath);
        Database.SetContent(QStringLiteral("$/Web/index.htm"), 1, "<html>\n<p>one</p>\n</html>\n");
        // Only the second line differs from version 1, so annotating version 2 credits that line
        // to 2 and leaves the closing line with 1.
        Database.SetContent(QStringLiteral("$/Web/index.htm"), 2, "<html>\n<p>two</p>\n</html>\n");
        SettingsStore& store = Settings.Store();
        WriteProfileString(store, QStringLiteral("Settings"), QStringLiteral("Database"), IniPath);
        // Keeps deleted files in the report; the test needs the row of gone.htm.
        WriteProfileInt(store, QStringLiteral("Settings"), QStringLiteral("IgnoreDeleted"), 0);
        query::QueryDefinition definition;
        definition.FindFilter = query::FindKind::AllVersions;
        definition.TypeFilter = query::BoundKind::Date;
        // Lies well before the check-ins of 2006, so the date bound leaves none of them out.
        definition.DateAfter = OleDate::FromDateAndTime(QDate(1990, 1, 1), QTime(0, 0));
        query::StoreQuery(definition, store);
    }

    // Selects the one row whose name and Ver column are given.
    static void Select(app::CQuillmarkDlg& window, const QString& name, const QString& version)
    {
        results::ResultsList& list = window.Results();
        // The rows are counted in the list but selected through model indexes, and a row the model
        // does not show yet would have no valid index.
        list.Model().ShowPendingRows();
        // The Select flag adds to what is already selected, so a row left from an earlier call
        // would make the count 2.
        list.clearSelection();
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.Store().CellText(row, static_cast<int>(Column::Name)) == name &&
                list.Store().CellText(row, static_cast<int>(Column::Version)) == version)
                list.selectionModel()->select(list.Model().index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Catches both a missing row and a double match. A fatal assertion ends only this
        // function, and the calling test goes on.
        ASSERT_EQ(list.SelectedCount(), 1);
    }

    // As members, these outlive the window, which is a local of the test body.
    MemoryDatabase Database;
    TemporarySettings Settings;
    app::UserPrompts::Script Prompts;
};

TEST_F(WindowAnnotateTest, TheSelectedVersionOpensInTheAnnotateView)
{
    app::CQuillmarkDlg window(Settings.Store(), Database.Factory());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(FindControl<QWidget>(window, IdReport), Qt::LeftButton);
    ASSERT_EQ(window.RowCount(), 3);

    Select(window, QStringLiteral("index.htm"), QStringLiteral("2"));
    EXPECT_TRUE(window.RouteCommand(CommandAnnotate));
    const auto* view = window.findChild<tools::CAnnotateDlg*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), "Annotate $/Web/index.htm (version 2)");
    // Fatal, because the lines are indexed from 0 below: [1] is the changed paragraph and [2] the
    // closing tag.
    ASSERT_EQ(view->Shown().Lines().size(), 3u);
    EXPECT_EQ(view->Shown().Lines()[1].VersionNumber, 2);
    EXPECT_EQ(view->Shown().Lines()[1].Text, "<p>two</p>");
    EXPECT_EQ(view->Shown().Lines()[2].VersionNumber, 1);
    EXPECT_TRUE(Prompts.Messages.isEmpty());
    // Takes the view out of the window's children, so that a view found after the next command
    // could only be a new one.
    delete view;

    // A deleted file's row has no version: nothing opens and nothing is said.
    Select(window, QStringLiteral("gone.htm"), QString());
    // True although no view opens: the result tells that the command was handled, not that it had
    // something to show.
    EXPECT_TRUE(window.RouteCommand(CommandAnnotate));
    EXPECT_EQ(window.findChild<tools::CAnnotateDlg*>(), nullptr);
    EXPECT_TRUE(Prompts.Messages.isEmpty());
}

} // namespace
} // namespace qm::test
