// SPDX-License-Identifier: MIT
// Copy Files to Folder through the window on the medium database, on real files: every copied
// file holds the bytes of the version that stays by the rule (the bottom row of those sharing a
// destination), as quillmark-dump --hashes gives that version's content, and deleted rows are
// skipped and counted.
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "cli/DumpCommand.h"
#include "cli/InMemoryRun.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"
#include "resources/MenuTables.h"
#include "results/ResultsList.h"
#include "sourcesafe/EngineSession.h"
#include "tests/app/CacheHome.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"
#include "tests/support/WrittenDatabase.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using results::Column;

// Checks the copied files against hashes obtained another way. ExpectCopies takes the hashes from
// the dump, lets ReportAndCopy drive the window, replays the returned rows by the overwrite rule
// and compares the outcome with the files in Target. The database is reached through Ini alone, so
// a derived fixture can run the same checks on another one by setting it in SetUp.
class WindowCopyFilesMediumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QM_REQUIRE_FIXTURE("medium");
        Ini = QString::fromStdString(FixtureIni("medium").string());
        ASSERT_TRUE(Target.isValid());
    }

    // "$/path/name@version" to the SHA-256 of that version's content, as the dump gives it.
    QMap<QString, QString> DumpHashes() const
    {
        // The dump logs in as Admin, the same user ReportAndCopy gives the window.
        const cli::InMemoryRun dump =
            cli::RunDumpInMemory({QStringLiteral("--user"), QStringLiteral("Admin"), QStringLiteral("--hashes"), Ini});
        EXPECT_EQ(dump.Status, cli::ExitDone) << dump.Errors.toStdString();
        QMap<QString, QString> hashes;
        for (const QJsonValue& item : QJsonDocument::fromJson(dump.Output).object().value("items").toArray()) {
            const QString path = item[QStringLiteral("path")].toString();
            for (const QJsonValue& version : item[QStringLiteral("versions")].toArray()) {
                // A version without a hash is left out of the map. If a row needs it, the lookup
                // in ExpectCopies yields an empty text and the test fails there.
                if (version[QStringLiteral("sha256")].isString())
                    hashes.insert(path + QLatin1Char('@') + QString::number(version[QStringLiteral("version")].toInt()),
                                  version[QStringLiteral("sha256")].toString());
            }
        }
        return hashes;
    }

    // All versions of every file since 1990, deleted files included, by name.
    std::vector<results::RowTexts> ReportAndCopy(QMessageBox::StandardButton retain, QStringList& messages)
    {
        // The store is local, so each call starts from fresh settings; all of them are written
        // before the window is built.
        TemporarySettings settings;
        SettingsStore& store = settings.Store();
        const QString section = QStringLiteral("Settings");
        WriteProfileString(store, section, QStringLiteral("Database"), Ini);
        WriteProfileString(store, section, QStringLiteral("Username"), QStringLiteral("Admin"));
        // Zero keeps deleted files in the report; ExpectCopies needs such rows to check that they
        // are skipped and counted.
        WriteProfileInt(store, section, QStringLiteral("IgnoreDeleted"), 0);
        WriteProfileInt(store, section, QStringLiteral("SortColumn"), 1);
        query::QueryDefinition definition;
        definition.FindFilter = query::FindKind::AllVersions;
        definition.TypeFilter = query::BoundKind::Date;
        definition.DateFilter = query::DateWindow::After;
        definition.DateAfter = OleDate::FromDateAndTime(QDate(1990, 1, 1), QTime(0, 0));
        query::StoreQuery(definition, store);

        app::UserPrompts::Script prompts;
        app::CQuillmarkDlg window(store, sourcesafe::CreateEngineSession);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(resources::FindControl<QWidget>(window, resources::IdReport), Qt::LeftButton);
        window.Results().SelectAllRows();
        // Both answers must be in place before the command runs, since it asks for the folder and
        // then about the structure before it returns.
        prompts.FileNames = {Target.path()};
        prompts.Answers = {retain};
        window.RouteCommand(resources::CommandCopyFilesToFolder);
        for (const app::UserPrompts::Message& message : prompts.Messages)
            messages << message.Text;
        // The texts come in the list's order from top to bottom, which the replay in ExpectCopies
        // depends on.
        return window.Results().SelectedRowTexts();
    }

    QMap<QString, QString> CopiedHashes() const
    {
        QMap<QString, QString> hashes;
        for (QDirIterator it(Target.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            // The key is the path below the target with its leading slash, such as
            // "/Web/index.htm", the same form as the destinations in ExpectCopies.
            hashes.insert(
                file.fileName().mid(Target.path().size()),
                QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()));
        }
        return hashes;
    }

    void ExpectCopies(bool retain)
    {
        const QMap<QString, QString> versions = DumpHashes();
        QStringList messages;
        const std::vector<results::RowTexts> rows =
            ReportAndCopy(retain ? QMessageBox::Yes : QMessageBox::No, messages);
        // A report with few rows could pass without testing any overwriting.
        ASSERT_GT(rows.size(), 500u);

        // By the rule: top to bottom, each row replaces what its destination held.
        QMap<QString, QString> expected;
        // Remembers which SourceSafe file last wrote each destination, to tell another version of
        // the same file from a different file of the same name.
        QMap<QString, QString> writer;
        int deleted = 0;
        int sharedDestinations = 0;
        int replacedByAnotherFile = 0;
        for (const results::RowTexts& row : rows) {
            const QString name = row[static_cast<std::size_t>(Column::Name)];
            const QString path = row[static_cast<std::size_t>(Column::Path)];
            const QString version = row[static_cast<std::size_t>(Column::Version)];
            // A row without a version stands for a deleted file: it has no content to copy and is
            // only counted.
            if (version.isEmpty()) {
                ++deleted;
                continue;
            }
            // For index.htm in $/Web the flattened destination is "/index.htm"; with the structure
            // retained, "/Web" is put before it, giving "/Web/index.htm".
            QString destination = QLatin1Char('/') + name;
            if (retain && path != QLatin1String("$"))
                destination = path.mid(1) + destination;
            const QString file = (path == QLatin1String("$") ? QStringLiteral("$/") : path + QLatin1Char('/')) + name;
            const QString hash = versions.value(file + QLatin1Char('@') + version);
            ASSERT_FALSE(hash.isEmpty()) << "the dump has " << file.toStdString() << " " << version.toStdString();
            // This has to come before the inserts, which replace the earlier entry. When
            // flattening, the rows $/A/x version 2, $/A/x version 1 and $/B/x version 1 give two
            // shared destinations, of which one was replaced by another file.
            if (expected.contains(destination)) {
                ++sharedDestinations;
                if (writer.value(destination) != file)
                    ++replacedByAnotherFile;
            }
            expected.insert(destination, hash);
            writer.insert(destination, file);
        }
        EXPECT_GT(deleted, 0) << "the report lists deleted files";
        EXPECT_GT(sharedDestinations, 50) << "several versions of one file";
        const QMap<QString, QString> copied = CopiedHashes();
        // The loop below looks only at expected files, so the count is what reveals a file that
        // should not be there.
        EXPECT_EQ(copied.size(), expected.size());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(copied.value(it.key()), it.value()) << it.key().toStdString();

        // An ASSERT, because the second message is read next.
        ASSERT_EQ(messages.size(), 2) << "the question, then what was not copied";
        EXPECT_TRUE(messages[1].contains(QStringLiteral("%1 rows not copied: the file is deleted").arg(deleted)))
            << messages[1].toStdString();
        // With the structure retained, rows that share a destination are versions of one file, so
        // this count matters only when flattening.
        if (!retain) {
            ASSERT_GT(replacedByAnotherFile, 0);
            // The ending follows the count: "1 row copied", but "2 rows copied".
            EXPECT_TRUE(messages[1].contains(QStringLiteral("%1 row%2 copied over a file of the same name")
                                                 .arg(replacedByAnotherFile)
                                                 .arg(replacedByAnotherFile == 1 ? QString() : QStringLiteral("s"))))
                << messages[1].toStdString();
        }
    }

    QString Ini;
    CacheHome Cache;
    // Each test has its own folder, so files from the retained copy cannot turn up in the
    // flattened one.
    QTemporaryDir Target;
};

TEST_F(WindowCopyFilesMediumTest, RetainedStructureHoldsTheVersionThatStays)
{
    ExpectCopies(true);
}

TEST_F(WindowCopyFilesMediumTest, FlattenedFolderHoldsTheVersionThatStays)
{
    ExpectCopies(false);
}

// The same copies from a generated database, so that they are checked where ../shared is absent.
class WindowCopyFilesWrittenTest : public WindowCopyFilesMediumTest
{
protected:
    // The base SetUp is not called, because it requires the medium fixture; its other two steps
    // are done here.
    void SetUp() override
    {
        Ini = Database.IniPath();
        ASSERT_TRUE(Target.isValid());
    }

    // As a member it is written before SetUp reads its path and lives until the test has ended.
    const WrittenDatabase Database = WrittenDatabase::Generated({12, 300, 1200, 6, 21});
};

TEST_F(WindowCopyFilesWrittenTest, RetainedStructureHoldsTheVersionThatStays)
{
    ExpectCopies(true);
}

TEST_F(WindowCopyFilesWrittenTest, FlattenedFolderHoldsTheVersionThatStays)
{
    ExpectCopies(false);
}

} // namespace
} // namespace qm::test
