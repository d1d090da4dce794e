// SPDX-License-Identifier: MIT
// The Configure Difference Tool dialog: its defaults, OK storing both values as typed and naming
// a tool that cannot be found, Cancel storing nothing, and the browse button's file dialog
// listing executable files only.
#include "resources/DialogBuilder.h"
#include "resources/DiffToolDialogTable.h"
#include "tests/support/StandInProgram.h"
#include "tests/support/TemporarySettings.h"
#include "tools/CDiffToolDlg.h"
#include "tools/DiffTool.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qm::tools {
namespace {

using resources::FindControl;

class CDiffToolDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Only the stand-ins are on PATH: the default is the first known tool among them.
        SavedPath = qgetenv("PATH");
        // With the user's own PATH, a difference tool installed on the machine could become the
        // default and change the results.
        qputenv("PATH", QFile::encodeName(Dir.path()));
        // A message box that OK shows is read and closed, as a user would close it.
        QObject::connect(&MessageAnswers, &QTimer::timeout, [this] {
            // The active modal widget is often the dialog itself or nothing at all; the cast then
            // gives null and the next tick looks again.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            // Everything is noted before the click, because the click ends the box and lets the
            // dialog go on to close.
            auto* owner = qobject_cast<CDiffToolDlg*>(box->parentWidget());
            Messages.append({box->text(), box->icon(), owner != nullptr && owner->isVisible()});
            box->button(QMessageBox::Ok)->click();
        });
        // The timer keeps firing inside nested modal loops, so a box opened by OK is answered
        // within milliseconds and does not block the test.
        MessageAnswers.start(5);
    }
    // The environment belongs to the whole process, so later tests would otherwise search a folder
    // that is gone.
    void TearDown() override { qputenv("PATH", SavedPath); }

    QString Stored(Setting setting) { return Settings.Store().FindString(setting).value_or(QStringLiteral("<none>")); }

    // Runs the dialog modally; the action runs inside its loop, then the button is clicked.
    static int RunDialog(CDiffToolDlg& dialog, const std::function<void()>& action, int button)
    {
        // Queued before exec() blocks and run by its event loop, so the action meets the dialog
        // already open with its edits filled.
        QTimer::singleShot(0, &dialog, [&dialog, action, button] {
            action();
            QTest::mouseClick(FindControl<QPushButton>(dialog, button), Qt::LeftButton);
        });
        return dialog.exec();
    }

    static QLineEdit* Edit(const CDiffToolDlg& dialog, int id) { return FindControl<QLineEdit>(dialog, id); }

    // A copy of what a message box showed, kept because the box is closed as soon as it has been
    // read.
    struct Message
    {
        QString Text;
        QMessageBox::Icon Icon;
        // Whether the dialog was still open under it.
        bool OverTheDialog;
    };

    QTemporaryDir Dir;
    QByteArray SavedPath;
    test::TemporarySettings Settings;
    QTimer MessageAnswers;
    QList<Message> Messages;
};

TEST_F(CDiffToolDlgTest, DefaultsComeFromPathAndAreStoredOnlyByOk)
{
    // Both tools are on PATH, so this also checks which one is preferred: kompare before tkdiff.
    const test::StandInProgram kompare(Dir.path(), QStringLiteral("kompare"));
    const test::StandInProgram tkdiff(Dir.path(), QStringLiteral("tkdiff"));
    {
        CDiffToolDlg dialog(Settings.Store());
        EXPECT_EQ(dialog.ToolPath(), kompare.Path());
        EXPECT_EQ(dialog.ToolCommandLine(), QStringLiteral("\"%1\" \"%2\""));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configure Difference Tool"));
        EXPECT_EQ(Stored(Setting::DiffToolPath), QStringLiteral("<none>")) << "nothing is stored by creating it";

        const int result = RunDialog(
            dialog,
            [&dialog] {
                EXPECT_EQ(Edit(dialog, resources::IdToolPath)->text(), dialog.ToolPath());
                // The blanks at both ends are deliberate: they must come back unchanged from the
                // member, the store and a new dialog.
                Edit(dialog, resources::IdToolPath)->setText(QStringLiteral(" /opt/diff tool/bin/tool "));
                Edit(dialog, resources::IdToolCommandLine)->setText(QStringLiteral("-a %1 -b %2"));
            },
            resources::IdDiffToolOk);
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(dialog.ToolPath(), QStringLiteral(" /opt/diff tool/bin/tool ")) << "as typed";
        // The path typed above does not exist, so OK shows exactly one message, which the timer
        // answered.
        EXPECT_EQ(Messages.size(), 1) << "no such tool";
    }
    EXPECT_EQ(Stored(Setting::DiffToolPath), QStringLiteral(" /opt/diff tool/bin/tool "));
    EXPECT_EQ(Stored(Setting::DiffToolCommandLine), QStringLiteral("-a %1 -b %2"));
    // A second dialog over the same store has only the stored values to go by, so this proves the
    // round trip.
    CDiffToolDlg again(Settings.Store());
    EXPECT_EQ(again.ToolPath(), QStringLiteral(" /opt/diff tool/bin/tool "));
    EXPECT_EQ(again.ToolCommandLine(), QStringLiteral("-a %1 -b %2"));
}

