// SPDX-License-Identifier: MIT
// The database list of the real window over the engine and real databases: each entry read in its
// own code page, paths compared exactly, a database that needs a password kept, only real choices
// opening a database, and entries removed or passed with the arrow keys. Those that need no more
// than two databases run on tiny and small, and on databases the project writes, which are there
// where ../shared is absent.
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "query/QueryDefinition.h"
#include "query/QueryPersistence.h"
#include "resources/DialogBuilder.h"
#include "resources/MainDialogTable.h"
#include "results/ResultsList.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"
#include "sourcesafe/engine/CodePage.h"
#include "sourcesafe/engine/Crc.h"
#include "sourcesafe/engine/UserFile.h"
#include "tests/app/TreeNames.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixturePeer.h"
#include "tests/support/ProfileValues.h"
#include "tests/support/TemporarySettings.h"
#include "tests/support/WrittenDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace qm::test {
namespace {

using resources::FindControl;

const QString Section = QStringLiteral("Settings");

QString Ini(const std::string& database)
{
    return QString::fromStdString(FixtureIni(database).string());
}

// The window's stored state: the databases remembered, the last one, the user, and a query that
// lists every version.
void Remember(SettingsStore& store, const QStringList& databases, const QString& last, const QString& user)
{
    WriteProfileInt(store, Section, QStringLiteral("DatabaseCount"), static_cast<int>(databases.size()));
    for (qsizetype i = 0; i < databases.size(); ++i)
        WriteProfileString(store, Section, QString::asprintf("Database%02d", static_cast<int>(i + 1)), databases[i]);
    WriteProfileString(store, Section, QStringLiteral("Database"), last);
    WriteProfileString(store, Section, QStringLiteral("Username"), user);
    query::QueryDefinition everything;
    everything.FindFilter = query::FindKind::AllVersions;
    everything.TypeFilter = query::BoundKind::Date;
    everything.DateFilter = query::DateWindow::After;
    everything.DateAfter = OleDate::FromDateAndTime(QDate(1990, 1, 1), QTime(0, 0));
    query::StoreQuery(everything, store);
}

std::unique_ptr<app::CQuillmarkDlg> ShowWindow(TemporarySettings& settings)
{
    auto window = std::make_unique<app::CQuillmarkDlg>(settings.Store(), sourcesafe::CreateEngineSession);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

// Every project path of the tree, each node expanded to read its subprojects.
QStringList TreeProjects(sourcesafe::ProjectTree& tree)
{
    QStringList paths;
    std::function<void(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* node) {
        node->setExpanded(true);
        paths << sourcesafe::ProjectTree::GetNodePath(node);
        for (int i = 0; i < node->childCount(); ++i)
            visit(node->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        visit(tree.topLevelItem(i));
    return paths;
}

QStringList Entries(const QComboBox& list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.itemText(i);
    return entries;
}

// Opens the list's context menu as a right click does and picks the item at the path of texts
// ({"Code page", "Automatic"}). Returns whether the item was there to pick.
bool PickFromListMenu(QComboBox& list, const QStringList& texts)
{
    bool picked = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QMenu* current = menu;
        for (qsizetype i = 0; current != nullptr && i < texts.size(); ++i) {
            QAction* found = nullptr;
            for (QAction* action : current->actions()) {
                if (action->text() == texts[i] && action->isEnabled())
                    found = action;
            }
            if (found == nullptr)
                break;
            if (i + 1 < texts.size()) {
                current = found->menu();
                continue;
            }
            found->trigger();
            picked = true;
        }
        if (menu != nullptr)
            menu->close();
    });
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.mapToGlobal(at));
    QApplication::sendEvent(&list, &event);
    return picked;
}

void TurnWheel(QWidget& widget, int notches)
{
    const QPointF at(5, 5);
    QWheelEvent wheel(at,
                      widget.mapToGlobal(at),
                      QPoint(),
                      QPoint(0, -120 * notches),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&widget, &wheel);
}

bool Settle(const app::CQuillmarkDlg& window)
{
    return QTest::qWaitFor([&] { return !window.Selection().ChoicePending(); }, 5000);
}

void RunReportOnRoot(app::CQuillmarkDlg& window)
{
    window.Tree().setCurrentItem(window.Tree().topLevelItem(0));
    QWidget* report = FindControl<QWidget>(window, resources::IdReport);
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->isEnabled());
    QTest::mouseClick(report, Qt::LeftButton);
}

