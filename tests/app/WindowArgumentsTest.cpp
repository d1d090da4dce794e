// SPDX-License-Identifier: MIT
// The window's command line: quillmark [SRCSAFE_INI], read as the program reads it, answered by the
// real program for help, version and refusals, and the database it names opened in the real
// window over the engine, on databases the project writes itself.
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "app/WindowArguments.h"
#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"
#include "tests/app/TreeNames.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"
#include "tests/support/WrittenDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using app::WindowArguments;
using Request = WindowArguments::Request;

// Read is called directly, so no window opens and the paths in the table are mere text: none of
// the files has to exist.
TEST(WindowArguments, ReadsOneDatabaseFileAndRefusesWhatItDoesNotUnderstand)
{
    struct Case
    {
        QStringList arguments;
        Request asked;
        QString databaseFile;
    };
    // A relative name must come back as typed; it becomes a whole path later, in
    // OpenGivenDatabase. Where help, version or a refusal is the answer, the expected file is
    // empty even if one was named, as in "a/srcsafe.ini --version". The last row is a list holding
    // one empty argument, which is refused, while the first row has no argument at all and opens
    // the window.
    const Case cases[] = {
        {{}, Request::OpenWindow, {}},
        {{QStringLiteral("/data/web/srcsafe.ini")}, Request::OpenWindow, QStringLiteral("/data/web/srcsafe.ini")},
        {{QStringLiteral("srcsafe.ini")}, Request::OpenWindow, QStringLiteral("srcsafe.ini")},
        // After "--" a name that begins with a dash is a file.
        {{QStringLiteral("--"), QStringLiteral("-odd/srcsafe.ini")},
         Request::OpenWindow,
         QStringLiteral("-odd/srcsafe.ini")},
        {{QStringLiteral("--help")}, Request::ShowHelp, {}},
        {{QStringLiteral("-h")}, Request::ShowHelp, {}},
        {{QStringLiteral("--version")}, Request::ShowVersion, {}},
        // Asked before Qt has taken out its own options, help still wins.
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")}, Request::ShowHelp, {}},
        {{QStringLiteral("a/srcsafe.ini"), QStringLiteral("--version")}, Request::ShowVersion, {}},
        {{QStringLiteral("--bogus")}, Request::Refuse, {}},
        {{QStringLiteral("a/srcsafe.ini"), QStringLiteral("b/srcsafe.ini")}, Request::Refuse, {}},
        {{QString()}, Request::Refuse, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const WindowArguments read = WindowArguments::Read(c.arguments);
        EXPECT_EQ(read.Asked, c.asked);
        EXPECT_EQ(read.DatabaseFile, c.databaseFile);
        // Comparing the two booleans checks both directions: a refusal must carry a text, and any
        // other request must carry none. For "--bogus" both sides are false; for "--help" both are
        // true.
        EXPECT_EQ(read.Refusal.isEmpty(), c.asked != Request::Refuse) << read.Refusal.toStdString();
    }
}

struct ProgramRun
{
    // RunQuillmark fills all three members from the finished process, so -1 stays only in an
    // object that no run has filled.
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// The real program; a display only where the run asks for the offscreen one.
ProgramRun RunQuillmark(const QStringList& arguments, bool offscreen)
{
    // The child inherits the environment of the test except for the three variables that could
    // lead it to a display. Removing them first also drops a platform the test run itself was
    // given, so the offscreen flag alone decides what the child finds.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    if (offscreen)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // The arguments go to the program as a list without a shell between, so the dashes and slashes
    // need no quoting. The macro has to expand to a string literal, since QStringLiteral accepts
    // nothing else.
    process.start(QStringLiteral(QM_QUILLMARK_EXECUTABLE), arguments);
    // False comes back after 60 seconds, and also when the program could not be started. The check
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(process.waitForFinished(60000)) << "quillmark did not end";
    // After a crash the exit code means nothing, so the kind of exit is checked as well.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(),
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Help and version run with no display variable set, so they must be answered before the program
// needs a window system. The refusals run on the offscreen platform, where a missing display
// cannot be the reason for a failing status.
TEST(WindowArguments, TheProgramAnswersHelpAndVersionWithoutADisplayAndRefusesWithStatusTwo)
{
    const ProgramRun help = RunQuillmark({QStringLiteral("--help")}, false);
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: quillmark [OPTION]... [SRCSAFE_INI]\n")))
        << help.Out.toStdString();
    const ProgramRun version = RunQuillmark({QStringLiteral("--version")}, false);
    EXPECT_EQ(version.ExitCode, 0);
    // The text ends before the version number, so a new release does not break the test.
    EXPECT_TRUE(version.Out.startsWith(QStringLiteral("quillmark (Quillmark) "))) << version.Out.toStdString();

    struct Case
    {
        QStringList arguments;
        QString said;
    };
    // The first text is a whole line with its line feed, the second only the start of one; both
    // are looked for anywhere in the error output.
    const Case refused[] = {
        {{QStringLiteral("--bogus")}, QStringLiteral("quillmark: Unknown option 'bogus'.\n")},
        {{QStringLiteral("a/srcsafe.ini"), QStringLiteral("b/srcsafe.ini")}, QStringLiteral("quillmark: one database")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = RunQuillmark(c.arguments, true);
        EXPECT_EQ(run.ExitCode, WindowArguments::UsageStatus);
        EXPECT_TRUE(run.Err.contains(c.said)) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QStringLiteral("Try 'quillmark --help'"))) << run.Err.toStdString();
        // A refusal writes to standard error alone, so a script that reads standard output gets
        // nothing.
        EXPECT_TRUE(run.Out.isEmpty());
    }
}

// The tests rely on what these histories hold: the sample has the root projects Stockroom and
// Tools and lets Ann in without a password, while the other asks her for one.
const std::string SampleHistory = "sourcesafe/writer/sample/sample.history";
const std::string EveryFeature = "tests/writer/histories/every-feature.history";

// The window as the program starts it with a srcsafe.ini: the remembered database (if any) opens
// first, then the one given.
class WindowGivenDatabaseTest : public testing::Test
{
protected:
    // The settings are written before the window is built, because it takes its user and its
    // databases from the store. The test keeps the returned window as a local, so it is destroyed
    // before m_Settings, whose store it was given.
    std::unique_ptr<app::CQuillmarkDlg> StartWindow(const QString& remembered, const QString& user)
    {
        SettingsStore& store = m_Settings.Store();
        const QString section = QStringLiteral("Settings");
        WriteProfileString(store, section, QStringLiteral("Username"), user);
        // The three values belong together: the selected path, the number of listed paths, and the
        // list itself, whose entries are numbered from 01.
        if (!remembered.isEmpty()) {
            WriteProfileString(store, section, QStringLiteral("Database"), remembered);
            WriteProfileInt(store, section, QStringLiteral("DatabaseCount"), 1);
            WriteProfileString(store, section, QStringLiteral("Database01"), remembered);
        }
        auto window = std::make_unique<app::CQuillmarkDlg>(store, sourcesafe::CreateEngineSession);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    static QComboBox& Combo(const app::CQuillmarkDlg& window) { return window.Databases(); }

    static QStringList Entries(const app::CQuillmarkDlg& window)
    {
        QStringList entries;
        for (int index = 0; index < Combo(window).count(); ++index)
            entries.append(Combo(window).itemText(index));
        return entries;
    }

    // GoogleTest builds a new fixture for each test, so no test sees the databases another one has
    // remembered.
    TemporarySettings m_Settings;
};

TEST_F(WindowGivenDatabaseTest, TheGivenDatabaseJoinsTheListIsSelectedAndItsRootProjectToo)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory(SampleHistory);
    const WrittenDatabase generated = WrittenDatabase::Generated({3, 10, 20, 1, 7});
    // The script stands before the window so that a message shown during the start is recorded
    // too.
    const app::UserPrompts::Script prompts;
    const auto window = StartWindow(generated.IniPath(), QStringLiteral("Admin"));
    // Without the remembered database in place, the later checks on two entries would prove
    // nothing, so the test stops here.
    ASSERT_EQ(Combo(*window).currentText(), generated.IniPath());

    // Named as a shell passes it from the database's own folder.
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back right after the call, and
    // the result is kept in a variable and checked only afterwards.
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(sample.IniPath()).path()));
    const bool opened = window->Selection().OpenGivenDatabase(QStringLiteral("./srcsafe.ini"));
    QDir::setCurrent(previous);

    EXPECT_TRUE(opened);
    EXPECT_TRUE(prompts.Messages.isEmpty());
    EXPECT_EQ(Combo(*window).currentText(), sample.IniPath()) << "the list holds the whole path";
    EXPECT_TRUE(Entries(*window).contains(generated.IniPath()));
    // The two entries are the remembered database and the given one: opening by argument adds to
    // the list and replaces nothing.
    EXPECT_EQ(Entries(*window).size(), 2);
    EXPECT_EQ(window->DatabasePath(), sample.IniPath());
    EXPECT_EQ(RootChildren(window->Tree()), (QStringList{QStringLiteral("Stockroom"), QStringLiteral("Tools")}));
    EXPECT_EQ(window->ProjectPath(), QStringLiteral("$/"));
    EXPECT_TRUE(resources::FindControl<QWidget>(*window, resources::IdReport)->isEnabled());

    // Given again, it is not listed twice.
    EXPECT_TRUE(window->Selection().OpenGivenDatabase(sample.IniPath()));
    // The first call named the file as "./srcsafe.ini", this one by its whole path; both must lead
    // to the same entry.
    EXPECT_EQ(Entries(*window).size(), 2);
}