TEST_F(CDiffToolDlgTest, CancelStoresNothingAndEmptyValuesBringTheDefaultsBack)
{
    const test::StandInProgram meld(Dir.path(), QStringLiteral("meld"));
    CDiffToolDlg dialog(Settings.Store());
    const int result = RunDialog(
        dialog,
        [&dialog] { Edit(dialog, resources::IdToolPath)->setText(QStringLiteral("/changed")); },
        resources::IdDiffToolCancel);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialog.ToolPath(), meld.Path()) << "the members keep what they had";
    EXPECT_EQ(Stored(Setting::DiffToolPath), QStringLiteral("<none>"));

    // The same dialog is run a second time: its edits must start from the members again, not from
    // the "/changed" that was cancelled.
    RunDialog(
        dialog,
        [&dialog, &meld] {
            EXPECT_EQ(Edit(dialog, resources::IdToolPath)->text(), meld.Path()) << "the edits show the fields again";
            Edit(dialog, resources::IdToolPath)->clear();
            Edit(dialog, resources::IdToolCommandLine)->clear();
        },
        resources::IdDiffToolOk);
    EXPECT_EQ(Stored(Setting::DiffToolPath), QString());
    EXPECT_EQ(Stored(Setting::DiffToolCommandLine), QString());
    // A new dialog treats the empty values as not set, and looks up the tool on PATH and the
    // command line afresh.
    const CDiffToolDlg next(Settings.Store());
    EXPECT_EQ(next.ToolPath(), meld.Path());
    EXPECT_EQ(next.ToolCommandLine(), DefaultCommandLine);
}

