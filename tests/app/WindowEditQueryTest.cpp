// SPDX-License-Identifier: MIT
// "&Edit..." in the main window: the Edit Active Query dialog opens modally, OK stores the query
// and changes only the "Active query:" text, Cancel changes nothing, a store that cannot be
// written is told, and a report that runs while the dialog is open keeps its own query.
#include "query/CEditQueryDlg.h"
#include "query/QueryPersistence.h"
#include "resources/EditQueryDialogTable.h"
#include "resources/MainDialogTable.h"
#include "tests/app/AppWindowFixture.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/WriteOverrideDropped.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

using namespace qm::resources;
namespace EditQuery = resources::EditQueryDialog;

// Each test sets up the store, opens and shows a window, and then drives the dialog through
// EditQuery. Its action runs inside the dialog's modal loop, so checks on the dialog belong in the
// action and checks on the window after the call.
class WindowEditQueryTest : public AppWindowFixture
{
protected:
    // Clicks "&Edit..." and runs the action in the dialog once its modal loop has started;
    // false when no dialog opened.
    static bool EditQuery(app::CQuillmarkDlg& window, const std::function<void(query::CEditQueryDlg&)>& action)
    {
        bool opened = false;
        // Queued before the click because the click does not return while the modal dialog is
        // open; the dialog's own event loop fires the timer. Queued afterwards, it would come too
        // late to close the dialog.
        QTimer::singleShot(0, &window, [&] {
            // The cast also gives null when some other modal widget is active; the action is then
            // skipped and EditQuery returns false, which the callers assert on.
            auto* dialog = qobject_cast<query::CEditQueryDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            opened = true;
            EXPECT_EQ(dialog->parentWidget(), &window);
            action(*dialog);
            // Whatever the action did, the dialog must not be left open behind the test.
            if (dialog->isVisible())
                dialog->reject();
        });
        // Comes back once the dialog has closed, so the locals the lambda captured by reference
        // are still alive while the action uses them.
        QTest::mouseClick(Control(window, IdEditQuery), Qt::LeftButton);
        return opened;
    }

    // Chooses comments containing the text and presses OK.
    static void FindComments(query::CEditQueryDlg& dialog, const QString& text)
    {
        auto* find = resources::FindControl<QComboBox>(dialog, EditQuery::IdFind);
        // The enum value serves as the index, so the combo's entries must stand in the order of
        // FindKind.
        find->setCurrentIndex(static_cast<int>(query::FindKind::CommentsContaining));
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the test
        // emits it for the dialog to react as it would to a user.
        emit find->activated(static_cast<int>(query::FindKind::CommentsContaining));
        // The keys are typed at the cursor and replace nothing, so this suits a match field that
        // starts empty.
        QTest::keyClicks(resources::FindControl<QLineEdit>(dialog, EditQuery::IdMatch), text);
        QTest::mouseClick(resources::FindControl<QWidget>(dialog, EditQuery::IdOk), Qt::LeftButton);
    }

    static QString ActiveQueryText(const app::CQuillmarkDlg& window)
    {
        return Control<QPlainTextEdit>(window, IdQuerySummary)->toPlainText();
    }
};

TEST_F(WindowEditQueryTest, OkChangesOnlyTheActiveQueryText)
{
    RememberDatabase();
    const auto window = OpenWindow();
    ShowWindow(*window);
    // What the user set in the window before editing the query, none of it pulled yet.
    QTest::mouseClick(Control(*window, IdRecursive), Qt::LeftButton);
    Control<QLineEdit>(*window, IdPassword)->setText(QStringLiteral("secret"));
    // Read after the click, so the later comparison holds whichever state the box started in.
    const bool recursive = Control<QCheckBox>(*window, IdRecursive)->isChecked();

    QString dialogSummary;
    ASSERT_TRUE(EditQuery(*window, [&](query::CEditQueryDlg& dialog) {
        FindComments(dialog, QStringLiteral("header"));
        // The dialog object still exists after OK here, as the action is running inside its modal
        // loop; the text is copied out for the checks below.
        dialogSummary = dialog.Summary();
    }));
    EXPECT_EQ(dialogSummary, QStringLiteral("Find all file modifications with comments containing 'header'."));
    EXPECT_EQ(ActiveQueryText(*window), dialogSummary);
    EXPECT_EQ(window->QuerySummary(), dialogSummary);
    // Would fail if taking over the query also reloaded the other controls from the store.
    EXPECT_EQ(Control<QCheckBox>(*window, IdRecursive)->isChecked(), recursive);
    EXPECT_EQ(Control<QLineEdit>(*window, IdPassword)->text(), QStringLiteral("secret"));
    EXPECT_TRUE(Prompts.Messages.isEmpty());
    EXPECT_TRUE(StoreFileText().contains("MatchLabel=header"));

    // The next report runs the query the window shows, into the subprojects.
    Control<QLineEdit>(*window, IdPassword)->clear();
    // The second click undoes the first, so the report runs with the box as it stood when the
    // window opened.
    QTest::mouseClick(Control(*window, IdRecursive), Qt::LeftButton);
    QTest::mouseClick(Control(*window, IdReport), Qt::LeftButton);
    EXPECT_TRUE(Prompts.Messages.isEmpty());
    EXPECT_EQ(window->RowCount(), 1) << "index.htm, fixed the header";
}

