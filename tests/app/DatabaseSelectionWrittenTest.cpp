// SPDX-License-Identifier: MIT
// Choosing, browsing and refusing databases in the real window over the engine, on databases the
// project writes itself, so that these paths are tested where ../shared is absent.
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"
#include "results/ResultsList.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"
#include "tests/app/TreeNames.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"
#include "tests/support/WrittenDatabase.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Drives the real dialog over the engine with databases written on the spot, and checks what the
// user would see in the database list, the project tree, the message prompts and the results. The
// fixture first fills the settings store, then builds the window on that same store, so a
// remembered database is already open when a test begins to act. The tests then press keys or
// click buttons and compare the outcome at once. Scripted prompts supply file names and collect
// messages, so when a script is created decides which messages it can hold.
const std::string SampleHistory = "sourcesafe/writer/sample/sample.history";
const std::string EveryFeature = "tests/writer/histories/every-feature.history";

// The text is compared in full, so a change to its wording, quotes or line breaks in the
// application must be made here too.
QString RestoredMessage(const QString& chosen)
{
    return QStringLiteral("The SourceSafe database '") + chosen +
           QStringLiteral("'\ncould not be found or could not be opened.\n\n"
                          "The previously open database has been restored.");
}

class DatabaseSelectionWrittenTest : public testing::Test
{
protected:
    // A window whose store remembers the databases and opens the first, as the user given.
    std::unique_ptr<app::CQuillmarkDlg> OpenWindow(const QStringList& databases, const QString& user)
    {
        // All values must be in the store before the window is constructed below, because the
        // remembered databases and the user name reach it only that way.
        const QString section = QStringLiteral("Settings");
        SettingsStore& store = m_Settings.Store();
        WriteProfileString(store, section, QStringLiteral("Username"), user);
        // front() needs a non-empty list. Without databases no current one is written, and the
        // count below is 0.
        if (!databases.isEmpty())
            WriteProfileString(store, section, QStringLiteral("Database"), databases.front());
        // The entry names count from 1 with two digits: a list of two gives DatabaseCount 2,
        // Database01 and Database02.
        WriteProfileInt(store, section, QStringLiteral("DatabaseCount"), static_cast<int>(databases.size()));
        for (int i = 0; i < databases.size(); ++i)
            WriteProfileString(store, section, QString::asprintf("Database%02d", i + 1), databases[i]);
        auto window = std::make_unique<app::CQuillmarkDlg>(store, sourcesafe::CreateEngineSession);
        window->show();
        // This is EXPECT and not ASSERT because a fatal assertion can only be used in a function
        // that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    static QComboBox* Combo(const app::CQuillmarkDlg& window)
    {
        return resources::FindControl<QComboBox>(window, resources::IdDatabases);
    }

    // The user moves to the next or previous entry and presses Enter, which opens it at once.
    static void Choose(const app::CQuillmarkDlg& window, Qt::Key key)
    {
        // The keys move by one entry only, so callers keep exactly two databases in the list and
        // work out which direction leads to the other one.
        Combo(window)->setFocus();
        QTest::keyClick(Combo(window), key);
        QTest::keyClick(Combo(window), Qt::Key_Return);
    }

    // Each test gets its own fixture and so starts with fresh settings. Windows are locals of the
    // test body, so they are gone before the store they refer to.
    TemporarySettings m_Settings;
};

TEST_F(DatabaseSelectionWrittenTest, ChoosingADatabaseShowsItsProjectsAndExpandsLazily)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory(SampleHistory);
    const WrittenDatabase generated = WrittenDatabase::Generated({4, 20, 40, 2, 5});
    const app::UserPrompts::Script prompts;
    const auto window = OpenWindow({sample.IniPath(), generated.IniPath()}, QStringLiteral("Admin"));
    // The position is looked up, not assumed, so the test does not depend on how the list is
    // ordered. At index 0 the other database is reached with Down, at index 1 with Up.
    const int sampleEntry = Combo(*window)->findText(sample.IniPath());
    ASSERT_GE(sampleEntry, 0);
    EXPECT_EQ(Combo(*window)->currentIndex(), sampleEntry);
    EXPECT_EQ(RootChildren(window->Tree()), (QStringList{QStringLiteral("Stockroom"), QStringLiteral("Tools")}));

