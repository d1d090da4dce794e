// SPDX-License-Identifier: MIT
// A first start: a store that remembers no database is given the sample, and the window opens
// it as its user with an empty password; a report of all versions after the first label lists
// the check-ins made since.
#include "app/CQuillmarkDlg.h"
#include "app/FirstStartSettings.h"
#include "app/SampleDatabase.h"
#include "app/UserPrompts.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"
#include "results/ResultsList.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"
#include "tests/support/WrittenDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

// Checks the path from an empty settings store to a filled results list. One test works on the
// store alone and reads back the values that remembering a database leaves there; one resolves the
// sample's path from different program folders; two seed a store, build the window on it and press
// Report. Each test has its own temporary store, so none depends on another's settings. In the
// window tests the store is filled before the window is constructed, because the window takes its
// database, user and query from it.
static const QString Section = QStringLiteral("Settings");

TEST(FirstStartSettingsTest, RemembersTheDatabaseOnlyWhenNoneIsRemembered)
{
    // With nothing stored, the call fills both the current database with its user and the numbered
    // list: the count becomes 1 and the entry is Database01.
    TemporarySettings empty;
    EXPECT_TRUE(app::FirstStartSettings::RememberIfNone(empty.Store(), QStringLiteral("/s/srcsafe.ini"), "Ann"));
    EXPECT_EQ(GetProfileString(empty.Store(), Section, QStringLiteral("Database"), {}), "/s/srcsafe.ini");
    EXPECT_EQ(GetProfileString(empty.Store(), Section, QStringLiteral("Username"), {}), "Ann");
    EXPECT_EQ(GetProfileInt(empty.Store(), Section, QStringLiteral("DatabaseCount"), 0), 1);
    EXPECT_EQ(GetProfileString(empty.Store(), Section, QStringLiteral("Database01"), {}), "/s/srcsafe.ini");

    // A current database alone counts as remembered, even with no DatabaseCount written; the call
    // returns false and leaves the path and the user as they were.
    TemporarySettings current;
    WriteProfileString(current.Store(), Section, QStringLiteral("Database"), QStringLiteral("/mine/srcsafe.ini"));
    WriteProfileString(current.Store(), Section, QStringLiteral("Username"), QStringLiteral("me"));
    EXPECT_FALSE(app::FirstStartSettings::RememberIfNone(current.Store(), QStringLiteral("/s/srcsafe.ini"), "Ann"));
    EXPECT_EQ(GetProfileString(current.Store(), Section, QStringLiteral("Database"), {}), "/mine/srcsafe.ini");
    EXPECT_EQ(GetProfileString(current.Store(), Section, QStringLiteral("Username"), {}), "me");

    // A list entry alone counts too. The current database stays unset, so the read gives its empty
    // default, which compares equal to QString().
    TemporarySettings remembered;
    WriteProfileInt(remembered.Store(), Section, QStringLiteral("DatabaseCount"), 1);
    WriteProfileString(remembered.Store(), Section, QStringLiteral("Database01"), QStringLiteral("/old/srcsafe.ini"));
    EXPECT_FALSE(app::FirstStartSettings::RememberIfNone(remembered.Store(), QStringLiteral("/s/srcsafe.ini"), "Ann"));
    EXPECT_EQ(GetProfileString(remembered.Store(), Section, QStringLiteral("Database"), {}), QString());
}

TEST(FirstStartWindowTest, OpensTheSampleAndReportsTheVersionsAfterItsFirstLabel)
{
    // The stored query asks for all versions after a label, so the rows depend on the label being
    // found in the sample's history and not on a date.
    TemporarySettings settings;
    ASSERT_TRUE(app::FirstStartSettings::RememberIfNone(settings.Store(), SampleDatabaseIni(), "Ann"));
    query::QueryDefinition definition;
    definition.FindFilter = query::FindKind::AllVersions;
    definition.TypeFilter = query::BoundKind::Label;
    definition.DateFilter = query::DateWindow::After;
    definition.AfterLabel = QStringLiteral("Release 1.0");
    query::StoreQuery(definition, settings.Store());

    // Declared before the window, so it is in place while the window starts and is destroyed after
    // it. Its message list is checked once the report has run and so covers the start as well.
    const app::UserPrompts::Script prompts;
    app::CQuillmarkDlg window(settings.Store(), sourcesafe::CreateEngineSession);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* databases = resources::FindControl<QComboBox>(window, resources::IdDatabases);
    ASSERT_NE(databases, nullptr);
    EXPECT_EQ(databases->currentText(), SampleDatabaseIni());
    auto* tree = window.findChild<sourcesafe::ProjectTree*>();
    ASSERT_NE(tree, nullptr);
    // Fatal, because the loop below dereferences the first top-level item.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QStringList projects;
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        projects.append(tree->topLevelItem(0)->child(i)->text(0));
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(projects, (QStringList{"Stockroom", "Tools"}));

    auto* report = resources::FindControl<QWidget>(window, resources::IdReport);
    ASSERT_NE(report, nullptr);
    // A click on a disabled button does nothing, so this stops the test here instead of letting it
    // fail later on a missing row.
    ASSERT_TRUE(report->isEnabled());
    QTest::mouseClick(report, Qt::LeftButton);
    EXPECT_TRUE(prompts.Messages.empty());
    // The texts are read through the selection, so every row has to be selected first.
    window.Results().SelectAllRows();
    // Columns 1, 3 and 5 make one string for each row, such as "report.cpp 3 Ann": the file's
    // name, its version and its user.
    QStringList rows;
    for (const results::RowTexts& row : window.Results().SelectedRowTexts())
        rows.append(row[1] + QLatin1Char(' ') + row[3] + QLatin1Char(' ') + row[5]);
    // Eight check-ins and additions came after Release 1.0, one of them to a file shared in two
    // places, which is listed under each.
    EXPECT_EQ(window.RowCount(), 9) << rows.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("report.cpp 3 Ann"))) << rows.join(QStringLiteral(", ")).toStdString();
}

