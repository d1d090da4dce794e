// SPDX-License-Identifier: MIT
// Copy Files to Folder through the window on an in-memory database: the prompts, the rows and the
// connection they came from, which a later Report that refuses its query does not change, and a
// copy that goes on unchanged while the list is cleared under it.
#include "app/CQuillmarkDlg.h"
#include "app/CopyFilesCommand.h"
#include "app/UserPrompts.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuTables.h"
#include "results/ResultsList.h"
#include "tests/app/CacheHome.h"
#include "tests/support/MemoryDatabase.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"

#include <QDir>
#include <QDirIterator>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace qm::resources;

const QString IniPath = QStringLiteral("/databases/web/srcsafe.ini");

// Five files whose first version says "first version"; the window's query finds those.
const QString Description = QStringLiteral(R"(
Web/
  index.htm
    2 | admin | 2006-03-05 | | fixed the header
    1 | admin | 2006-03-01 | | first version
  about.htm
    1 | admin | 2006-03-01 | | first version
  Site/
    default.htm
      1 | admin | 2006-03-01 | | first version
    style.css
      1 | admin | 2006-03-01 | | first version
    logo.png
      1 | admin | 2006-03-01 | | first version
)");

const char* const Files[] = {
    "$/Web/index.htm", "$/Web/about.htm", "$/Web/Site/default.htm", "$/Web/Site/style.css", "$/Web/Site/logo.png"};

class WindowCopyFilesTest : public ::testing::Test
{
protected:
    WindowCopyFilesTest() : First(Description), Second(Description)
    {
        // Two databases at one path, as when the database there is replaced by another between
        // two reports: the same items, other contents.
        for (MemoryDatabase* database : {&First, &Second}) {
            database->SetIniPath(IniPath);
            const QByteArray tag = database == &First ? "first" : "second";
            for (const char* file : Files)
                database->SetContent(QString::fromLatin1(file), 1, tag + " " + file);
        }
        WriteProfileString(Settings.Store(), QStringLiteral("Settings"), QStringLiteral("Database"), IniPath);
        StoreQuery(static_cast<int>(query::FindKind::CommentsContaining), QStringLiteral("version"));
    }

    void SetUp() override { ASSERT_TRUE(Target.isValid()); }

    void StoreQuery(int findKind, const QString& match)
    {
        query::QueryDefinition definition;
        definition.FindFilter = static_cast<query::FindKind>(findKind);
        definition.MatchLabel = match;
        query::StoreQuery(definition, Settings.Store());
    }