TEST_F(CDiffToolDlgTest, OkNamesAToolThatCannotBeFoundBeforeItCloses)
{
    const test::StandInProgram meld(Dir.path(), QStringLiteral("meld"));
    // Written without permission to execute, for the row where the file exists but cannot be run.
    const test::StandInProgram plain(Dir.path(), QStringLiteral("plain"), false);
    // Each row gives what is typed, whether the built-in viewer is ticked, and whether OK must
    // name the tool as not found. "/nowhere/meld" appears twice to show that ticking the viewer
    // alone silences the message.
    const struct
    {
        const char* Name;
        QString Typed;
        bool BuiltInViewer;
        bool Named;
    } rows[] = {
        {"a program at its path", meld.Path(), false, false},
        {"a program of that name on PATH", QStringLiteral("meld"), false, false},
        {"no path: the default tool", QString(), false, false},
        {"the built-in viewer chosen", QStringLiteral("/nowhere/meld"), true, false},
        {"nothing at the path", QStringLiteral("/nowhere/meld"), false, true},
        {"no program of that name on PATH", QStringLiteral("kdiff3"), false, true},
        {"a folder", Dir.path(), false, true},
        {"a file that may not be run", plain.Path(), false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // Messages gathers over the whole test, so without this a row would also count the boxes
        // of the rows before it.
        Messages.clear();
        CDiffToolDlg dialog(Settings.Store());
        const int result = RunDialog(
            dialog,
            [&] {
                // The settings carry over from one row to the next, so both controls are set every
                // time.
                Edit(dialog, resources::IdToolPath)->setText(row.Typed);
                FindControl<QCheckBox>(dialog, resources::IdDiffToolBuiltInViewer)->setChecked(row.BuiltInViewer);
            },
            resources::IdDiffToolOk);
        EXPECT_EQ(result, QDialog::Accepted);
        // An ASSERT, not an EXPECT, because the lines below read Messages[0] and must not run on
        // an empty list.
        ASSERT_EQ(Messages.size(), row.Named ? 1 : 0);
        if (row.Named) {
            EXPECT_EQ(Messages[0].Text, CDiffToolDlg::ToolNotFoundMessage(row.Typed));
            EXPECT_TRUE(Messages[0].Text.contains(QStringLiteral("\"%1\"").arg(row.Typed)));
            EXPECT_EQ(Messages[0].Icon, QMessageBox::Warning);
            EXPECT_TRUE(Messages[0].OverTheDialog) << "said before the dialog returns";
        }
        // The message is only a warning: OK still accepts the dialog and stores the path.
        EXPECT_EQ(Stored(Setting::DiffToolPath), row.Typed) << "stored as typed all the same";
    }
}

TEST_F(CDiffToolDlgTest, TheControlsStandWhereTheTemplatePutsThemInTabOrder)
{
    CDiffToolDlg dialog(Settings.Store());
    // The expected size and places are computed from the template with its own font, so the test
    // holds no pixel numbers that would change with the fonts of the machine.
    const resources::DialogFont font(QString::fromUtf8(resources::DiffToolDialogTemplate().FontFamily),
                                     resources::DiffToolDialogTemplate().FontPointSize);
    const resources::DialogBuilder builder(font);
    EXPECT_EQ(dialog.size(), builder.ClientSize(resources::DiffToolDialogTemplate()));
    QStringList labels;
    for (const resources::ControlEntry& entry : resources::DiffToolDialogTemplate().Controls) {
        // The static texts share one id and cannot be looked up by it, so their texts are
        // collected here and compared, in order, with the labels found below.
        if (entry.Id == resources::StaticId) {
            labels << QString::fromUtf8(entry.Text);
            continue;
        }
        SCOPED_TRACE(entry.Id);
        QWidget* control = FindControl<QWidget>(dialog, entry.Id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), builder.PlacedRect(entry, *control));
    }
    QStringList shown;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        shown << label->text();
        SCOPED_TRACE(label->text().toStdString());
        // heightForWidth() is the height the wrapped text needs at the label's width; if it were
        // more than the label's height, the last lines would be cut off.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "the whole text shows";
    }
    EXPECT_EQ(shown, labels);

    QWidget* expected[] = {FindControl<QWidget>(dialog, resources::IdDiffToolOk),
                           FindControl<QWidget>(dialog, resources::IdDiffToolCancel),
                           Edit(dialog, resources::IdToolPath),
                           Edit(dialog, resources::IdToolCommandLine)};
    // The focus chain also holds widgets that take no focus, such as labels; they are skipped as
    // the Tab key would skip them.
    const auto nextTabStop = [](QWidget* widget) {
        do
            widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus);
        return widget;
    };
    // Four expected stops make three steps: OK to Cancel, Cancel to the path, the path to the
    // command line.
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i) {
        ASSERT_NE(expected[i], nullptr);
        EXPECT_EQ(nextTabStop(expected[i]), expected[i + 1]) << i;
    }
    EXPECT_TRUE(FindControl<QPushButton>(dialog, resources::IdDiffToolOk)->isDefault());
}

TEST_F(CDiffToolDlgTest, BrowseListsExecutableFilesAndPutsTheChosenPathInTheEdit)
{
    const test::StandInProgram tool(Dir.path(), QStringLiteral("tkdiff"));
    CDiffToolDlg dialog(Settings.Store());
    // This dialog is never run, so its fields are put into the edits by hand before the browse
    // action is used.
    dialog.PushFields();
    auto* browse = Edit(dialog, resources::IdToolPath)->findChild<QAction*>(QStringLiteral("Browse"));
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->toolTip(), QStringLiteral("Browse"));

    bool seen = false;
    // trigger() blocks while the file dialog is open, so the code that answers it has to be queued
    // first.
    QTimer::singleShot(0, &dialog, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(files, nullptr);
        seen = true;
        EXPECT_EQ(files->windowTitle(), CDiffToolDlg::BrowseTitle);
        EXPECT_TRUE(files->filter().testFlag(QDir::Executable));
        EXPECT_TRUE(files->filter().testFlag(QDir::Files));
        files->selectFile(tool.Path());
        // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(files, "accept");
    });
    browse->trigger();
    // Shows that the queued code really met an open file dialog; otherwise its checks could have
    // been passed over unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_EQ(Edit(dialog, resources::IdToolPath)->text(), tool.Path());
}

} // namespace
} // namespace qm::tools