// The window's own folder in a build: app/, beside the sample/ the build writes.
QString BuildProgramFolder()
{
    // For an ini file at /b/sample/srcsafe.ini this gives /b/sample/../app, which cleanPath
    // shortens to /b/app by text alone, without looking at the disk.
    return QDir::cleanPath(QFileInfo(SampleDatabaseIni()).absolutePath() + QStringLiteral("/../app"));
}

TEST(SampleDatabaseTest, IsFoundBesideTheProgramInstalledOrBuilt)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    // usr/bin gets a share folder beside it and opt/bin gets none, so the same lookup has one
    // place where it succeeds and one where it finds nothing.
    ASSERT_TRUE(root.mkpath(QStringLiteral("usr/bin")) && root.mkpath(QStringLiteral("usr/share/quillmark/sample")) &&
                root.mkpath(QStringLiteral("opt/bin")));
    const QString installed = root.filePath(QStringLiteral("usr/share/quillmark/sample/srcsafe.ini"));
    QFile ini(installed);
    // Opening for writing creates the file. It stays empty, since the lookup is expected to return
    // its path whatever it holds.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    struct Row
    {
        const char* Name;
        QString ProgramFolder;
        // The full path of the ini file, or an empty string where no sample is to be found.
        QString Found;
    };
    const Row rows[] = {
        {"installed", root.filePath(QStringLiteral("usr/bin")), installed},
        {"in the build folder", BuildProgramFolder(), SampleDatabaseIni()},
        {"nowhere", root.filePath(QStringLiteral("opt/bin")), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(app::SampleDatabase::IniPathFor(row.ProgramFolder), row.Found);
    }
}

// A first start from the build folder: the list holds the sample, the log-in is Ann's, and the
// first Report, with no query ever stored, lists the last version of every file.
TEST(FirstStartWindowTest, FirstReportOnTheSampleGivesRows)
{
    TemporarySettings settings;
    // The first offer writes the sample into the store. The second finds it remembered there and
    // returns false, and the list count of 1 below shows that it added no second entry.
    ASSERT_TRUE(app::FirstStartSettings::OfferSample(settings.Store(), BuildProgramFolder()));
    EXPECT_FALSE(app::FirstStartSettings::OfferSample(settings.Store(), BuildProgramFolder())) << "offered once";
    const app::UserPrompts::Script prompts;
    app::CQuillmarkDlg window(settings.Store(), sourcesafe::CreateEngineSession);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* databases = resources::FindControl<QComboBox>(window, resources::IdDatabases);
    ASSERT_NE(databases, nullptr);
    EXPECT_EQ(databases->count(), 1);
    EXPECT_EQ(databases->currentText(), SampleDatabaseIni());
    EXPECT_EQ(resources::FindControl<QLineEdit>(window, resources::IdUserName)->text(), QStringLiteral("Ann"));
    // No query was stored in this test, so this sentence describes the one the window falls back
    // on.
    EXPECT_EQ(resources::FindControl<QPlainTextEdit>(window, resources::IdQuerySummary)->toPlainText(),
              QStringLiteral("Find all files last modified by anyone after (and including) Monday, January 1, 1990."));
    auto* report = resources::FindControl<QWidget>(window, resources::IdReport);
    ASSERT_TRUE(report->isEnabled()) << "the root project is selected";
    QTest::mouseClick(report, Qt::LeftButton);
    EXPECT_TRUE(prompts.Messages.empty()) << prompts.Messages.value(0).Text.toStdString();
    // A lower bound is enough here; the label below must then show exactly the number of rows the
    // window reports.
    EXPECT_GE(window.RowCount(), 5) << "the last version of each of its files";
    EXPECT_EQ(resources::FindControl<QLabel>(window, resources::IdFoundText)->text(),
              QStringLiteral("Files Found: %1").arg(window.RowCount()));
}

} // namespace
} // namespace qm::test
