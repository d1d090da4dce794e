// SPDX-License-Identifier: MIT
// Show Differences through the window on an in-memory database, with a stand-in tool that records
// its arguments: the right two files for one row and for two rows, each path one argument
// whatever it holds, fetched from the database the rows came from, the dialog while the tool path
// names no program, and a word for every reason nothing starts.
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/DiffToolDialogTable.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuTables.h"
#include "results/ResultsList.h"
#include "tests/app/CacheHome.h"
#include "tests/support/MemoryDatabase.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/StandInProgram.h"
#include "tests/support/TemporarySettings.h"
#include "tools/CDiffToolDlg.h"
#include "tools/CDiffViewerDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

using namespace qm::resources;
using results::Column;

// Serves twice, as the database's own path and as the stored "Database" setting, so the window
// reports on a database whose path agrees with its settings.
const QString IniPath = QStringLiteral("/databases/web/srcsafe.ini");

// Three versions of index.htm and one each of "-a page.htm", gone.htm and notes.txt give the six
// rows that the tests count. Changing this tree changes that number.
const QString Description = QStringLiteral(R"(
Web/
  index.htm
    3 | admin | 2006-03-09 | | third
    2 | admin | 2006-03-05 | | second
    1 | admin | 2006-03-01 | | first
  My "Best" Site/
    -a page.htm
      1 | admin | 2006-03-01 | | first
  gone.htm [deleted]
    1 | admin | 2006-03-01 | | first
  notes.txt
    1 | admin | 2006-03-01 | | first
)");

class WindowShowDifferencesTest : public ::testing::Test
{
protected:
    // All settings are written here, before a test constructs its window on the same store, so
    // that pressing Report is enough to fill the list.
    WindowShowDifferencesTest() : Database(Description)
    {
        Database.SetIniPath(IniPath);
        // Each version's content carries its number ("index 1" to "index 3"), so a fetched file
        // shows which version it came from.
        for (int version = 1; version <= 3; ++version)
            Database.SetContent(QStringLiteral("$/Web/index.htm"), version, "index " + QByteArray::number(version));
        Database.SetContent(QStringLiteral("$/Web/My \"Best\" Site/-a page.htm"), 1, "a page");
        Database.SetContent(QStringLiteral("$/Web/notes.txt"), 1, "notes");
        SettingsStore& store = Settings.Store();
        WriteProfileString(store, QStringLiteral("Settings"), QStringLiteral("Database"), IniPath);
        // With 0 the deleted gone.htm stays among the rows, where the test of a deleted file has
        // to select it.
        WriteProfileInt(store, QStringLiteral("Settings"), QStringLiteral("IgnoreDeleted"), 0);
        query::QueryDefinition definition;
        definition.FindFilter = query::FindKind::AllVersions;
        definition.TypeFilter = query::BoundKind::Date;
        // The date lies well before the oldest version (2006-03-01), so the query matches the
        // whole tree.
        definition.DateAfter = OleDate::FromDateAndTime(QDate(1990, 1, 1), QTime(0, 0));
        query::StoreQuery(definition, store);
    }

    // The folder checks sit here and not in the constructor because a fatal ASSERT returns from
    // the function it is in, which a constructor does not allow.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Working copies in a folder whose name holds a space and quotes.
        Work = Dir.filePath(QStringLiteral("my \"work\" copy"));
        ASSERT_TRUE(QDir().mkpath(Work));
        // These two files get a real working copy. notes.txt is given a local path below but no
        // file, and gone.htm gets neither.
        for (const QString& name : {QStringLiteral("index.htm"), QStringLiteral("-a page.htm")}) {
            QFile file(Work + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("working copy");
        }
        Database.SetLocalPath(QStringLiteral("$/Web/index.htm"), Work + QStringLiteral("/index.htm"));
        Database.SetLocalPath(QStringLiteral("$/Web/My \"Best\" Site/-a page.htm"),
                              Work + QStringLiteral("/-a page.htm"));
        // A path in Windows form, which the command has to answer with a message instead of a
        // comparison; see the cases of NothingStartsWithoutSayingWhy.
        Database.SetLocalPath(QStringLiteral("$/Web/notes.txt"), QStringLiteral("C:\\work\\notes.txt"));
    }

