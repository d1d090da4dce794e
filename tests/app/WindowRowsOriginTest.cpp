// SPDX-License-Identifier: MIT
// Rows that say where they came from: every form copied or saved from the window is headed with
// the query, project and database the rows were found with, after the query was edited or a
// report refused; the count line says when the database or the query has changed since, and that
// a run was stopped; and the file dialogs start where the last one of their kind went.
#include "app/CQuillmarkDlg.h"
#include "app/FirstStartSettings.h"
#include "app/UserPrompts.h"
#include "query/CEditQueryDlg.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/EditQueryDialogTable.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuTables.h"
#include "results/ResultsList.h"
#include "sourcesafe/EngineSession.h"
#include "tests/app/CacheHome.h"
#include "tests/support/TemporarySettings.h"
#include "tests/support/WrittenDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qm::test {
namespace {

using namespace qm::resources;

const QString FirstQuery =
    QStringLiteral("Find all files last modified by anyone after (and including) Monday, January 1, 1990.");
const QString EditedQuery =
    QStringLiteral("Find all versions of files modified by anyone after (and including) Monday, January 1, 1990.");

class WindowRowsOriginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app::FirstStartSettings::RememberIfNone(Settings.Store(), Sample.IniPath(), "Ann"));
        Window = std::make_unique<app::CQuillmarkDlg>(Settings.Store(), sourcesafe::CreateEngineSession);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Report();
        ASSERT_EQ(Window->RowCount(), SampleFiles);
        ASSERT_EQ(CountLine(), QStringLiteral("Files Found: %1").arg(SampleFiles));
    }

    void Report() { QTest::mouseClick(FindControl(*Window, IdReport), Qt::LeftButton); }

    QString CountLine() const { return FindControl<QLabel>(*Window, IdFoundText)->text(); }

    // Clicks "&Edit...", chooses all versions and presses OK.
    void EditToAllVersions()
    {
        bool edited = false;
        QTimer::singleShot(0, Window.get(), [&] {
            auto* dialog = qobject_cast<query::CEditQueryDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            auto* find = FindControl<QComboBox>(*dialog, EditQueryDialog::IdFind);
            find->setCurrentIndex(static_cast<int>(query::FindKind::AllVersions));
            emit find->activated(static_cast<int>(query::FindKind::AllVersions));
            QTest::mouseClick(FindControl(*dialog, EditQueryDialog::IdOk), Qt::LeftButton);
            edited = true;
        });
        QTest::mouseClick(FindControl(*Window, IdEditQuery), Qt::LeftButton);
        ASSERT_TRUE(edited);
        ASSERT_EQ(FindControl<QPlainTextEdit>(*Window, IdQuerySummary)->toPlainText(), EditedQuery);
    }

    QString Clipboard(int command)
    {
        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(Window->RouteCommand(command));
        return QGuiApplication::clipboard()->text();
    }

    // Every form of all rows names the query given, the project "$/" and the sample, and never
    // the query now in the box.
    void ExpectEveryFormHeadedWith(const QString& summary)
    {
        Window->Results().SelectAllRows();
        const QString ini = QDir::toNativeSeparators(Sample.IniPath());
        const QString tab = Clipboard(CommandCopyTabToClipboard);
        EXPECT_TRUE(
            tab.startsWith(QStringLiteral("Query:\t%1\r\nProject:\t$/\r\nDatabase:\t%2\r\n\r\n\t").arg(summary, ini)))
            << tab.left(300).toStdString();
        const QString formatted = Clipboard(CommandCopyFormattedToClipboard);
        EXPECT_TRUE(formatted.startsWith(
            QStringLiteral("Query:    %1\r\nProject:  $/\r\nDatabase: %2\r\n\r\n   ").arg(summary, ini)))
            << formatted.left(300).toStdString();
        const QString xml = Clipboard(CommandCopyXmlToClipboard);
        EXPECT_TRUE(xml.startsWith(QStringLiteral("<RESULTS>\r\n\t<QUERY>%1</QUERY>\r\n").arg(summary)))
            << xml.left(300).toStdString();
        const QString page = Output.filePath(QStringLiteral("page"));
        Prompts.FileNames = {page};
        ASSERT_TRUE(Window->RouteCommand(CommandCopyHtmlToFile));
        QFile html(page + QStringLiteral(".html"));
        ASSERT_TRUE(html.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("<h1>%1</h1>").arg(summary)));
        for (const QString& form : {tab, formatted, xml})
            EXPECT_FALSE(form.contains(EditedQuery) && summary != EditedQuery);
    }

    // The sample's files that are not deleted, each listed once by its last version.
    static constexpr int SampleFiles = 7;

    CacheHome Cache;
    TemporarySettings Settings;
    WrittenDatabase Sample = WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history");
    QTemporaryDir Output;
    app::UserPrompts::Script Prompts;
    std::unique_ptr<app::CQuillmarkDlg> Window;
};

TEST_F(WindowRowsOriginTest, FormsKeepTheirQueryAfterTheQueryIsEdited)
{
    ExpectEveryFormHeadedWith(FirstQuery);
    EditToAllVersions();
    ExpectEveryFormHeadedWith(FirstQuery);
    EXPECT_EQ(CountLine(), QStringLiteral("%1 versions found by the previous query").arg(SampleFiles));
    // The next report finds the rows of the query in the box, and says so.
    Report();
    EXPECT_GT(Window->RowCount(), SampleFiles);
    EXPECT_EQ(CountLine(), QStringLiteral("Files Found: %1").arg(Window->RowCount()));
    ExpectEveryFormHeadedWith(EditedQuery);
}