TEST_F(WindowGivenDatabaseTest, ADatabaseThatNeedsAPasswordWaitsForItWithTheTreeEmpty)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory(SampleHistory);
    const WrittenDatabase features = WrittenDatabase::FromHistory(EveryFeature);
    const app::UserPrompts::Script prompts;
    // Ann has no password in the sample and the password "quill" in the other database.
    const auto window = StartWindow(sample.IniPath(), QStringLiteral("Ann"));
    // The tree has to be filled at first, or finding it empty later would not show that it was
    // cleared.
    ASSERT_FALSE(RootChildren(window->Tree()).isEmpty());

    // True here means that the database was accepted and selected, not that its projects are
    // shown: the login is still open.
    EXPECT_TRUE(window->Selection().OpenGivenDatabase(features.IniPath()));
    EXPECT_TRUE(prompts.Messages.isEmpty());
    EXPECT_EQ(Combo(*window).currentText(), features.IniPath());
    EXPECT_EQ(window->Tree().topLevelItemCount(), 0) << "the sample's projects are not shown under its entry";
    EXPECT_TRUE(window->ProjectPath().isEmpty());
    auto* password = resources::FindControl<QLineEdit>(*window, resources::IdPassword);
    EXPECT_EQ(QApplication::focusWidget(), password);

    // The user types the password and presses Enter.
    QTest::keyClicks(password, QStringLiteral("quill"));
    // The tree is checked with no wait in between, so the database must be opened while the key
    // press is being handled.
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(RootChildren(window->Tree()), (QStringList{QStringLiteral("Shared Library"), QStringLiteral("花城CRM")}));
    EXPECT_TRUE(prompts.Messages.isEmpty());
}

