// SPDX-License-Identifier: MIT
#include "app/DatabaseSelection.h"
#include "app/UserPrompts.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"
#include "tests/app/TreeNames.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/MemoryDatabase.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace qm::test {
namespace {

using app::DatabaseSelection;
using app::UserPrompts;
using sourcesafe::ProjectTree;
using sourcesafe::SessionFactory;
using sourcesafe::SourceSafeItem;
using sourcesafe::SourceSafeSession;

// Sessions that open whichever in-memory database is registered under the srcsafe.ini path, as
// the engine opens the database that lies at the path; paths compare ignoring case.
class Databases
{
public:
    // Keeps the address only, so the database has to outlive this registry and the sessions it
    // hands out. The key is folded to lower case: a second Add of the same path in other letters
    // replaces the first.
    void Add(const QString& iniPath, const MemoryDatabase& database) { m_Databases[iniPath.toLower()] = &database; }
    // Counts attempts, not successes: a path that is not registered or a wrong password raises it
    // too. Tests take the value before an action and compare, since opening the first database has
    // already counted.
    int Opens() const { return *m_Opens; }

    // The returned function holds a pointer to this object and reads the map only when a session
    // opens, so databases may still be added after a window has been given the factory.
    SessionFactory Factory() const
    {
        return [this]() -> std::unique_ptr<SourceSafeSession> { return std::make_unique<Session>(*this); };
    }

private:
    // Stands between the tree and a MemoryDatabase: which database it serves is decided by the
    // path given to OpenDatabase, not when the session is made. Until then it has no inner session
    // and behaves as closed.
    class Session : public SourceSafeSession
    {
    public:
        explicit Session(const Databases& databases) : m_Databases(databases) {}

        // The code page is dropped, so nothing checked over these sessions can depend on it.
        void SetCodePage(const QString&) override {}
        void OpenDatabase(const QString& iniPath, const QString& userName, const QString& password) override
        {
            // Raised before the lookup, so that an open that fails is counted as well. This is
            // what lets a test show that an entry was not even tried.
            ++*m_Databases.m_Opens;
            // Folded as in Add, so AlphaIni.toUpper() reaches the same database as AlphaIni. The
            // list under test tells the two apart, and both can therefore be opened while standing
            // as two entries.
            const auto found = m_Databases.m_Databases.find(iniPath.toLower());
            // An unregistered path throws before m_Session is touched, so a session opened earlier
            // would stay as it was.
            if (found == m_Databases.m_Databases.end())
                throw sourcesafe::SourceSafeError(sourcesafe::ErrorCode::BadIni, "no srcsafe.ini");
            // The inner session is replaced before it is opened. When the credentials are refused
            // the exception passes through and the new session remains, so IsOpen then answers for
            // that one.
            m_Session = found->second->CreateSession();
            m_Session->OpenDatabase(iniPath, userName, password);
        }
        bool IsOpen() const override { return m_Session && m_Session->IsOpen(); }
        QStringList UserNames() const override { return m_Session ? m_Session->UserNames() : QStringList(); }
        std::unique_ptr<SourceSafeItem> GetItem(const QString& path, bool deleted) const override
        {
            // Asking for an item before any database was found is an error, whereas UserNames
            // answers the same state with an empty list.
            if (!m_Session)
                throw sourcesafe::SourceSafeError(sourcesafe::ErrorCode::NotOpen, "not open");
            return m_Session->GetItem(path, deleted);
        }

    private:
        // A reference back to the registry, which must therefore live longer than each session
        // made from it.
        const Databases& m_Databases;
        std::unique_ptr<SourceSafeSession> m_Session;
    };

    std::map<QString, const MemoryDatabase*> m_Databases;
    // Held through a pointer because sessions see the registry as const: the number pointed to can
    // still be raised from there, which a plain int member would not allow.
    std::shared_ptr<int> m_Opens = std::make_shared<int>(0);
};

// The part of the main window that the selection works on: real widgets, the fields, and the
// routing of the combo's choice and the tree's selection as the window does it.
class Window : public app::DatabaseSelectionHost
{
public:
    // Builds the widgets first, then the selection that refers to them, then the signal
    // connection, and last copies the fields into the widgets. The default name is the one user
    // that the guarded database is given.
    explicit Window(const SessionFactory& factory, const QString& userName = QStringLiteral("admin"))
    {
        // The four controls are children of Widget, which deletes them; the raw pointers here own
        // nothing.
        Tree = new ProjectTree(factory, &Widget);
        Combo = new QComboBox(&Widget);
        UserEdit = new QLineEdit(&Widget);
        PasswordEdit = new QLineEdit(&Widget);
        // Needs the combo and the tree to exist, hence the optional that is filled here and not in
        // an initializer. The selection works on the window's own fields: FoundText is emptied
        // through them.
        Selection.emplace(
            *this, *Combo, *Tree, app::DatabaseFields{DatabasePath, UserName, Password, FoundText}, Folders);
        // Connected only after Selection is filled, because UpdateControls pulls the fields and
        // PullFields reads Selection. An empty path arrives here when the tree has no selected
        // project.
        QObject::connect(Tree, &ProjectTree::SelectedProjectChanged, [this](const QString& path) {
            ProjectPath = path;
            UpdateControls();
        });
        UserName = userName;
        // Puts the user name into its edit. DatabasePath is still empty, which matches no entry,
        // so the list stays without a selection.
        PushFields();
    }