    // A stand-in tool of its own for each use, configured as the difference tool.
    std::unique_ptr<StandInProgram> ConfigureTool(const QString& name)
    {
        // The name becomes a file in Dir. A different name for each use keeps the record of one
        // run from being taken for that of the next.
        auto tool = std::make_unique<StandInProgram>(Dir.path(), name);
        Settings.Store().WriteString(Setting::DiffToolPath, tool->Path());
        return tool;
    }

    // Shows a window and presses Report. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value, so after a failure the caller still gets the window.
    std::unique_ptr<app::CQuillmarkDlg> ReportInWindow()
    {
        auto window = std::make_unique<app::CQuillmarkDlg>(Settings.Store(), Database.Factory());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseClick(FindControl<QWidget>(*window, IdReport), Qt::LeftButton);
        EXPECT_EQ(window->RowCount(), 6);
        return window;
    }

    // Selects the rows of the given "Path/Name@Ver" texts; the list's own order decides which
    // comes first.
    static void Select(app::CQuillmarkDlg& window, const QStringList& rows)
    {
        results::ResultsList& list = window.Results();
        // Rows are found in the store but selected through the model, so rows still pending are
        // shown first to give each of them a model index.
        list.Model().ShowPendingRows();
        list.clearSelection();
        for (int row = 0; row < list.RowCount(); ++row) {
            // Builds for example "$/Web/index.htm@2". The deleted file has an empty version cell,
            // so its text ends at the sign: "$/Web/gone.htm@".
            const QString text = list.Store().CellText(row, static_cast<int>(Column::Path)) + QLatin1Char('/') +
                                 list.Store().CellText(row, static_cast<int>(Column::Name)) + QLatin1Char('@') +
                                 list.Store().CellText(row, static_cast<int>(Column::Version));
            if (rows.contains(text))
                list.selectionModel()->select(list.Model().index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Catches a mistyped or absent row text, which would otherwise leave a smaller selection
        // and test something else.
        EXPECT_EQ(list.SelectedCount(), rows.size());
    }

    // Where a fetched version is expected: project "/Web" (without the "$") and file "index.htm.2"
    // give "/Web/index.htm.2" below the temporary root.
    static QString Fetched(const QString& project, const QString& file)
    {
        return CacheHome::TemporaryRoot() + project + QLatin1Char('/') + file;
    }

    // A file that cannot be opened reads as "<missing>", so a failed comparison tells it apart
    // from an empty file.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Declared first, so it is set up before the other members and destroyed after them.
    CacheHome Cache;
    MemoryDatabase Database;
    TemporarySettings Settings;
    // Collects the messages of the window. Tests that take several steps clear Messages before
    // each, so that a count of one belongs to the step just made.
    app::UserPrompts::Script Prompts;
    QTemporaryDir Dir;
    // Empty until SetUp has run; the constructor must not use it.
    QString Work;
};

TEST_F(WindowShowDifferencesTest, OneRowAgainstItsWorkingCopyAndTwoRowsAgainstEachOther)
{
    const auto window = ReportInWindow();
    struct Case
    {
        const char* Name;
        QStringList Rows;
        // Left empty where the order of the two files depends on the list; the loop then works the
        // expected paths out from the selection.
        QStringList Arguments;
    };
    const Case cases[] = {
        {"one row and its working copy",
         {QStringLiteral("$/Web/index.htm@2")},
         {Fetched(QStringLiteral("/Web"), QStringLiteral("index.htm.2")), Work + QStringLiteral("/index.htm")}},
        {"two rows, the upper one first",
         {QStringLiteral("$/Web/index.htm@1"), QStringLiteral("$/Web/index.htm@3")},
         {}},
        {"names with spaces, quotes and a leading dash",
         {QStringLiteral("$/Web/My \"Best\" Site/-a page.htm@1")},
         {Fetched(QStringLiteral("/Web/My \"Best\" Site"), QStringLiteral("-a page.htm.1")),
          Work + QStringLiteral("/-a page.htm")}},
    };
    // Numbers the tools (diff1, diff2, diff3) and also tells the content check below which case is
    // running.
    int run = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        const auto tool = ConfigureTool(QStringLiteral("diff%1").arg(++run));
        Select(*window, row.Rows);
        QStringList expected = row.Arguments;
        if (expected.isEmpty()) {
            // The selected rows are read back in the list's order, which is the order the tool
            // must receive. The path is built for index.htm alone, so a case with empty Arguments
            // may hold no other file.
            for (const results::RowTexts& texts : window->Results().SelectedRowTexts())
                expected << Fetched(QStringLiteral("/Web"),
                                    QStringLiteral("index.htm.") + texts[static_cast<std::size_t>(Column::Version)]);
        }
        EXPECT_TRUE(window->RouteCommand(CommandShowDifferences));
        // The tool is a separate process: its arguments can be read once it has run, not as soon
        // as the command returns.
        ASSERT_TRUE(tool->WaitForRun());
        EXPECT_EQ(tool->Arguments(), expected);
        // The first argument is a fetched version in all three cases. Five characters are enough
        // to tell the files apart: the third case starts with "a pag" from "a page", the others
        // with "index".
        EXPECT_EQ(Read(expected[0]).left(5), row.Rows.size() == 1 && run == 3 ? "a pag" : "index");
    }
    // Version 2 was fetched by the first case, so this also shows that the two later commands left
    // that file in place with its full content.
    EXPECT_EQ(Read(Fetched(QStringLiteral("/Web"), QStringLiteral("index.htm.2"))), QByteArray("index 2"));
    EXPECT_TRUE(Prompts.Messages.isEmpty());
}

TEST_F(WindowShowDifferencesTest, VersionsComeFromTheDatabaseTheRowsCameFrom)
{
    // Another database at the same path, as when the one there is replaced between two reports.
    MemoryDatabase replacement(Description);
    // Same path and same tree as the first database, so neither the path nor the rows can tell the
    // two apart. The contents do: "replaced 1" here against "index 1" there.
    replacement.SetIniPath(IniPath);
    for (int version = 1; version <= 3; ++version)
        replacement.SetContent(QStringLiteral("$/Web/index.htm"), version, "replaced " + QByteArray::number(version));
    const MemoryDatabase* current = &Database;
    // The factory captures the pointer by reference, so assigning to current changes what the next
    // session opens. The window is declared after current and replacement, and is therefore
    // destroyed before them.
    auto window =
        std::make_unique<app::CQuillmarkDlg>(Settings.Store(), [&current] { return current->CreateSession(); });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseClick(FindControl<QWidget>(*window, IdReport), Qt::LeftButton);
    ASSERT_EQ(window->RowCount(), 6);

    // The next Report opens the replacement, then refuses its query (no label text to match).
    current = &replacement;
    query::QueryDefinition refused;
    refused.FindFilter = query::FindKind::LabelsContaining;
    query::StoreQuery(refused, Settings.Store());
    QTest::mouseClick(FindControl<QWidget>(*window, IdReport), Qt::LeftButton);
    ASSERT_EQ(window->RowCount(), 6) << "a refused query leaves the rows";

    const auto tool = ConfigureTool(QStringLiteral("diff"));
    // With two rows both arguments are fetched versions; a single row would bring in a working
    // copy, which says nothing about the database.
    Select(*window, {QStringLiteral("$/Web/index.htm@1"), QStringLiteral("$/Web/index.htm@3")});
    EXPECT_TRUE(window->RouteCommand(CommandShowDifferences));
    ASSERT_TRUE(tool->WaitForRun());
    ASSERT_EQ(tool->Arguments().size(), 2);
    // "index " at the start means the first database. Had the versions been fetched through the
    // session opened by the refused Report, they would start with "replaced ".
    for (const QString& fetched : tool->Arguments())
        EXPECT_TRUE(Read(fetched).startsWith("index ")) << fetched.toStdString() << ": " << Read(fetched).toStdString();
    EXPECT_TRUE(Prompts.Messages.isEmpty());
}

TEST_F(WindowShowDifferencesTest, NothingStartsWithoutSayingWhy)
{
    const auto window = ReportInWindow();
    // The tool is a working one, so when nothing starts the reason lies in the selected rows or
    // their files. The HasRun checks further down cover all the steps before them as well.
    const auto tool = ConfigureTool(QStringLiteral("diff"));
    struct Case
    {
        const char* Name;
        QStringList Rows;
        // Compared as the beginning of the message, so the text may go on after it.
        QString Message; // "" for no message at all
    };
    const Case cases[] = {
        {"three rows", {"$/Web/index.htm@1", "$/Web/index.htm@2", "$/Web/index.htm@3"}, QString()},
        {"a deleted file",
         {"$/Web/gone.htm@"},
         QStringLiteral("$/Web/gone.htm is deleted: it has no version to compare.")},
        {"a working folder that is a Windows path",
         {"$/Web/notes.txt@1"},
         QStringLiteral("$/Web/notes.txt has no working copy on this computer")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        Prompts.Messages.clear();
        Select(*window, row.Rows);
        window->RouteCommand(CommandShowDifferences);
        if (row.Message.isEmpty()) {
            EXPECT_TRUE(Prompts.Messages.isEmpty());
        } else {
            ASSERT_EQ(Prompts.Messages.size(), 1);
            EXPECT_TRUE(Prompts.Messages[0].Text.startsWith(row.Message)) << Prompts.Messages[0].Text.toStdString();
        }
    }

    Prompts.Messages.clear();
    // The database still names this local path, but the file is gone. The steps after this one
    // select two rows, which need no working copy and so get as far as fetching.
    QFile::remove(Work + QStringLiteral("/index.htm"));
    Select(*window, {QStringLiteral("$/Web/index.htm@2")});
    window->RouteCommand(CommandShowDifferences);
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(Work + QStringLiteral("/index.htm does not exist")));
    EXPECT_FALSE(tool->HasRun());

    // A link planted in the private root: nothing is written through it, and the message blames
    // the local folder, not SourceSafe.
    const QString outside = Dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    const QString planted = CacheHome::TemporaryRoot() + QStringLiteral("/Web");
    // A link cannot be created where something already has the name, so the folder goes first.
    // removeRecursively also returns true if there is no such folder.
    ASSERT_TRUE(QDir(planted).removeRecursively());
    ASSERT_TRUE(QFile::link(outside, planted));
    Prompts.Messages.clear();
    Select(*window, {QStringLiteral("$/Web/index.htm@1"), QStringLiteral("$/Web/index.htm@2")});
    window->RouteCommand(CommandShowDifferences);
    ASSERT_EQ(Prompts.Messages.size(), 1);
    // The message names the folder where the link stands, not the folder the link leads to.
    EXPECT_EQ(Prompts.Messages[0].Text,
              QStringLiteral("Version 1 of $/Web/index.htm could not be written to %1: a symbolic link is in the way, "
                             "and is not followed.")
                  .arg(planted));
    // An empty listing shows that no version was written through the link to its target.
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(tool->HasRun());
    // Removes the link itself and not its target, so that the next step can write its versions
    // below the root again.
    QFile::remove(planted);

    // A file with the execute right that is no program: the start fails, and says so.
    QFile broken(Dir.filePath(QStringLiteral("broken")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The literal is in two parts because a hex escape takes in every hex digit that follows: in
    // one piece the E of "ELF" would become part of the escape.
    broken.write("\x7f"
                 "ELF but nothing more");
    // Closing writes out the buffered bytes and ends the write access; on Linux a file still open
    // for writing cannot be executed, which would make the start fail for another reason.
    broken.close();
    // The execute right lets the file pass as a program. Without it the command would bring up the
    // dialog, as AToolPathThatNamesNoProgramBringsUpTheDialog shows, and no start would be tried.
    broken.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Settings.Store().WriteString(Setting::DiffToolPath, broken.fileName());
    Prompts.Messages.clear();
    Select(*window, {QStringLiteral("$/Web/index.htm@1"), QStringLiteral("$/Web/index.htm@2")});
    window->RouteCommand(CommandShowDifferences);
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_EQ(Prompts.Messages[0].Text,
              QStringLiteral("The difference tool %1 could not be started.").arg(broken.fileName()));
}

// Answers each showing of the Configure Difference Tool dialog with the next of its actions, each
// of which ends by closing the dialog; counts the showings. A message box over the dialog is read
// and closed.
class DialogAnswers
{
public:
    using Action = std::function<void(tools::CDiffToolDlg&)>;
    // The dialog is modal and holds the test inside the command, so the answers come from timers
    // that run in the dialog's own event loop. Construct the object before the command and keep it
    // until the command returns.
    explicit DialogAnswers(QList<Action> actions) : m_Actions(std::move(actions))
    {
        // A timer of its own: the box opens inside the other's action, while that timer waits.
        QObject::connect(&m_BoxTimer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box is answered if its parent is the tool dialog; other message boxes are left
            // alone.
            if (box != nullptr && box->isVisible() && qobject_cast<tools::CDiffToolDlg*>(box->parentWidget())) {
                Said.append(box->text());
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_BoxTimer.start(5);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<tools::CDiffToolDlg*>(QApplication::activeModalWidget());
            // While a box lies over the dialog the active modal widget is the box, the cast gives
            // null, and this tick does nothing.
            if (dialog == nullptr || !dialog->isVisible())
                return;
            ++Shown;
            // A showing with no action left is still counted and then cancelled, so an unexpected
            // dialog fails the test's count instead of blocking it for good.
            if (m_Actions.isEmpty()) {
                dialog->reject();
                return;
            }
            // The action is taken off the list before it runs, so the next showing gets the next
            // one.
            m_Actions.takeFirst()(*dialog);
        });
        m_Timer.start(5);
    }

    // Makes an action that enters the path and clicks the button. Both are captured by value,
    // because the action runs after this call has returned.
    static Action Type(const QString& path, int button)
    {
        return [path, button](tools::CDiffToolDlg& dialog) {
            FindControl<QLineEdit>(dialog, IdToolPath)->setText(path);
            QTest::mouseClick(FindControl<QPushButton>(dialog, button), Qt::LeftButton);
        };
    }

    int Shown = 0;
    QStringList Said;

private:
    QList<Action> m_Actions;
    QTimer m_Timer;
    QTimer m_BoxTimer;
};

TEST_F(WindowShowDifferencesTest, AToolPathThatNamesNoProgramBringsUpTheDialog)
{
    const auto window = ReportInWindow();
    const StandInProgram tool(Dir.path(), QStringLiteral("chosen"));
    // The last argument, false, leaves out the execute right: the file exists but is no program.
    const StandInProgram notExecutable(Dir.path(), QStringLiteral("plain"), false);
    Settings.Store().WriteString(Setting::DiffToolPath, notExecutable.Path());
    Select(*window, {QStringLiteral("$/Web/index.htm@1"), QStringLiteral("$/Web/index.htm@3")});
    {
        // A folder is no program either: the dialog comes up again after that OK.
        QString shownPath;
        // The first action notes the path the dialog came up with before Type overwrites it.
        // shownPath is declared ahead of answers because the action holds a reference to it.
        DialogAnswers answers({[&shownPath, this](tools::CDiffToolDlg& dialog) {
                                   shownPath = FindControl<QLineEdit>(dialog, IdToolPath)->text();
                                   DialogAnswers::Type(Dir.path(), IdDiffToolOk)(dialog);
                               },
                               DialogAnswers::Type(tool.Path(), IdDiffToolOk)});
        window->RouteCommand(CommandShowDifferences);
        // One showing for the stored file that cannot be executed and one for the folder typed
        // into the first; the third path, a real program, ends it.
        EXPECT_EQ(answers.Shown, 2);
        EXPECT_EQ(shownPath, notExecutable.Path());
        // One text, for the folder. The unusable path that was already stored brings up the dialog
        // without a box.
        EXPECT_EQ(answers.Said, QStringList{tools::CDiffToolDlg::ToolNotFoundMessage(Dir.path())})
            << "the folder is named before the dialog closes";
    }
    ASSERT_TRUE(tool.WaitForRun());
    EXPECT_EQ(tool.Arguments().size(), 2);
    EXPECT_EQ(Settings.Store().GetString(Setting::DiffToolPath), tool.Path()) << "OK stored the path";

    EXPECT_TRUE(Prompts.Messages.isEmpty());
}

TEST_F(WindowShowDifferencesTest, WithoutAToolTheBuiltInViewerShowsThem)
{
    const auto window = ReportInWindow();
    Select(*window, {QStringLiteral("$/Web/index.htm@1"), QStringLiteral("$/Web/index.htm@3")});
    // A function and not a stored list, because viewers come and go during the test and each check
    // needs the present children.
    const auto viewers = [&window] { return window->findChildren<tools::CDiffViewerDlg*>(); };

    // Nothing stored and no known tool on PATH: no dialog, the viewer opens on the two versions.
    const StandInProgram never(Dir.path(), QStringLiteral("never"));
    Settings.Store().WriteString(Setting::DiffToolPath, QString());
    const QByteArray path = qgetenv("PATH");
    // Work holds two .htm files and no program, so a search of PATH finds no tool, whatever is
    // installed on the machine.
    qputenv("PATH", QFile::encodeName(Work));
    {
        // No showing is expected. The Cancel is there so that a dialog that did appear would be
        // closed and counted.
        DialogAnswers answers({DialogAnswers::Type(never.Path(), IdDiffToolCancel)});
        window->RouteCommand(CommandShowDifferences);
        EXPECT_EQ(answers.Shown, 0);
    }
    // PATH belongs to the whole process, so it is restored before the next ASSERT, which could
    // leave the test early.
    qputenv("PATH", path);
    ASSERT_EQ(viewers().size(), 1);
    tools::CDiffViewerDlg& viewer = *viewers().front();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("$/Web/index.htm (version 1) - $/Web/index.htm (version 3)"));
    // The two versions hold "index 1" and "index 3", so there must be at least one change.
    EXPECT_FALSE(viewer.Difference().ChangeStarts().empty());
    viewer.close();
    // The closed viewer is deleted by a posted event, which would otherwise wait for an event
    // loop. After this line the reference viewer must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewers().isEmpty()) << "a closed viewer is gone";

    // A stored tool that names nothing brings up the dialog; Cancel there shows and starts nothing.
    Settings.Store().WriteString(Setting::DiffToolPath, Work);
    {
        DialogAnswers answers({DialogAnswers::Type(never.Path(), IdDiffToolCancel)});
        window->RouteCommand(CommandShowDifferences);
        EXPECT_EQ(answers.Shown, 1);
    }
    EXPECT_TRUE(viewers().isEmpty());

    // Chosen in the dialog over a tool that names nothing, it is stored and used from then on.
    {
        // The path field keeps the folder stored above. OK is accepted all the same once the box
        // is checked, and the dialog does not come back.
        DialogAnswers answers({[](tools::CDiffToolDlg& dialog) {
            QTest::mouseClick(FindControl<QCheckBox>(dialog, IdDiffToolBuiltInViewer), Qt::LeftButton);
            EXPECT_FALSE(FindControl<QLineEdit>(dialog, IdToolPath)->isEnabled());
            QTest::mouseClick(FindControl<QPushButton>(dialog, IdDiffToolOk), Qt::LeftButton);
        }});
        window->RouteCommand(CommandShowDifferences);
        EXPECT_EQ(answers.Shown, 1);
    }
    EXPECT_EQ(viewers().size(), 1);
    EXPECT_EQ(Settings.Store().GetInt(Setting::DiffToolBuiltInViewer), 1);
    const StandInProgram tool(Dir.path(), QStringLiteral("tool"));
    Settings.Store().WriteString(Setting::DiffToolPath, tool.Path());
    window->RouteCommand(CommandShowDifferences);
    // The viewer of the previous command is still open, and this command adds a second one.
    EXPECT_EQ(viewers().size(), 2);
    // Gives a tool that was started by mistake time to leave its record; checked at once, HasRun
    // could be false merely because the process had not got that far.
    QTest::qWait(100);
    EXPECT_FALSE(tool.HasRun()) << "the viewer is chosen over a tool that would start";
    EXPECT_FALSE(never.HasRun());
    EXPECT_TRUE(Prompts.Messages.isEmpty());
}

TEST_F(WindowShowDifferencesTest, DiffConfigOpensTheDialog)
{
    // The window is not shown and no report is made: the button needs neither rows nor a database
    // session from a report.
    auto window = std::make_unique<app::CQuillmarkDlg>(Settings.Store(), Database.Factory());
    const QString missing = Dir.filePath(QStringLiteral("meld"));
    DialogAnswers answers({DialogAnswers::Type(missing, IdDiffToolOk)});
    QTest::mouseClick(FindControl<QWidget>(*window, IdDiffConfig), Qt::LeftButton);
    EXPECT_EQ(answers.Shown, 1);
    // The missing program is named in a box, yet OK keeps the path and the dialog closes after one
    // showing. Show Differences, by contrast, asks again.
    EXPECT_EQ(answers.Said, QStringList{tools::CDiffToolDlg::ToolNotFoundMessage(missing)});
    EXPECT_EQ(Settings.Store().GetString(Setting::DiffToolPath), missing);
}

} // namespace
} // namespace qm::test