TEST_F(WindowGivenDatabaseTest, AFileThatIsMissingAFolderOrNoDatabaseIsRefusedAndNothingChanges)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory(SampleHistory);
    // One temporary folder serves all three cases: a srcsafe.ini that is never created, the folder
    // itself, and an existing file with other content.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("srcsafe.ini"));
    const QString notADatabase = QDir(folder.path()).filePath(QStringLiteral("other.ini"));
    QFile file(notADatabase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Colours]\nBackground = blue\n");
    // Closing writes out the buffered text before the window reads the file.
    file.close();

    struct Case
    {
        QString given;
        QString message;
    };
    const Case cases[] = {
        {missing, QStringLiteral("The file '%1' does not exist.").arg(missing)},
        {folder.path(),
         QStringLiteral("'%1' is a folder: name the srcsafe.ini file of a SourceSafe database.").arg(folder.path())},
        {notADatabase,
         QStringLiteral("The file '%1'\ncould not be opened as a SourceSafe database.").arg(notADatabase)},
    };
    // All cases share one window, so a change left behind by one refusal would also show in the
    // next case.
    const auto window = StartWindow(sample.IniPath(), QStringLiteral("Ann"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        // A new script for each case starts with no messages, so the count of one below belongs to
        // this case alone.
        const app::UserPrompts::Script prompts;
        EXPECT_FALSE(window->Selection().OpenGivenDatabase(c.given));
        // This must be an ASSERT, as the next lines read the first message.
        ASSERT_EQ(prompts.Messages.size(), 1);
        EXPECT_EQ(prompts.Messages[0].Text, c.message);
        EXPECT_EQ(prompts.Messages[0].Caption, QStringLiteral("Quillmark"));
        EXPECT_EQ(prompts.Messages[0].Icon, QMessageBox::Critical);
        // The whole list is compared, so neither an added entry nor a lost one goes unnoticed.
        EXPECT_EQ(Entries(*window), QStringList{sample.IniPath()});
        EXPECT_EQ(Combo(*window).currentText(), sample.IniPath());
        EXPECT_EQ(RootChildren(window->Tree()), (QStringList{QStringLiteral("Stockroom"), QStringLiteral("Tools")}));
    }
}

} // namespace
} // namespace qm::test