    void PullFields() override
    {
        // Overwrites the field with the entry selected now; with no entry selected the path
        // becomes empty. A test that assigns DatabasePath by hand must do so after any pull, or
        // lose the value.
        DatabasePath = Selection->SelectedDatabase();
        UserName = UserEdit->text();
        Password = PasswordEdit->text();
    }
    void PushFields() override
    {
        // The path is looked up, not added: one that is not in the list leaves the combo with no
        // entry selected, and the next PullFields then empties DatabasePath.
        Selection->SelectEntryFor(DatabasePath);
        UserEdit->setText(UserName);
        PasswordEdit->setText(Password);
    }
    void UpdateControls() override
    {
        PullFields();
        // Remembers which database was selected when the controls were last updated, so that a
        // test can tell whether the update came after the new entry had been selected and not
        // before.
        DatabaseAtLastUpdate = DatabasePath;
    }
    // Only counted. Choosing an entry is expected to clear the results once, while browsing and
    // failed choices are expected to leave them.
    void ClearResults() override { ++ResultClears; }
    void FocusPassword() override { ++PasswordFocused; }

    QStringList Entries() const
    {
        QStringList entries;
        for (int index = 0; index < Combo->count(); ++index)
            entries.append(Combo->itemText(index));
        return entries;
    }
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments, and hides the helper of the namespace.
    QStringList RootChildren() const { return test::RootChildren(*Tree); }
    // The user moves the combo's selection down one entry with the keyboard and stays there.
    void ChooseNextEntry()
    {
        Combo->setFocus();
        // With no entry selected yet, the key moves to the first one, which is how a list of one
        // entry is chosen from.
        QTest::keyClick(Combo, Qt::Key_Down);
        Settle();
    }
    // Waits until an entry reached with the keys has been opened.
    void Settle()
    {
        // Runs the event loop while waiting, which the delayed opening needs in order to happen.
        // The 5000 ms are an upper limit; the wait ends as soon as no choice is pending.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Selection->ChoicePending(); }, 5000));
    }

    // Declared first and so destroyed last: Selection, the last member, is gone before the combo
    // and the tree it refers to are deleted with their parent.
    QWidget Widget;
    ProjectTree* Tree;
    QComboBox* Combo;
    QLineEdit* UserEdit;
    QLineEdit* PasswordEdit;
    QString DatabasePath;
    QString UserName;
    QString Password;
    // Starts with a text so that emptying it can be seen.
    QString FoundText = QStringLiteral("Files Found: 3");
    QString ProjectPath;
    QString DatabaseAtLastUpdate;
    int ResultClears = 0;
    int PasswordFocused = 0;
    TemporarySettings Settings;
    // Refers to the store of Settings, which has to be declared before it; Selection in turn takes
    // Folders and comes after both.
    app::DialogFolders Folders{Settings.Store()};
    std::optional<DatabaseSelection> Selection;
};

// These paths name no real files, only keys of the registry. Their order matters: alpha, beta,
// guarded, missing is how the list sorts them, and so decides which entry the Down key reaches.
// MissingIni is never registered, so opening it throws.
const QString AlphaIni = QStringLiteral("/vss/alpha/srcsafe.ini");
const QString BetaIni = QStringLiteral("/vss/beta/srcsafe.ini");
const QString GuardedIni = QStringLiteral("/vss/guarded/srcsafe.ini");
const QString MissingIni = QStringLiteral("/vss/missing/srcsafe.ini");

// The full text shown when a choice from the list fails, with the path that was chosen and not the
// one returned to. The same text is expected when there was no earlier database.
QString RestoredMessage(const QString& chosen)
{
    return QStringLiteral("The SourceSafe database '") + chosen +
           QStringLiteral("'\ncould not be found or could not be opened.\n\n"
                          "The previously open database has been restored.");
}

// Shown when a browsed file does not open, whatever the reason: a missing file and a refused
// password give the same words, and no path is named.
const QString BrowseFailureMessage = QStringLiteral("Please ensure that the user name and password are correct and "
                                                    "\nthat the named user has the correct access rights.");

// Three databases in memory behind one window. Members are declared in the order they depend on
// each other: the databases, the registry that points to them, then the window whose sessions use
// the registry. Destruction runs the other way.
class DatabaseSelectionTest : public testing::Test
{
protected:
    // Runs after m_Window has been built, which works because its factory looks paths up only on
    // opening. Alpha and Beta get no user of their own here and open for admin with an empty
    // password.
    DatabaseSelectionTest()
    {
        m_Guarded.AddUser(QStringLiteral("admin"), QStringLiteral("secret"));
        m_Databases.Add(AlphaIni, m_Alpha);
        m_Databases.Add(BetaIni, m_Beta);
        m_Databases.Add(GuardedIni, m_Guarded);
    }