TEST_F(WindowEditQueryTest, CancelAfterChangesLeavesStoreAndWindowAlone)
{
    const auto window = OpenWindow();
    ShowWindow(*window);
    // Taken once the window is shown, so that anything written while opening counts as the state
    // before the edit.
    const QByteArray storeBefore = StoreFileText();
    const QString textBefore = ActiveQueryText(*window);
    ASSERT_TRUE(EditQuery(*window, [&](query::CEditQueryDlg& dialog) {
        auto* find = resources::FindControl<QComboBox>(dialog, EditQuery::IdFind);
        find->setCurrentIndex(static_cast<int>(query::FindKind::LabelsContaining));
        emit find->activated(static_cast<int>(query::FindKind::LabelsContaining));
        QTest::keyClicks(resources::FindControl<QLineEdit>(dialog, EditQuery::IdMatch), QStringLiteral("Beta"));
        // Shows that the edit really took effect in the dialog; without it, the checks after
        // Cancel could pass because nothing had changed.
        EXPECT_NE(dialog.Summary(), textBefore);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }));
    EXPECT_EQ(ActiveQueryText(*window), textBefore);
    EXPECT_EQ(window->QuerySummary(), textBefore);
    EXPECT_EQ(StoreFileText(), storeBefore);
}

TEST_F(WindowEditQueryTest, StoreThatCannotBeWrittenIsToldAndTheQueryAppliesForTheRun)
{
    RememberDatabase();
    const auto window = OpenWindow();
    ShowWindow(*window);
    StoreFileText();
    // Removes write permission for everyone, the owner included; the call fails if the file does
    // not exist yet.
    ASSERT_TRUE(QFile::setPermissions(Settings.FilePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        // Lives to the end of the block, so it covers both the probe and the edit.
        const WriteOverrideDropped dropped;
        QFile probe(Settings.FilePath());
        // Permission bits do not bind every process, a privileged one for instance. Append keeps
        // the probe from truncating the store if the open succeeds.
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
            GTEST_SKIP() << "this process can write to read-only files, so the store cannot fail here";
        ASSERT_TRUE(EditQuery(*window, [](query::CEditQueryDlg& dialog) { FindComments(dialog, "header"); }));
    }
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_EQ(Prompts.Messages[0].Caption, QStringLiteral("Quillmark"));
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(Settings.FilePath())) << Prompts.Messages[0].Text.toStdString();
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(QStringLiteral("cannot be written")));
    EXPECT_EQ(ActiveQueryText(*window),
              QStringLiteral("Find all file modifications with comments containing 'header'."));
    QTest::mouseClick(Control(*window, IdReport), Qt::LeftButton);
    // One row means "header" was used although it never reached the file, so the report takes the
    // query from the window's memory.
    EXPECT_EQ(window->RowCount(), 1) << "the report runs the query the window shows";
    QFile::setPermissions(Settings.FilePath(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(WindowEditQueryTest, EditDuringAReportLeavesThatReportItsQuery)
{
    // Comments containing "version": the first version of each of the two files.
    WriteProfileInt(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("FindFilter"), 3);
    WriteProfileString(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("MatchLabel"), "version");
    RememberDatabase();
    const auto window = OpenWindow();
    ShowWindow(*window);
    bool edited = false;
    // Fires while the report started by the click below is handling events; EditQuery then queues
    // its own timer for the dialog's loop nested inside.
    QTimer::singleShot(0, window.get(), [&] {
        // A failed ASSERT leaves just this lambda, not the test; edited then stays false and is
        // caught after the click.
        ASSERT_TRUE(window->Reporting());
        ASSERT_TRUE(Control(*window, IdEditQuery)->isEnabled());
        edited = EditQuery(*window, [](query::CEditQueryDlg& dialog) {
            auto* match = resources::FindControl<QLineEdit>(dialog, EditQuery::IdMatch);
            // The field already holds "version" from the store. Without selecting it first, the
            // typed text would be added to it, which is why FindComments is not used here.
            match->selectAll();
            QTest::keyClicks(match, QStringLiteral("header"));
            QTest::mouseClick(resources::FindControl<QWidget>(dialog, EditQuery::IdOk), Qt::LeftButton);
        });
    });
    QTest::mouseClick(Control(*window, IdReport), Qt::LeftButton);
    EXPECT_TRUE(edited);
    // The counts tell the queries apart: "version" matches two rows and "header" one, so a switch
    // in mid-run would show here.
    EXPECT_EQ(window->RowCount(), 2) << "the run went on with the query it took at its start";
    EXPECT_EQ(ActiveQueryText(*window),
              QStringLiteral("Find all file modifications with comments containing 'header'."));
    QTest::mouseClick(Control(*window, IdReport), Qt::LeftButton);
    EXPECT_EQ(window->RowCount(), 1) << "the next run takes the stored query";
}

} // namespace
} // namespace qm::test