    // Admin has no password in either database.
    Choose(*window, sampleEntry == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_TRUE(prompts.Messages.isEmpty());
    EXPECT_EQ(Combo(*window)->currentText(), generated.IniPath());
    EXPECT_FALSE(RootChildren(window->Tree()).isEmpty());
    // A tree that merely kept the sample's projects would pass the check above, so this one shows
    // that the content was replaced.
    EXPECT_FALSE(RootChildren(window->Tree()).contains(QStringLiteral("Stockroom")));

    // The opposite key leads back to the sample, whose tree must be built again.
    Choose(*window, sampleEntry == 0 ? Qt::Key_Up : Qt::Key_Down);
    auto* tree = window->findChild<sourcesafe::ProjectTree*>();
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* stockroom = tree->topLevelItem(0)->child(0);
    EXPECT_EQ(stockroom->childCount(), 0) << "children are read when the node opens";
    // No events are processed between this call and the count, so the children have to be read
    // while the node is being expanded.
    stockroom->setExpanded(true);
    // Fatal, because child(0) below would be null if nothing had been read.
    ASSERT_EQ(stockroom->childCount(), 2);
    QTreeWidgetItem* docs = stockroom->child(0);
    EXPECT_EQ(docs->text(0), QStringLiteral("docs"));
    docs->setExpanded(true);
    EXPECT_EQ(docs->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator) << "docs holds only files";
    tree->setCurrentItem(docs);
    EXPECT_EQ(tree->GetSelectedProjectPath(), QStringLiteral("$/Stockroom/docs"));
}

TEST_F(DatabaseSelectionWrittenTest, AWrongPasswordOrAMissingFileRestoresThePreviousEntry)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory(SampleHistory);
    const WrittenDatabase features = WrittenDatabase::FromHistory(EveryFeature);
    QTemporaryDir empty;
    // The directory exists but holds no file, so the path is well formed and opening it still
    // fails.
    const QString missing = QDir(empty.path()).filePath(QStringLiteral("srcsafe.ini"));
    // Ann's password is right for the sample (none) and wrong for the other database (quill).
    for (const QString& chosen : {features.IniPath(), missing}) {
        SCOPED_TRACE(chosen.toStdString());
        // The store outlives each pass, so the values left by the first one are removed before the
        // second window reads them.
        m_Settings.Settings().clear();
        const auto window = OpenWindow({sample.IniPath(), chosen}, QStringLiteral("Ann"));
        // The sample must really be open here, otherwise there would be no previous database to
        // restore.
        ASSERT_EQ(RootChildren(window->Tree()), (QStringList{QStringLiteral("Stockroom"), QStringLiteral("Tools")}));
        // Created after the window has opened, so the single message expected below can only come
        // from the choice.
        const app::UserPrompts::Script prompts;
        const bool below = Combo(*window)->findText(chosen) > Combo(*window)->findText(sample.IniPath());
        Choose(*window, below ? Qt::Key_Down : Qt::Key_Up);

        ASSERT_EQ(prompts.Messages.size(), 1);
        EXPECT_EQ(prompts.Messages[0].Text, RestoredMessage(chosen));
        EXPECT_EQ(prompts.Messages[0].Caption, QStringLiteral("Quillmark"));
        EXPECT_EQ(Combo(*window)->currentText(), sample.IniPath());
        EXPECT_EQ(RootChildren(window->Tree()), (QStringList{QStringLiteral("Stockroom"), QStringLiteral("Tools")}));
    }
}