    MemoryDatabase m_Alpha{QStringLiteral("Apps/\nTools/\n")};
    MemoryDatabase m_Beta{QStringLiteral("Beta/\n")};
    MemoryDatabase m_Guarded{QStringLiteral("Vault/\n")};
    Databases m_Databases;
    Window m_Window{m_Databases.Factory()};
};

// Two paths are one entry only when they name the same file: the list keeps a path in other
// letters, or one that begins another, as an entry of its own.
TEST_F(DatabaseSelectionTest, EntriesStaySortedIgnoringCaseAndAreMatchedByTheirWholePath)
{
    DatabaseSelection& selection = *m_Window.Selection;
    // Added is what AddDatabase returns: false for an empty path and for one already there.
    // "/c/b/../b//srcsafe.ini" tidies to "/c/b/srcsafe.ini", the first row, and is refused, while
    // a difference in letters alone is enough for a new entry.
    const struct
    {
        const char* Name;
        QString Path;
        bool Added;
    } additions[] = {
        {"first entry", QStringLiteral("/c/b/srcsafe.ini"), true},
        {"sorts before", QStringLiteral("/C/A/srcsafe.ini"), true},
        {"sorts after, other case", QStringLiteral("/c/C/srcsafe.ini"), true},
        {"same path in other letters", QStringLiteral("/c/a/SRCSAFE.INI"), true},
        {"the beginning of an entry", QStringLiteral("/c/b/src"), true},
        {"the same file written otherwise", QStringLiteral("/c/b/../b//srcsafe.ini"), false},
        {"empty", QString(), false},
        {"longer than an entry", QStringLiteral("/c/b/srcsafe.ini.old"), true},
    };
    for (const auto& row : additions) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(selection.AddDatabase(row.Path), row.Added);
    }
    // Ignoring case puts "/c/C/srcsafe.ini" last; ordered by character code, its capital C would
    // come before "/c/a". The two paths equal but for case stand side by side, the one added later
    // second.
    EXPECT_EQ(m_Window.Entries(),
              QStringList({QStringLiteral("/C/A/srcsafe.ini"),
                           QStringLiteral("/c/a/SRCSAFE.INI"),
                           QStringLiteral("/c/b/src"),
                           QStringLiteral("/c/b/srcsafe.ini"),
                           QStringLiteral("/c/b/srcsafe.ini.old"),
                           QStringLiteral("/c/C/srcsafe.ini")}));
    // Adding selects nothing, not even in a list that was empty.
    EXPECT_EQ(m_Window.Combo->currentIndex(), -1);

    // Entry is the position in the sorted list above, -1 for none. "/c/./b/srcsafe.ini" tidies to
    // the entry at 3.
    const struct
    {
        const char* Name;
        QString Text;
        int Entry;
    } lookups[] = {
        {"exact", QStringLiteral("/c/C/srcsafe.ini"), 5},
        {"other letters", QStringLiteral("/C/B/SRCSAFE.INI"), -1},
        {"the beginning of one", QStringLiteral("/c/b"), -1},
        {"written otherwise", QStringLiteral("/c/./b/srcsafe.ini"), 3},
        {"none", QStringLiteral("/d/"), -1},
        {"empty", QString(), -1},
    };
    for (const auto& row : lookups) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(selection.EntryFor(row.Text), row.Entry);
        // The rows share one combo, so a row that matches nothing also shows that the old
        // selection is dropped: "other letters" comes right after entry 5 was selected and must
        // end at -1.
        selection.SelectEntryFor(row.Text);
        EXPECT_EQ(m_Window.Combo->currentIndex(), row.Entry);
    }
}