// The path column of every row of the results.
QStringList ResultPaths(app::CQuillmarkDlg& window)
{
    window.Results().SelectAllRows();
    QStringList paths;
    for (const results::RowTexts& row : window.Results().SelectedRowTexts())
        paths << row[2] + QLatin1Char('/') + row[1];
    return paths;
}

void Close(app::CQuillmarkDlg& window)
{
    QTest::mouseClick(FindControl<QWidget>(window, resources::IdDone), Qt::LeftButton);
}

QString FolderOf(const QString& ini)
{
    return QFileInfo(ini).absolutePath();
}

// A symbolic link at folder/name to a database's folder: another path to the same database.
QString LinkTo(const QTemporaryDir& folder, const QString& name, const QString& databaseFolder)
{
    const QString link = QDir(folder.path()).filePath(name);
    EXPECT_TRUE(QFile::link(databaseFolder, link));
    return QDir(link).filePath(QStringLiteral("srcsafe.ini"));
}

// tiny with its project and one of its files named in GBK, as a database written on a Chinese
// Windows has them.
bool WriteChineseNames(const FixtureCopy& copy, const QByteArray& project, const QByteArray& file)
{
    const auto rename = [&](const QString& path, qsizetype record, const QByteArray& name) {
        QByteArray bytes = copy.Read(path);
        if (bytes.size() < record + 64)
            return false;
        const qsizetype payload = record + 8;
        bytes.replace(payload + 6, 34, name.leftJustified(34, '\0'));
        bytes.replace(payload + 40, 4, QByteArray(4, '\0')); // no long name in names.dat
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData() + payload);
        const std::uint16_t crc = engine::Crc16(std::span(data, 56));
        bytes[record + 6] = static_cast<char>(crc & 0xFF);
        bytes[record + 7] = static_cast<char>(crc >> 8);
        return copy.Write(path, bytes);
    };
    return rename(copy.PhysicalFile(QStringLiteral("AAAAAAAA"), QStringLiteral(".b")), 0, project) &&
           rename(copy.PhysicalFile(QStringLiteral("BAAAAAAA"), QStringLiteral(".a")), 64, file);
}

TEST(DatabaseListTest, SmallShowsItsProjectsAsThePeerReadsThem)
{
    QM_REQUIRE_FIXTURE("small");
    TemporarySettings settings;
    Remember(settings.Store(), {Ini("small")}, Ini("small"), QStringLiteral("Guest"));
    const auto window = ShowWindow(settings);

    QStringList expected;
    for (const QJsonValue& item : ReadFixturePeer("small").value(QStringLiteral("items")).toArray()) {
        const QJsonObject object = item.toObject();
        if (object.value(QStringLiteral("type")).toString() == QLatin1String("project") &&
            !object.value(QStringLiteral("deleted")).toBool())
            expected << object.value(QStringLiteral("path")).toString();
    }
    ASSERT_FALSE(expected.isEmpty());
    QStringList shown = TreeProjects(window->Tree());
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected);

    Close(*window);
    EXPECT_EQ(GetProfileString(settings.Store(), Section, QStringLiteral("Database01Encoding"), QString()),
              QStringLiteral("auto"));
}

