// SPDX-License-Identifier: MIT
// What the window tells of a database that opens with parts missing or damaged (names.dat lost,
// unreadable or without a name, a damaged user record): once in a message box when the database
// opens, in the words of its users, and in the count line's tooltip while it stays open. On
// copies of databases the project writes, damaged in the test.
#include "app/CQuillmarkDlg.h"
#include "app/DatabaseWarnings.h"
#include "app/UserPrompts.h"
#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"
#include "tests/app/TreeNames.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"
#include "tests/support/WrittenDatabase.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

const std::string SampleHistory = "sourcesafe/writer/sample/sample.history";
const std::string EveryFeature = "tests/writer/histories/every-feature.history";
const QString Names = QStringLiteral("data/names.dat");

TEST(DatabaseWarningsTest, EachKindIsToldOnceInTheUsersWords)
{
    const QStringList sentences = app::DatabaseWarnings::InUserWords({
        QStringLiteral("names.dat is missing: items show their short names"),
        QStringLiteral("um.dat: user 2 cannot be read: [corrupt] CRC mismatch"),
        QStringLiteral("um.dat: user 3 cannot be read: [corrupt] CRC mismatch"),
        QStringLiteral("something new"),
    });
    ASSERT_EQ(sentences.size(), 3);
    EXPECT_TRUE(sentences[0].startsWith(QStringLiteral("The file names.dat, which keeps the long names")));
    EXPECT_TRUE(sentences[0].contains(QStringLiteral("is missing")));
    EXPECT_TRUE(sentences[1].startsWith(QStringLiteral("The list of users (the file um.dat) is damaged")));
    EXPECT_FALSE(sentences[1].contains(QStringLiteral("CRC"))) << "no developers' terms";
    EXPECT_EQ(sentences[2], QStringLiteral("something new"));
    EXPECT_EQ(app::DatabaseWarnings::ToolTipText({}), QString());

    app::DatabaseWarnings shown;
    EXPECT_TRUE(shown.FirstShowing(QStringLiteral("/db/srcsafe.ini")));
    EXPECT_FALSE(shown.FirstShowing(QStringLiteral("/db/../db/srcsafe.ini"))) << "the same file";
    EXPECT_TRUE(shown.FirstShowing(QStringLiteral("/other/srcsafe.ini")));
}

class WindowDatabaseWarningsTest : public testing::Test
{
protected:
    // A window that starts on the database as the user, as the store remembers it; not shown.
    std::unique_ptr<app::CQuillmarkDlg> WindowOn(const QString& iniPath, const QString& user)
    {
        SettingsStore& store = Settings.Store();
        WriteProfileString(store, QStringLiteral("Settings"), QStringLiteral("Username"), user);
        WriteProfileString(store, QStringLiteral("Settings"), QStringLiteral("Database"), iniPath);
        return std::make_unique<app::CQuillmarkDlg>(store, sourcesafe::CreateEngineSession);
    }

    static QString CountLineTip(const app::CQuillmarkDlg& window)
    {
        return resources::FindControl<QLabel>(window, resources::IdFoundText)->toolTip();
    }

    TemporarySettings Settings;
    app::UserPrompts::Script Prompts;
};

TEST_F(WindowDatabaseWarningsTest, ADamagedDatabaseIsToldOfOnceWhenItOpensAndInTheTooltipAfter)
{
    using Damage = std::function<bool(const FixtureCopy&)>;
    const auto edit = [](const QString& path, const std::function<void(QByteArray&)>& change) -> Damage {
        return [=](const FixtureCopy& copy) {
            QByteArray bytes = copy.Read(path);
            change(bytes);
            return !bytes.isNull() && copy.Write(path, bytes);
        };
    };
    const struct
    {
        const char* Name;
        const std::string& History;
        const char* User;
        Damage Change;
        // What the message says; none for an intact database.
        const char* Said;
        // A project of the root as the tree then shows it.
        const char* Shown;
    } rows[] = {
        {"intact", EveryFeature, "Admin", [](const FixtureCopy&) { return true; }, nullptr, "Shared Library"},
        {"names.dat missing",
         EveryFeature,
         "Admin",
         [](const FixtureCopy& copy) { return copy.Remove(Names); },
         "keeps the long names of files and projects, is missing",
         "Shared_Library"},
        {"names.dat damaged",
         EveryFeature,
         "Admin",
         edit(Names, [](QByteArray& bytes) { bytes.fill('\x5a', 0x40); }),
         "keeps the long names of files and projects, is damaged",
         "Shared_Library"},
        {"names.dat sound but without a name",
         EveryFeature,
         "Admin",
         edit(Names, [](QByteArray& bytes) { bytes.truncate(0x58); }),
         "keeps the long names of files and projects, holds none",
         "Shared_Library"},
        {"a user record damaged",
         SampleHistory,
         "Admin",
         // One byte of the second user's record, behind its CRC.
         edit(QStringLiteral("data/um.dat"),
              [](QByteArray& bytes) { bytes[0xBC + 10] = static_cast<char>(bytes[0xBC + 10] ^ 0x55); }),
         "The list of users (the file um.dat) is damaged",
         "Stockroom"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Prompts.Messages.clear();
        const WrittenDatabase written = WrittenDatabase::FromHistory(row.History);
        const FixtureCopy copy(written.IniPath().toStdString(), "copy");
        ASSERT_TRUE(copy.IsValid());
        ASSERT_TRUE(row.Change(copy));

        const auto window = WindowOn(copy.IniPath(), QLatin1String(row.User));
        ASSERT_TRUE(window->Tree().IsConnected()) << "the database still opens";
        EXPECT_TRUE(RootChildren(window->Tree()).contains(QLatin1String(row.Shown)))
            << RootChildren(window->Tree()).join(u',').toStdString();
        EXPECT_TRUE(Prompts.Messages.isEmpty()) << "nothing is said before the window shows";

        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (row.Said == nullptr) {
            QTest::qWait(20);
            EXPECT_TRUE(Prompts.Messages.isEmpty());
            EXPECT_EQ(CountLineTip(*window), QString());
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Prompts.Messages.isEmpty(); }));
        ASSERT_EQ(Prompts.Messages.size(), 1);
        const app::UserPrompts::Message& message = Prompts.Messages[0];
        EXPECT_TRUE(message.Text.contains(QLatin1String(row.Said))) << message.Text.toStdString();
        EXPECT_TRUE(message.Text.contains(copy.IniPath())) << "names the database";
        EXPECT_EQ(message.Caption, QStringLiteral("Quillmark"));
        EXPECT_EQ(message.Icon, QMessageBox::Warning);
        EXPECT_TRUE(CountLineTip(*window).contains(QLatin1String(row.Said))) << CountLineTip(*window).toStdString();

        // Opened again, it is not told again; the tooltip still tells it.
        window->Selection().ReopenDatabase();
        QTest::qWait(20);
        EXPECT_EQ(Prompts.Messages.size(), 1);
        EXPECT_TRUE(CountLineTip(*window).contains(QLatin1String(row.Said)));

        // Once no database with warnings is open, the tooltip says nothing.
        window->Selection().RemoveSelectedEntry();
        EXPECT_EQ(CountLineTip(*window), QString());
    }
}

} // namespace
} // namespace qm::test