TEST_F(DatabaseSelectionWrittenTest, BrowsingAddsThePathOnceAndOtherLettersMakeAnotherPath)
{
    const WrittenDatabase sample = WrittenDatabase::FromHistory(SampleHistory);
    const auto window = OpenWindow({}, QStringLiteral("Chen"));
    // The password has to be in its field before browsing, since the database is opened as Chen
    // with it.
    resources::FindControl<QLineEdit>(*window, resources::IdPassword)->setText(QStringLiteral("chen"));
    // The second round picks the same path again, which must select the existing entry: the count
    // stays at 1.
    for (int browse = 0; browse < 2; ++browse) {
        app::UserPrompts::Script prompts;
        prompts.FileNames.append(sample.IniPath());
        QTest::mouseClick(resources::FindControl<QWidget>(*window, resources::IdBrowseDatabase), Qt::LeftButton);
        EXPECT_TRUE(prompts.Messages.isEmpty());
    }
    EXPECT_EQ(Combo(*window)->count(), 1);
    EXPECT_EQ(Combo(*window)->currentText(), sample.IniPath());
    EXPECT_EQ(RootChildren(window->Tree()), (QStringList{QStringLiteral("Stockroom"), QStringLiteral("Tools")}));

    m_Settings.Settings().clear();
    // The remembered path differs from the browsed one only in letter case, so browsing has to add
    // a second entry and select it.
    const auto other = OpenWindow({sample.IniPath().toUpper()}, QStringLiteral("Chen"));
    resources::FindControl<QLineEdit>(*other, resources::IdPassword)->setText(QStringLiteral("chen"));
    app::UserPrompts::Script prompts;
    prompts.FileNames.append(sample.IniPath());
    QTest::mouseClick(resources::FindControl<QWidget>(*other, resources::IdBrowseDatabase), Qt::LeftButton);
    EXPECT_TRUE(prompts.Messages.isEmpty());
    EXPECT_EQ(Combo(*other)->count(), 2) << "a path in other letters names another file here";
    EXPECT_EQ(Combo(*other)->currentText(), sample.IniPath());
}

TEST_F(DatabaseSelectionWrittenTest, ADatabaseInAnotherCodePageIsReadInItByTheTreeAndTheReport)
{
    const WrittenDatabase features = WrittenDatabase::FromHistory(EveryFeature);
    query::QueryDefinition definition;
    definition.FindFilter = query::FindKind::AllVersions;
    definition.TypeFilter = query::BoundKind::Date;
    definition.DateFilter = query::DateWindow::After;
    definition.DateAfter = OleDate::FromDateAndTime(QDate(1990, 1, 1), QTime(0, 0));
    // Stored before the window is built on the same store. The test sets no query control, so the
    // report can only get this definition from there.
    query::StoreQuery(definition, m_Settings.Store());
    const app::UserPrompts::Script prompts;
    const auto window = OpenWindow({features.IniPath()}, QStringLiteral("Admin"));
    // The second name comes out right only if its bytes are decoded with the database's own code
    // page.
    EXPECT_EQ(RootChildren(window->Tree()), (QStringList{QStringLiteral("Shared Library"), QStringLiteral("花城CRM")}));
    // The top item is the parent of both projects, so the report can reach the file inside the
    // second one.
    window->Tree().setCurrentItem(window->Tree().topLevelItem(0));
    QTest::mouseClick(resources::FindControl<QWidget>(*window, resources::IdReport), Qt::LeftButton);
    window->Results().SelectAllRows();
    QStringList paths;
    // Column 2 holds the project and column 1 the file name, so "$/花城CRM" and "说明.txt" join to the
    // path expected below.
    for (const results::RowTexts& row : window->Results().SelectedRowTexts())
        paths << row[2] + QLatin1Char('/') + row[1];
    EXPECT_TRUE(paths.contains(QStringLiteral("$/花城CRM/说明.txt"))) << paths.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompts.Messages.isEmpty());
}

} // namespace
} // namespace qm::test