TEST_F(WindowRowsOriginTest, FormsKeepTheirQueryAfterAReportIsRefused)
{
    query::QueryDefinition missingLabel;
    missingLabel.AfterLabel = QStringLiteral("No such label");
    query::StoreQuery(missingLabel, Settings.Store());
    Report();
    ASSERT_EQ(Prompts.Messages.size(), 1);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(QStringLiteral("No such label")));
    EXPECT_EQ(Window->RowCount(), SampleFiles) << "a refused report leaves the rows";
    ExpectEveryFormHeadedWith(FirstQuery);
    EXPECT_EQ(CountLine(), QStringLiteral("%1 versions found by the previous query").arg(SampleFiles));
}

TEST_F(WindowRowsOriginTest, CountLineNamesTheRowsDatabaseOnceAnotherIsSelected)
{
    const WrittenDatabase other = WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history");
    const QString renamed = QFileInfo(other.Root()).absolutePath() + QStringLiteral("/stockroom");
    ASSERT_TRUE(QDir().rename(other.Root(), renamed));
    Prompts.FileNames = {renamed + QStringLiteral("/srcsafe.ini")};
    ASSERT_TRUE(Window->RouteCommand(IdBrowseDatabase));
    ASSERT_TRUE(Prompts.Messages.isEmpty());
    EXPECT_EQ(Window->Databases().currentText(), renamed + QStringLiteral("/srcsafe.ini"));
    EXPECT_EQ(Window->RowCount(), SampleFiles) << "browsing keeps the rows";
    EXPECT_EQ(CountLine(), QStringLiteral("%1 versions found in db").arg(SampleFiles));
    ExpectEveryFormHeadedWith(FirstQuery);
    // Both changed: the count line says both.
    EditToAllVersions();
    EXPECT_EQ(CountLine(), QStringLiteral("%1 versions found in db by the previous query").arg(SampleFiles));
}

TEST_F(WindowRowsOriginTest, StoppedRunSaysSoUntilTheNextRun)
{
    // Stop as soon as the first row is in, as a user would once the list starts filling.
    bool stopped = false;
    const QMetaObject::Connection stop =
        QObject::connect(&Window->Results().Store(), &results::ResultsStore::RowAppended, Window.get(), [&] {
            if (!stopped) {
                stopped = true;
                QTest::mouseClick(FindControl(*Window, IdStop), Qt::LeftButton);
            }
        });
    Report();
    QObject::disconnect(stop);
    ASSERT_TRUE(stopped);
    ASSERT_LT(Window->RowCount(), SampleFiles);
    EXPECT_EQ(CountLine(), QStringLiteral("Files Found: %1 (Stopped)").arg(Window->RowCount()));
    EXPECT_EQ(FindControl<QLabel>(*Window, IdStatusText)->text(), QString());
    // Editing the query keeps the word; the next run, not stopped, drops it.
    EditToAllVersions();
    EXPECT_TRUE(CountLine().endsWith(QStringLiteral("by the previous query (Stopped)"))) << CountLine().toStdString();
    Report();
    EXPECT_EQ(CountLine(), QStringLiteral("Files Found: %1").arg(Window->RowCount()));
}

TEST_F(WindowRowsOriginTest, CountLineOfAFilterSaysWhereTheRowsCameFromToo)
{
    auto* filter = FindControl<QLineEdit>(*Window, IdResultsFilter);
    filter->setText(Window->Results().Store().CellText(0, static_cast<int>(results::Column::Name)));
    const int shown = Window->Results().ShownRowCount();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, SampleFiles);
    EXPECT_EQ(CountLine(), QStringLiteral("%1 of %2 versions shown").arg(shown).arg(SampleFiles));
    EditToAllVersions();
    EXPECT_EQ(CountLine(),
              QStringLiteral("%1 of %2 versions shown, found by the previous query").arg(shown).arg(SampleFiles));
    filter->clear();
    EXPECT_EQ(CountLine(), QStringLiteral("%1 versions found by the previous query").arg(SampleFiles));
}

TEST_F(WindowRowsOriginTest, FileDialogsStartWhereTheirKindWasLastUsed)
{
    Window->Results().SelectAllRows();
    const QString textFolder = Output.filePath(QStringLiteral("texts"));
    const QString copyFolder = Output.filePath(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(textFolder) && QDir().mkpath(copyFolder));
    struct Row
    {
        const char* Name;
        int Command;
        QString Chosen;
        QString NextStart;
    };
    const Row rows[] = {
        {"Save As", CommandCopyTabToFile, textFolder + QStringLiteral("/rows.txt"), textFolder},
        {"Copy Files to Folder", CommandCopyFilesToFolder, copyFolder, copyFolder},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        for (const QString& start : {QDir::homePath(), row.NextStart}) {
            Prompts.FileDialogs.clear();
            Prompts.FileNames = {row.Chosen};
            // The copy is answered with Cancel when it asks about the folder structure.
            Prompts.Answers = {QMessageBox::Cancel};
            ASSERT_TRUE(Window->RouteCommand(row.Command));
            ASSERT_EQ(Prompts.FileDialogs.size(), 1);
            EXPECT_EQ(Prompts.FileDialogs[0].InitialPath, start);
        }
    }
    // A remembered folder that is gone is passed over for the home folder.
    ASSERT_TRUE(QDir(copyFolder).removeRecursively());
    Prompts.FileDialogs.clear();
    Prompts.FileNames.clear();
    ASSERT_TRUE(Window->RouteCommand(CommandCopyFilesToFolder));
    ASSERT_EQ(Prompts.FileDialogs.size(), 1);
    EXPECT_EQ(Prompts.FileDialogs[0].InitialPath, QDir::homePath());
}

} // namespace
} // namespace qm::test