// Two databases that open as User without a password: tiny and small (skipped where ../shared is
// absent), or the sample database and a generated one, written for the test.
class DatabaseListEntriesTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (Written()) {
            m_Written.emplace_back(WrittenDatabase::FromHistory("sourcesafe/writer/sample/sample.history"));
            m_Written.emplace_back(WrittenDatabase::Generated({4, 20, 40, 2, 5}));
            First = m_Written[0].IniPath();
            Second = m_Written[1].IniPath();
            User = QStringLiteral("Admin");
            FirstProjects = {QStringLiteral("Stockroom"), QStringLiteral("Tools")};
            SecondProjects = {QStringLiteral("Audit1"), QStringLiteral("Display2"), QStringLiteral("Order3")};
        } else {
            QM_REQUIRE_FIXTURE("tiny");
            QM_REQUIRE_FIXTURE("small");
            First = Ini("tiny");
            Second = Ini("small");
            User = QStringLiteral("Guest");
            FirstProjects = {QStringLiteral("esign-java-authenticator")};
            SecondProjects = {QStringLiteral("Eagent.root"), QStringLiteral("imgproc.root")};
        }
    }

    bool Written() const { return std::string(GetParam()) == "written"; }

    // A database whose project and one of its files have names in GBK, as one written on a
    // Chinese Windows has them: the path of that file, and the root's projects as GBK reads them.
    struct ChineseDatabase
    {
        QString Ini;
        QString FilePath;
        QStringList Projects;
    };

    ChineseDatabase WriteChineseDatabase()
    {
        const QString project = QStringLiteral("花城CRM");
        const QString file = QStringLiteral("说明.txt");
        const QString filePath = QStringLiteral("$/") + project + QLatin1Char('/') + file;
        if (Written()) {
            m_Written.emplace_back(WrittenDatabase::FromHistory("tests/writer/histories/every-feature.history"));
            return {m_Written.back().IniPath(), filePath, {QStringLiteral("Shared Library"), project}};
        }
        m_Copy.emplace("tiny");
        const engine::CodePage gbk("cp936");
        EXPECT_TRUE(m_Copy->IsValid());
        EXPECT_TRUE(WriteChineseNames(*m_Copy,
                                      QByteArray::fromStdString(gbk.FromUtf8(project.toStdString())),
                                      QByteArray::fromStdString(gbk.FromUtf8(file.toStdString()))));
        return {m_Copy->IniPath(), filePath, {project}};
    }

    // A copy of the first database, to be changed.
    const FixtureCopy& CopyOfFirst()
    {
        m_Copy.emplace(First.toStdString(), "first");
        EXPECT_TRUE(m_Copy->IsValid());
        return *m_Copy;
    }

    QString First;
    QString Second;
    QString User;
    QStringList FirstProjects;
    QStringList SecondProjects;

private:
    std::vector<WrittenDatabase> m_Written;
    std::optional<FixtureCopy> m_Copy;
};

// The key of the code page stored with the entry of that path; the list keeps its entries in the
// order of their paths.
QString EncodingKey(const SettingsStore& store, const QString& path)
{
    const int count = GetProfileInt(store, Section, QStringLiteral("DatabaseCount"), 0);
    for (int number = 1; number <= count; ++number) {
        const QString entry = QString::asprintf("Database%02d", number);
        if (GetProfileString(store, Section, entry, QString()) == path)
            return entry + QStringLiteral("Encoding");
    }
    ADD_FAILURE() << "no entry for " << path.toStdString();
    return {};
}

// The names as another code page reads the GBK bytes of names.
QStringList ReadInCodePage(const QStringList& names, const char* codePage)
{
    const engine::CodePage gbk("cp936");
    QStringList read;
    for (const QString& name : names)
        read << QString::fromStdString(engine::CodePage(codePage).ToUtf8(gbk.FromUtf8(name.toStdString())));
    return read;
}