TEST_F(DatabaseSelectionTest, ChoosingAnEntryOpensItClearsTheResultsAndLeavesNoProjectSelected)
{
    m_Window.Selection->AddDatabase(AlphaIni);
    m_Window.Selection->AddDatabase(BetaIni);
    m_Window.DatabasePath = AlphaIni;
    m_Window.Selection->OpenLastDatabase();
    // The root has to be selected first, or the empty project path at the end would prove nothing.
    ASSERT_EQ(m_Window.ProjectPath, QStringLiteral("$/"));

    m_Window.ChooseNextEntry();

    EXPECT_EQ(m_Window.DatabasePath, BetaIni);
    EXPECT_EQ(m_Window.Combo->currentText(), BetaIni);
    EXPECT_EQ(m_Window.RootChildren(), QStringList(QStringLiteral("Beta")));
    // One clear in all, so opening the last database at start-up did not add its own.
    EXPECT_EQ(m_Window.ResultClears, 1);
    EXPECT_EQ(m_Window.FoundText, QString());
    // The refilled tree has no current project, and its signal carries that empty path into the
    // field.
    EXPECT_EQ(m_Window.ProjectPath, QString());
}

// Entries passed with the arrow keys are not opened, nor are their failures shown: the entry the
// keys stop on is.
TEST_F(DatabaseSelectionTest, TheArrowKeysOpenTheEntryTheyStopOn)
{
    const QString gone = QStringLiteral("/vss/gone/srcsafe.ini"); // sorts between the two
    for (const QString& path : {AlphaIni, gone, GuardedIni})
        m_Window.Selection->AddDatabase(path);
    m_Window.PasswordEdit->setText(QStringLiteral("secret"));
    // An index set in code is not a user's choice: QComboBox sends activated only for the latter.
    // It merely gives the keys a place to start from.
    m_Window.Combo->setCurrentIndex(0);
    m_Window.PullFields();
    // Taken as late as possible, so that only opens caused by the keys are counted.
    const int opensBefore = m_Databases.Opens();
    UserPrompts::Script prompts;

    m_Window.Combo->setFocus();
    QTest::keyClick(m_Window.Combo, Qt::Key_Down);
    QTest::keyClick(m_Window.Combo, Qt::Key_Down);
    EXPECT_TRUE(m_Window.Selection->ChoicePending());
    // Checked before the event loop runs again: both key presses have been handled, yet neither
    // entry has been tried.
    EXPECT_EQ(m_Databases.Opens(), opensBefore);
    m_Window.Settle();

    EXPECT_TRUE(prompts.Messages.isEmpty()) << "the missing database passed on the way says nothing";
    // The missing path would count as an open too, so a difference of 1 shows that it was skipped
    // and not just kept quiet.
    EXPECT_EQ(m_Databases.Opens() - opensBefore, 1);
    EXPECT_EQ(m_Window.DatabasePath, GuardedIni);
    EXPECT_EQ(m_Window.RootChildren(), QStringList(QStringLiteral("Vault")));
}