    std::unique_ptr<app::CQuillmarkDlg> OpenWindow()
    {
        sourcesafe::SessionFactory factory = [this] { return Current->CreateSession(); };
        auto window = std::make_unique<app::CQuillmarkDlg>(Settings.Store(), std::move(factory));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    static void Report(app::CQuillmarkDlg& window)
    {
        QTest::mouseClick(FindControl<QWidget>(window, IdReport), Qt::LeftButton);
    }

    // Selects every row and copies, answering the folder dialog and the question.
    void CopyAll(app::CQuillmarkDlg& window, QMessageBox::StandardButton retain)
    {
        window.Results().SelectAllRows();
        Prompts.FileNames = {Target.path()};
        Prompts.Answers = {retain};
        EXPECT_TRUE(window.RouteCommand(CommandCopyFilesToFolder));
    }

    QStringList CopiedFiles() const
    {
        QStringList files;
        for (QDirIterator it(Target.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next().mid(Target.path().size());
        files.sort();
        return files;
    }

    QByteArray Copied(const QString& relative) const
    {
        QFile file(Target.path() + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    CacheHome Cache;
    MemoryDatabase First;
    MemoryDatabase Second;
    const MemoryDatabase* Current = &First;
    TemporarySettings Settings;
    app::UserPrompts::Script Prompts;
    QTemporaryDir Target;
};

TEST_F(WindowCopyFilesTest, TheFolderDialogAndTheQuestionComeFirstAndCancelCopiesNothing)
{
    const auto window = OpenWindow();
    Report(*window);
    ASSERT_EQ(window->RowCount(), 5);
    window->Results().SelectAllRows();

    window->RouteCommand(CommandCopyFilesToFolder);
    ASSERT_EQ(Prompts.FileDialogs.size(), 1);
    EXPECT_EQ(Prompts.FileDialogs[0].Title,
              QStringLiteral("Select the folder to which you want to copy the matching files"));
    EXPECT_TRUE(Prompts.Messages.isEmpty()) << "a cancelled folder dialog ends the command";

    Prompts.FileNames = {Target.path()};
    Prompts.Answers = {QMessageBox::Cancel};
    window->RouteCommand(CommandCopyFilesToFolder);
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_EQ(Prompts.Messages[0].Text,
              QStringLiteral("Do you want to retain the folder structure of the matching files?\n\n"
                             "Selecting 'No' will flatten the folder structure"));
    EXPECT_EQ(Prompts.Messages[0].Caption, QStringLiteral("Quillmark"));
    EXPECT_EQ(Prompts.Messages[0].Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(CopiedFiles(), QStringList());
}

TEST_F(WindowCopyFilesTest, RowsAreFetchedFromTheDatabaseTheyCameFrom)
{
    const auto window = OpenWindow();
    Report(*window);
    ASSERT_EQ(window->RowCount(), 5);

    // The database at the path is another one now, and the next Report refuses its query (a label
    // text to match that is empty) after it has opened its connection to that database.
    Current = &Second;
    StoreQuery(static_cast<int>(query::FindKind::LabelsContaining), QString());
    Report(*window);
    ASSERT_EQ(window->RowCount(), 5) << "a refused query leaves the rows";

    CopyAll(*window, QMessageBox::Yes);
    EXPECT_EQ(Copied(QStringLiteral("/Web/index.htm")), QByteArray("first $/Web/index.htm"));
    EXPECT_EQ(Copied(QStringLiteral("/Web/Site/logo.png")), QByteArray("first $/Web/Site/logo.png"));
    EXPECT_EQ(Prompts.Messages.size(), 1) << "only the question: every row was copied";

    // A report that lists rows takes them from the connection it opened.
    StoreQuery(static_cast<int>(query::FindKind::CommentsContaining), QStringLiteral("version"));
    Report(*window);
    ASSERT_EQ(window->RowCount(), 5);
    CopyAll(*window, QMessageBox::No);
    EXPECT_EQ(Copied(QStringLiteral("/index.htm")), QByteArray("second $/Web/index.htm"));
}

TEST_F(WindowCopyFilesTest, ACopyWithProgressKeepsItsRowsAndConnectionWhileTheListChanges)
{
    const auto window = OpenWindow();
    Report(*window);
    ASSERT_EQ(window->RowCount(), 5);

    // At the progress dialog's first pump the user clears the list and another connection
    // replaces the report connection; the copy goes on with what it took at its start.
    bool changed = false;
    bool progressShown = false;
    QTimer::singleShot(0, window.get(), [&] {
        progressShown = window->findChild<QProgressDialog*>() != nullptr;
        window->ClearResults();
        window->SetReportConnection(Second.CreateSession());
        changed = true;
    });
    CopyAll(*window, QMessageBox::Yes);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(progressShown) << "more than a few rows show their progress";
    EXPECT_EQ(window->RowCount(), 0);
    QStringList expected;
    for (const char* file : Files)
        expected << QString::fromLatin1(file).mid(1);
    expected.sort();
    EXPECT_EQ(CopiedFiles(), expected);
    for (const char* file : Files)
        EXPECT_EQ(Copied(QString::fromLatin1(file).mid(1)), QByteArray("first ") + file);

    // What the copy fetched is gone from the temporary root again.
    QStringList left;
    for (QDirIterator it(CacheHome::TemporaryRoot(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        left << it.next();
    EXPECT_EQ(left, QStringList());
}

} // namespace
} // namespace qm::test