TEST_P(DatabaseListEntriesTest, EachDatabaseIsReadInTheCodePageChosenForIt)
{
    const ChineseDatabase chinese = WriteChineseDatabase();
    const QStringList western = ReadInCodePage(chinese.Projects, "cp1252");

    TemporarySettings settings;
    Remember(settings.Store(), {chinese.Ini, Second}, chinese.Ini, QStringLiteral("Admin"));
    {
        const app::UserPrompts::Script prompts;
        const auto window = ShowWindow(settings);
        QComboBox& list = window->Databases();
        ASSERT_EQ(list.currentText(), chinese.Ini);
        EXPECT_EQ(RootChildren(window->Tree()), chinese.Projects) << "Automatic finds GBK";
        const std::unique_ptr<QMenu> menu = window->Selection().CreateListMenu();
        QStringList titles;
        for (const QAction* item : menu->actions().at(1)->menu()->actions())
            titles << item->text() + (item->isChecked() ? QStringLiteral(" *") : QString());
        EXPECT_EQ(titles.front(), QStringLiteral("Automatic (cp936) *"));
        EXPECT_EQ(titles.size(), 8) << titles.join(QLatin1Char('\n')).toStdString();

        ASSERT_TRUE(PickFromListMenu(list, {QStringLiteral("Code page"), QStringLiteral("Western European (cp1252)")}));
        EXPECT_EQ(RootChildren(window->Tree()), western);

        ASSERT_TRUE(
            PickFromListMenu(list, {QStringLiteral("Code page"), QStringLiteral("Simplified Chinese (cp936)")}));
        EXPECT_EQ(RootChildren(window->Tree()), chinese.Projects);
        // The report reads the database in the entry's code page too.
        RunReportOnRoot(*window);
        EXPECT_TRUE(ResultPaths(*window).contains(chinese.FilePath))
            << ResultPaths(*window).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(prompts.Messages.isEmpty());
        Close(*window);
    }
    EXPECT_EQ(GetProfileString(settings.Store(), Section, EncodingKey(settings.Store(), chinese.Ini), QString()),
              QStringLiteral("cp936"));
    EXPECT_EQ(GetProfileString(settings.Store(), Section, EncodingKey(settings.Store(), Second), QString()),
              QStringLiteral("auto"));

    // Opened again, the window remembers it.
    WriteProfileString(settings.Store(), Section, EncodingKey(settings.Store(), chinese.Ini), QStringLiteral("cp1252"));
    const auto window = ShowWindow(settings);
    EXPECT_EQ(RootChildren(window->Tree()), western);
}

// The remembered database needs a password, which is never stored: it stays in the list and
// selected, the password box waits for it, and Enter opens it.
TEST_P(DatabaseListEntriesTest, ADatabaseThatNeedsAPasswordWaitsForIt)
{
    const FixtureCopy& copy = CopyOfFirst();
    ASSERT_TRUE(copy.IsValid());
    // Admin's password becomes "secret": its hash in the first user record, under a fresh CRC.
    QByteArray users = copy.Read(QStringLiteral("data/um.dat"));
    ASSERT_GE(users.size(), 0x7C + 64);
    const std::uint16_t hash = engine::PasswordHash("secret");
    users[0x7C + 8 + 0x20] = static_cast<char>(hash & 0xFF);
    users[0x7C + 8 + 0x21] = static_cast<char>(hash >> 8);
    const std::uint16_t crc =
        engine::Crc16(std::span(reinterpret_cast<const std::uint8_t*>(users.constData()) + 0x84, 56));
    users[0x7C + 6] = static_cast<char>(crc & 0xFF);
    users[0x7C + 7] = static_cast<char>(crc >> 8);
    ASSERT_TRUE(copy.Write(QStringLiteral("data/um.dat"), users));

    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "password typed" : "window closed without it");
        TemporarySettings settings;
        Remember(settings.Store(), {copy.IniPath()}, copy.IniPath(), QStringLiteral("Admin"));
        const app::UserPrompts::Script prompts;
        const auto window = ShowWindow(settings);
        auto* password = FindControl<QLineEdit>(*window, resources::IdPassword);
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(window->Databases().currentText(), copy.IniPath());
        EXPECT_FALSE(window->Tree().IsConnected());
        EXPECT_EQ(window->focusWidget(), password);
        if (typed) {
            QTest::keyClicks(password, QStringLiteral("secret"));
            QTest::keyClick(password, Qt::Key_Return);
            EXPECT_EQ(RootChildren(window->Tree()), FirstProjects);
        }
        EXPECT_TRUE(prompts.Messages.isEmpty());
        Close(*window);
        EXPECT_EQ(GetProfileString(settings.Store(), Section, QStringLiteral("Database"), QString()), copy.IniPath());
        EXPECT_EQ(GetProfileString(settings.Store(), Section, QStringLiteral("Database01"), QString()), copy.IniPath());
    }
}