TEST_F(DatabaseSelectionTest, AFailedChoiceRestoresThePreviousEntryAndSaysSo)
{
    const struct
    {
        const char* Name;
        QString Chosen;
        QString Password;
    } rows[] = {
        {"wrong password", GuardedIni, QStringLiteral("wrong")},
        {"missing srcsafe.ini", MissingIni, QStringLiteral("secret")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // A window of its own for each row, since entries, selection and counters would carry over
        // from the row before. The registered databases are shared.
        Window window(m_Databases.Factory());
        for (const QString& path : {AlphaIni, row.Chosen})
            window.Selection->AddDatabase(path);
        window.DatabasePath = AlphaIni;
        window.Selection->OpenLastDatabase();
        // Typed only after Alpha has been opened, so the password takes part in the failing choice
        // alone.
        window.PasswordEdit->setText(row.Password);
        window.PullFields();
        UserPrompts::Script prompts;

        window.ChooseNextEntry();

        ASSERT_EQ(prompts.Messages.size(), 1);
        EXPECT_EQ(prompts.Messages[0].Text, RestoredMessage(row.Chosen));
        EXPECT_EQ(prompts.Messages[0].Caption, QStringLiteral("Quillmark"));
        EXPECT_EQ(prompts.Messages[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(prompts.Messages[0].Icon, QMessageBox::Warning);
        EXPECT_EQ(window.Combo->currentText(), AlphaIni);
        EXPECT_EQ(window.DatabasePath, AlphaIni);
        EXPECT_EQ(window.RootChildren(), QStringList({QStringLiteral("Apps"), QStringLiteral("Tools")}));
        // Results belong to the database that stays open, so a failed choice must not clear them.
        EXPECT_EQ(window.ResultClears, 0);
        // The root selected at start-up stays selected in the tree that stayed.
        EXPECT_EQ(window.ProjectPath, QStringLiteral("$/"));
    }
}

TEST_F(DatabaseSelectionTest, AFailedFirstChoiceLeavesNoEntrySelected)
{
    m_Window.Selection->AddDatabase(MissingIni);
    UserPrompts::Script prompts;

    m_Window.ChooseNextEntry();

    ASSERT_EQ(prompts.Messages.size(), 1);
    EXPECT_EQ(prompts.Messages[0].Text, RestoredMessage(MissingIni));
    // There is no earlier entry to go back to, so the list returns to having none selected.
    EXPECT_EQ(m_Window.Combo->currentIndex(), -1);
    EXPECT_EQ(m_Window.DatabasePath, QString());
    EXPECT_FALSE(m_Window.Tree->IsConnected());
}

TEST_F(DatabaseSelectionTest, BrowsingOpensThePickedFileAndAddsItOnce)
{
    // In the last row the registry opens Alpha for the upper-case path, but the list holds it to
    // be another file and gains a second entry, placed after the one it equals but for case.
    const struct
    {
        const char* Name;
        QString Picked;
        QStringList Entries;
        QString Selected;
    } rows[] = {
        {"a new path", BetaIni, {AlphaIni, BetaIni}, BetaIni},
        {"a path in the list", AlphaIni, {AlphaIni}, AlphaIni},
        {"a path in the list in other letters", AlphaIni.toUpper(), {AlphaIni, AlphaIni.toUpper()}, AlphaIni.toUpper()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Window window(m_Databases.Factory());
        window.Selection->AddDatabase(AlphaIni);
        window.DatabasePath = AlphaIni;
        window.Selection->OpenLastDatabase();
        UserPrompts::Script prompts;
        // The answer the scripted file dialog gives; an empty name stands for a cancelled dialog.
        prompts.FileNames.append(row.Picked);

        window.Selection->BrowseDatabase();

        ASSERT_EQ(prompts.FileDialogs.size(), 1);
        EXPECT_EQ(prompts.FileDialogs[0].Title, QStringLiteral("Open Database"));
        // The first browse starts in the home folder, the next one where this one went.
        EXPECT_EQ(prompts.FileDialogs[0].InitialPath, QDir::homePath());
        // The folder of the picked file is stored, "/vss/beta" for BetaIni. It is worked out from
        // the path alone, so the file need not exist.
        EXPECT_EQ(
            GetProfileString(window.Settings.Store(), QStringLiteral("Settings"), QStringLiteral("DatabaseFolder"), {}),
            QFileInfo(row.Picked).absolutePath());
        EXPECT_EQ(prompts.FileDialogs[0].Filter, QStringLiteral("SourceSafe databases (srcsafe.ini);;All files (*)"));
        EXPECT_TRUE(prompts.Messages.isEmpty());
        EXPECT_EQ(window.Entries(), row.Entries);
        EXPECT_EQ(window.Combo->currentText(), row.Selected);
        // The controls were updated after the picked entry had been selected, not with the entry
        // before it.
        EXPECT_EQ(window.DatabaseAtLastUpdate, row.Selected);
        EXPECT_EQ(window.ResultClears, 0);
        // Browsing re-opens even the database already open: the tree is refilled.
        EXPECT_EQ(window.ProjectPath, QString());
    }
}

TEST_F(DatabaseSelectionTest, BrowsingChangesNothingWhenCancelledOrWhenTheFileDoesNotOpen)
{
    // The password box is left empty in each row, and that is already the wrong password for the
    // guarded database.
    const struct
    {
        const char* Name;
        QString Picked;
        bool Message;
    } rows[] = {
        {"cancelled", QString(), false},
        {"missing", MissingIni, true},
        {"wrong password", GuardedIni, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Window window(m_Databases.Factory());
        window.Selection->AddDatabase(AlphaIni);
        window.DatabasePath = AlphaIni;
        window.Selection->OpenLastDatabase();
        const int opensBefore = m_Databases.Opens();
        UserPrompts::Script prompts;
        prompts.FileNames.append(row.Picked);

        window.Selection->BrowseDatabase();

        ASSERT_EQ(prompts.Messages.size(), row.Message ? 1 : 0);
        if (row.Message) {
            EXPECT_EQ(prompts.Messages[0].Text, BrowseFailureMessage);
            EXPECT_EQ(prompts.Messages[0].Caption, QStringLiteral("Unable to Open Vss Database"));
            EXPECT_EQ(prompts.Messages[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            EXPECT_EQ(prompts.Messages[0].Icon, QMessageBox::Critical);
        } else {
            // Cancelling must stop before any session is asked to open, not merely end with the
            // same tree.
            EXPECT_EQ(m_Databases.Opens(), opensBefore);
        }
        // A picked path joins the list only once it has opened.
        EXPECT_EQ(window.Entries(), QStringList(AlphaIni));
        EXPECT_EQ(window.DatabasePath, AlphaIni);
        // The root is still selected, which it would not be if the tree had been refilled, even
        // with the same database.
        EXPECT_EQ(window.ProjectPath, QStringLiteral("$/"));
        EXPECT_EQ(window.RootChildren(), QStringList({QStringLiteral("Apps"), QStringLiteral("Tools")}));
    }
}

// The real file dialog: srcsafe.ini is what it shows first, and "All files" reaches a database
// whose ini has another name, which SourceSafe allows.
TEST_F(DatabaseSelectionTest, BrowsingOffersAllFilesForAnIniOfAnotherName)
{
    // The dialog works on the real file system, so the file has to exist. It may be empty: the
    // sessions look at its path only, which is registered for Beta below.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ini = folder.filePath(QStringLiteral("Main.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    m_Databases.Add(ini, m_Beta);

    QStringList filters;
    QString shownFirst;
    // Set up before browsing, because BrowseDatabase does not return until the dialog closes. The
    // timer fires in the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        shownFirst = dialog->selectedNameFilter();
        // Done before selecting the file, since "Main.ini" does not match the srcsafe.ini filter
        // shown first.
        dialog->selectNameFilter(QStringLiteral("All files (*)"));
        dialog->selectFile(ini);
        // As the Open button does: QFileDialog keeps its own accept() protected.
        static_cast<QDialog*>(dialog)->accept();
    });
    m_Window.Selection->BrowseDatabase();

    EXPECT_EQ(filters,
              QStringList({QStringLiteral("SourceSafe databases (srcsafe.ini)"), QStringLiteral("All files (*)")}));
    EXPECT_EQ(shownFirst, QStringLiteral("SourceSafe databases (srcsafe.ini)"));
    EXPECT_EQ(m_Window.Entries(), QStringList(ini));
    EXPECT_EQ(m_Window.RootChildren(), QStringList(QStringLiteral("Beta")));
}

TEST_F(DatabaseSelectionTest, StartUpOpensTheLastDatabaseWithoutAPasswordAndSelectsTheRoot)
{
    // A last database that opens is added if the list lacks it, and one that is missing is not.
    // One that refuses the empty password stays selected but unopened. An empty ProjectPath also
    // stands for a tree that is not connected.
    const struct
    {
        const char* Name;
        QString Database;
        QStringList Remembered;
        QStringList Entries;
        QString Selected;
        QString ProjectPath;
    } rows[] = {
        {"remembered", AlphaIni, {AlphaIni, BetaIni}, {AlphaIni, BetaIni}, AlphaIni, QStringLiteral("$/")},
        {"not remembered", BetaIni, {AlphaIni}, {AlphaIni, BetaIni}, BetaIni, QStringLiteral("$/")},
        {"needs a password", GuardedIni, {GuardedIni}, {GuardedIni}, GuardedIni, QString()},
        {"missing", MissingIni, {AlphaIni}, {AlphaIni}, QString(), QString()},
        {"none", QString(), {AlphaIni}, {AlphaIni}, QString(), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Window window(m_Databases.Factory());
        for (const QString& path : row.Remembered)
            window.Selection->AddDatabase(path);
        window.DatabasePath = row.Database;
        // Even a password typed before does not take part.
        window.Password = QStringLiteral("secret");
        UserPrompts::Script prompts;

        window.Selection->OpenLastDatabase();

        EXPECT_TRUE(prompts.Messages.isEmpty());
        EXPECT_EQ(window.Entries(), row.Entries);
        EXPECT_EQ(window.Selection->SelectedDatabase(), row.Selected);
        EXPECT_EQ(window.ProjectPath, row.ProjectPath);
        EXPECT_EQ(window.Tree->IsConnected(), !row.ProjectPath.isEmpty());
        // The entry that waits for its password has the password box waiting for it.
        EXPECT_EQ(window.PasswordFocused, row.Database == GuardedIni ? 1 : 0);
    }
}

TEST_F(DatabaseSelectionTest, EnterReopensTheSelectedDatabaseWithTheTypedCredentials)
{
    m_Window.Selection->AddDatabase(GuardedIni);
    m_Window.DatabasePath = GuardedIni;
    m_Window.Selection->OpenLastDatabase();
    // Opening at start-up uses no password, so the guarded database is selected but closed, which
    // is the state Enter is meant for.
    ASSERT_FALSE(m_Window.Tree->IsConnected());
    // Only the edit gets the password; it can reach the session only if the fields are pulled on
    // the way, which the test does not do itself.
    m_Window.PasswordEdit->setText(QStringLiteral("secret"));

    // With no entry selected, Enter does nothing at all.
    m_Window.Combo->setCurrentIndex(-1);
    const int opensBefore = m_Databases.Opens();
    m_Window.Selection->ReopenDatabase();
    EXPECT_EQ(m_Databases.Opens(), opensBefore);
    EXPECT_FALSE(m_Window.Tree->IsConnected());

    m_Window.Combo->setCurrentIndex(0);
    m_Window.Selection->ReopenDatabase();
    EXPECT_EQ(m_Window.RootChildren(), QStringList(QStringLiteral("Vault")));

    // A failed re-open is silent and keeps the tree.
    UserPrompts::Script prompts;
    m_Window.PasswordEdit->setText(QStringLiteral("wrong"));
    m_Window.Selection->ReopenDatabase();
    EXPECT_TRUE(prompts.Messages.isEmpty());
    EXPECT_EQ(m_Window.RootChildren(), QStringList(QStringLiteral("Vault")));
}

TEST(DefaultUserNameTest, TheLogonNameIsTakenUpToFifteenCharacters)
{
    // A name that is too long is not cut: sixteen characters give an empty name, not the first
    // fifteen.
    const struct
    {
        const char* Name;
        QString LogonName;
        QString Expected;
    } rows[] = {
        {"short", QStringLiteral("alice"), QStringLiteral("alice")},
        {"fifteen", QStringLiteral("abcdefghijklmno"), QStringLiteral("abcdefghijklmno")},
        {"sixteen", QStringLiteral("abcdefghijklmnop"), QString()},
        {"none", QString(), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(DatabaseSelection::AcceptedLogonName(row.LogonName), row.Expected);
    }
    // The result depends on who runs the test, so only the length limit is checked for every
    // machine; the exact name is compared just where USER is set and fits.
    const QString name = DatabaseSelection::DefaultUserName();
    EXPECT_LE(name.size(), 15);
    const QString user = qEnvironmentVariable("USER");
    if (!user.isEmpty() && user.size() <= 15) {
        EXPECT_EQ(name, user);
    }
}

// The same window over the real engine and the fixture databases.
class DatabaseSelectionFixtureTest : public testing::Test
{
protected:
    static QString Ini(const std::string& database) { return QString::fromStdString(FixtureIni(database).string()); }

    // Guest logs in to each fixture without a password.
    Window m_Window{&sourcesafe::CreateEngineSession, QStringLiteral("Guest")};
};

TEST_F(DatabaseSelectionFixtureTest, ChoosingMediumShowsItsProjectsAndExpandsLazily)
{
    QM_REQUIRE_FIXTURE("medium");
    QM_REQUIRE_FIXTURE("tiny");
    m_Window.Selection->AddDatabase(Ini("medium"));
    m_Window.Selection->AddDatabase(Ini("tiny"));
    m_Window.DatabasePath = Ini("medium");
    m_Window.Selection->OpenLastDatabase();
    ASSERT_EQ(m_Window.RootChildren(), QStringList(QStringLiteral("Invetory Shaili")));
    // Medium sorts before tiny, so index 0 is medium and the next entry is tiny.
    m_Window.Combo->setCurrentIndex(0);
    m_Window.ChooseNextEntry();
    ASSERT_EQ(m_Window.DatabasePath, Ini("tiny"));
    ASSERT_EQ(m_Window.RootChildren(), QStringList(QStringLiteral("esign-java-authenticator")));

    m_Window.Combo->setFocus();
    QTest::keyClick(m_Window.Combo, Qt::Key_Up);
    m_Window.Settle();

    EXPECT_EQ(m_Window.DatabasePath, Ini("medium"));
    ASSERT_EQ(m_Window.RootChildren(), QStringList(QStringLiteral("Invetory Shaili")));
    // Fetched after the last change of database, since each one refills the tree and the nodes of
    // the earlier filling are gone.
    QTreeWidgetItem* top = m_Window.Tree->topLevelItem(0)->child(0);
    // Subprojects are read when a node is expanded; the count below depends on this step.
    top->setExpanded(true);
    EXPECT_EQ(top->childCount(), 38);
    // 64bitApp holds three files, one of them deleted, and no project.
    QTreeWidgetItem* filesOnly = nullptr;
    for (int index = 0; index < top->childCount(); ++index) {
        if (top->child(index)->text(0) == QLatin1String("64bitApp"))
            filesOnly = top->child(index);
    }
    ASSERT_NE(filesOnly, nullptr);
    // Before expanding, nothing has been read and the node still offers to open. Reading finds no
    // subprojects, because files do not become nodes, and only then is the indicator taken away.
    EXPECT_EQ(filesOnly->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    filesOnly->setExpanded(true);
    EXPECT_EQ(filesOnly->childCount(), 0);
    EXPECT_EQ(filesOnly->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    m_Window.Tree->setCurrentItem(filesOnly);
    EXPECT_EQ(m_Window.ProjectPath, QStringLiteral("$/Invetory Shaili/64bitApp"));
}

TEST_F(DatabaseSelectionFixtureTest, AWrongPasswordOrAMissingFileRestoresThePreviousEntry)
{
    QM_REQUIRE_FIXTURE("medium");
    QM_REQUIRE_FIXTURE("small");
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The folder exists but holds no srcsafe.ini.
    const QString missing = QDir(empty.path()).filePath(QStringLiteral("srcsafe.ini"));
    for (const QString& chosen : {Ini("small"), missing}) {
        SCOPED_TRACE(chosen.toStdString());
        // Logs in as admin, the default name, and not as Guest, who would get into small without a
        // password and leave nothing to fail.
        Window window(&sourcesafe::CreateEngineSession);
        window.Selection->AddDatabase(Ini("medium"));
        window.Selection->AddDatabase(chosen);
        window.DatabasePath = Ini("medium");
        window.Selection->OpenLastDatabase();
        ASSERT_EQ(window.RootChildren(), QStringList(QStringLiteral("Invetory Shaili")));
        // Admin of small has a password, and this is not it.
        window.PasswordEdit->setText(QStringLiteral("Sekrit"));
        UserPrompts::Script prompts;

        window.Combo->setFocus();
        // The temporary folder may sort before or after the fixtures, depending on the machine, so
        // the key is picked from the actual positions. With two entries one press is enough.
        const bool below = window.Selection->EntryFor(chosen) > window.Selection->EntryFor(Ini("medium"));
        QTest::keyClick(window.Combo, below ? Qt::Key_Down : Qt::Key_Up);
        window.Settle();

        ASSERT_EQ(prompts.Messages.size(), 1);
        EXPECT_EQ(prompts.Messages[0].Text, RestoredMessage(chosen));
        EXPECT_EQ(prompts.Messages[0].Caption, QStringLiteral("Quillmark"));
        EXPECT_EQ(window.DatabasePath, Ini("medium"));
        EXPECT_EQ(window.Combo->currentText(), Ini("medium"));
        EXPECT_EQ(window.RootChildren(), QStringList(QStringLiteral("Invetory Shaili")));
    }
}

TEST_F(DatabaseSelectionFixtureTest, BrowsingAddsThePathOnceAsWritten)
{
    QM_REQUIRE_FIXTURE("small");
    const QString small = Ini("small");
    // The second round picks a path that is already in the list, which must open again without
    // adding an entry.
    for (int browse = 0; browse < 2; ++browse) {
        UserPrompts::Script prompts;
        prompts.FileNames.append(small);
        m_Window.Selection->BrowseDatabase();
        EXPECT_TRUE(prompts.Messages.isEmpty());
    }
    EXPECT_EQ(m_Window.Entries(), QStringList(small));
    EXPECT_EQ(m_Window.RootChildren(), QStringList({QStringLiteral("Eagent.root"), QStringLiteral("imgproc.root")}));

    // An entry remembered in other letters names another file here.
    Window window(&sourcesafe::CreateEngineSession, QStringLiteral("Guest"));
    // Adding does not open or check the file, so an entry with this path can stand in the list.
    window.Selection->AddDatabase(small.toUpper());
    UserPrompts::Script prompts;
    prompts.FileNames.append(small);
    window.Selection->BrowseDatabase();
    EXPECT_TRUE(prompts.Messages.isEmpty());
    EXPECT_EQ(window.Entries(), QStringList({small.toUpper(), small}));
    // The browsed path is selected as its own entry, after the one that differs from it only in
    // case.
    EXPECT_EQ(window.Combo->currentIndex(), 1);
}

} // namespace
} // namespace qm::test