// A wheel turned over the list without its focus, or the open entry chosen again, leaves the
// database, its results and the project alone; a wheel turned in the focused list chooses.
TEST_P(DatabaseListEntriesTest, OnlyARealChoiceOpensADatabase)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = LinkTo(folder, QStringLiteral("a"), FolderOf(First));
    const QString second = LinkTo(folder, QStringLiteral("b"), FolderOf(Second));
    TemporarySettings settings;
    Remember(settings.Store(), {first, second}, first, User);
    const app::UserPrompts::Script prompts;
    const auto window = ShowWindow(settings);
    QComboBox& list = window->Databases();
    RunReportOnRoot(*window);
    const int rows = window->RowCount();
    ASSERT_GT(rows, 0);
    window->Tree().setFocus();

    TurnWheel(list, 1);
    EXPECT_TRUE(Settle(*window));
    EXPECT_EQ(list.currentText(), first);
    EXPECT_EQ(window->RowCount(), rows);
    EXPECT_EQ(window->GetSelectedProjectPath(), QStringLiteral("$/"));

    emit list.activated(list.currentIndex());
    EXPECT_EQ(window->RowCount(), rows);
    EXPECT_EQ(window->GetSelectedProjectPath(), QStringLiteral("$/"));

    list.setFocus();
    TurnWheel(list, 1);
    EXPECT_TRUE(window->Selection().ChoicePending()) << "a wheel turn passes entries as the arrow keys do";
    EXPECT_TRUE(Settle(*window));
    EXPECT_EQ(list.currentText(), second);
    EXPECT_EQ(RootChildren(window->Tree()), SecondProjects);
    EXPECT_EQ(window->RowCount(), 0);
    EXPECT_TRUE(prompts.Messages.isEmpty());
}

// Report asked for while the arrow keys have just moved the list: the entry shown opens first, so
// that no report reads a database other than the one the list and the tree show.
TEST_P(DatabaseListEntriesTest, AReportAskedForBeforeTheEntrySettlesReadsTheEntryShown)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = LinkTo(folder, QStringLiteral("a"), FolderOf(First));
    const QString second = LinkTo(folder, QStringLiteral("b"), FolderOf(Second));
    TemporarySettings settings;
    Remember(settings.Store(), {first, second}, first, User);
    const auto window = ShowWindow(settings);
    QComboBox& list = window->Databases();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_TRUE(window->Selection().ChoicePending());

    window->RouteCommand(resources::IdReport);

    EXPECT_FALSE(window->Selection().ChoicePending());
    EXPECT_EQ(list.currentText(), second);
    EXPECT_EQ(RootChildren(window->Tree()), SecondProjects);
    // The tree was refilled, so no project is selected and nothing was reported.
    EXPECT_EQ(window->RowCount(), 0);
    RunReportOnRoot(*window);
    const QStringList paths = ResultPaths(*window);
    EXPECT_FALSE(paths.isEmpty());
    for (const QString& path : paths) {
        for (const QString& project : FirstProjects)
            EXPECT_FALSE(path.startsWith(QStringLiteral("$/") + project)) << path.toStdString();
    }
}

// The arrow keys pass an entry that cannot be opened without a word; stopping on it, or Enter,
// says so. "Remove from list" takes an entry away, and the open database with it.
TEST_P(DatabaseListEntriesTest, EntriesArePassedWithTheArrowKeysAndRemoved)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = LinkTo(folder, QStringLiteral("a"), FolderOf(First));
    const QString gone = QDir(folder.path()).filePath(QStringLiteral("b/srcsafe.ini"));
    const QString third = LinkTo(folder, QStringLiteral("c"), FolderOf(Second));
    TemporarySettings settings;
    Remember(settings.Store(), {first, gone, third}, first, User);
    app::UserPrompts::Script prompts;
    const auto window = ShowWindow(settings);
    QComboBox& list = window->Databases();
    ASSERT_EQ(Entries(list), QStringList({first, gone, third}));

    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_TRUE(Settle(*window));
    EXPECT_TRUE(prompts.Messages.isEmpty()) << "passing the missing database says nothing";
    EXPECT_EQ(RootChildren(window->Tree()), SecondProjects);

    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(prompts.Messages.size(), 1) << "Enter does not wait";
    EXPECT_TRUE(prompts.Messages[0].Text.contains(gone));
    EXPECT_EQ(list.currentText(), third);

    // It asks first; No keeps the entry, Yes takes it away.
    prompts.Messages.clear();
    prompts.Answers = {QMessageBox::No};
    ASSERT_TRUE(PickFromListMenu(list, {QStringLiteral("Remove from list")}));
    ASSERT_EQ(prompts.Messages.size(), 1);
    EXPECT_EQ(
        prompts.Messages[0].Text,
        QStringLiteral("Remove '%1' from the list of databases?\n\nThe database itself is not changed.").arg(third));
    EXPECT_EQ(prompts.Messages[0].Buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Entries(list), QStringList({first, gone, third}));
    EXPECT_TRUE(window->Tree().IsConnected());
    prompts.Answers = {QMessageBox::Yes};
    ASSERT_TRUE(PickFromListMenu(list, {QStringLiteral("Remove from list")}));
    EXPECT_EQ(Entries(list), QStringList({first, gone}));
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_FALSE(window->Tree().IsConnected());
    EXPECT_EQ(window->Tree().topLevelItemCount(), 0);
    Close(*window);
    EXPECT_EQ(GetProfileInt(settings.Store(), Section, QStringLiteral("DatabaseCount"), 0), 2);
    EXPECT_EQ(GetProfileString(settings.Store(), Section, QStringLiteral("Database02"), QString()), gone);
}

// Two entries name the same database only when their whole paths do: on this platform a path in
// other letters, or one that begins another, is another database, and what the list shows is
// what the tree and the report read.
TEST_P(DatabaseListEntriesTest, PathsAreComparedWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString lower = LinkTo(folder, QStringLiteral("db"), FolderOf(First));
    const QString upper = LinkTo(folder, QStringLiteral("DB"), FolderOf(Second));
    const FixtureCopy& copy = CopyOfFirst();
    ASSERT_TRUE(copy.IsValid());
    const QString backup = copy.IniPath() + QStringLiteral(".bak");
    ASSERT_TRUE(copy.Write(backup, copy.Read(copy.IniPath())));
    struct Row
    {
        const char* Name;
        QString Remembered;
        QString Browsed;
        QStringList Projects;        // of the database browsed to
        QStringList ForeignProjects; // of the remembered one, which the report must not read
    };
    const Row rows[] = {
        {"path in other letters", lower, upper, SecondProjects, FirstProjects},
        {"path that begins with a remembered one", backup, copy.IniPath(), FirstProjects, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TemporarySettings settings;
        Remember(settings.Store(), {row.Remembered}, row.Remembered, User);
        app::UserPrompts::Script prompts;
        const auto window = ShowWindow(settings);
        ASSERT_EQ(window->Databases().currentText(), row.Remembered);

        prompts.FileNames = {row.Browsed};
        QTest::mouseClick(FindControl<QWidget>(*window, resources::IdBrowseDatabase), Qt::LeftButton);

        EXPECT_EQ(Entries(window->Databases()).size(), 2);
        EXPECT_EQ(window->Databases().currentText(), row.Browsed);
        EXPECT_EQ(RootChildren(window->Tree()), row.Projects);
        RunReportOnRoot(*window);
        const QStringList paths = ResultPaths(*window);
        ASSERT_FALSE(paths.isEmpty());
        for (const QString& path : paths) {
            for (const QString& project : row.ForeignProjects)
                EXPECT_FALSE(path.startsWith(QStringLiteral("$/") + project)) << path.toStdString();
        }
        EXPECT_TRUE(prompts.Messages.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, DatabaseListEntriesTest, testing::Values("fixtures", "written"));

} // namespace
} // namespace qm::test
