// SPDX-License-Identifier: MIT
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ItemPaths.h"
#include "sourcesafe/ProjectTree.h"
#include "sourcesafe/SourceSafeItems.h"
#include "tests/support/FixtureCopy.h"
#include "tests/support/FixturePaths.h"
#include "tests/support/FixturePeer.h"
#include "tests/support/FixtureTwin.h"
#include "tests/support/HandMadeDatabase.h"
#include "tests/support/MemoryDatabase.h"

#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace qm::test {
namespace {

using sourcesafe::ProjectTree;
using sourcesafe::SessionFactory;
using sourcesafe::SourceSafeItem;
using sourcesafe::SourceSafeSession;

// The nodes as indented lines; " +" marks a node that shows an expand button.
void AddLines(const QTreeWidgetItem& node, int depth, QStringList& lines)
{
    // Two spaces per level, so the root stands at column 0 and its children at column 2.
    QString line = QString(depth * 2, QLatin1Char(' ')) + node.text(0);
    // The marker follows the indicator policy and not the child count: a node that has not been
    // expanded yet has no children but still prints " +".
    if (node.childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        line += QStringLiteral(" +");
    lines.append(line);
    for (int index = 0; index < node.childCount(); ++index)
        AddLines(*node.child(index), depth + 1, lines);
}

QStringList Lines(const QTreeWidget& tree)
{
    QStringList lines;
    for (int index = 0; index < tree.topLevelItemCount(); ++index)
        AddLines(*tree.topLevelItem(index), 0, lines);
    return lines;
}

// The node at a "$/" path, following node texts; nullptr when there is none.
QTreeWidgetItem* NodeAt(const QTreeWidget& tree, const QString& path)
{
    // The search starts at the root, and mid(2) cuts the "$/" off. "$/Web/Site" gives the steps
    // Web and Site, while "$/" gives no step at all and returns the root itself.
    QTreeWidgetItem* node = tree.topLevelItem(0);
    for (const QString& name : path.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QTreeWidgetItem* next = nullptr;
        // The first child with the text wins. Once a name is not found, node stays null through
        // the remaining names, so a missing parent ends in nullptr and not in a crash. Only nodes
        // that exist already are found, so the parents must have been expanded before.
        for (int index = 0; node != nullptr && index < node->childCount() && next == nullptr; ++index) {
            if (node->child(index)->text(0) == name)
                next = node->child(index);
        }
        node = next;
    }
    return node;
}

// A session over one database that the test switches to a second one, as if the database had
// changed while the tree was open.
class ChangingSession : public SourceSafeSession
{
public:
    ChangingSession(const MemoryDatabase& before, const MemoryDatabase& after, const bool& changed)
        : m_Before(before.CreateSession()), m_After(after.CreateSession()), m_Changed(changed)
    {
    }

    void SetCodePage(const QString&) override {}
    void OpenDatabase(const QString& iniPath, const QString& userName, const QString& password) override
    {
        // Both databases are opened with the same arguments, so that the later switch needs no new
        // connection. A failure of either one fails the whole open.
        m_Before->OpenDatabase(iniPath, userName, password);
        m_After->OpenDatabase(iniPath, userName, password);
    }
    bool IsOpen() const override { return Current().IsOpen(); }
    QStringList UserNames() const override { return Current().UserNames(); }
    std::unique_ptr<SourceSafeItem> GetItem(const QString& path, bool deleted) const override
    {
        return Current().GetItem(path, deleted);
    }

private:
    // Chosen anew at every call: items handed out earlier still belong to the database they came
    // from, and the next GetItem sees the switch.
    const SourceSafeSession& Current() const { return m_Changed ? *m_After : *m_Before; }

    std::unique_ptr<SourceSafeSession> m_Before;
    std::unique_ptr<SourceSafeSession> m_After;
    // A reference to the test's own variable, which must outlive the session. The test flips it
    // while the tree owns the session and has no other way to reach it.
    const bool& m_Changed;
};

// Two spaces nest an entry, a trailing slash makes a project, and the lines give the order in
// which the database lists them. The tests rely on the mix: Web has a live and a deleted
// subproject, Lib has files only, Docs is empty, and Old is deleted but holds Inner, which carries
// no mark itself.
const QString WebDatabase = QStringLiteral(R"(
Web/
  Site/
    index.htm
  Images/ [deleted]
  logo.gif
Lib/
  util.c
  old.c [deleted]
Docs/
Old/ [deleted]
  Inner/
readme.txt
)");

// A node's path is made of the texts above it, so a project whose name is no part of a path
// would make its node stand for its parent or another project: such projects get no node.
TEST(ProjectTreeTest, ProjectsWhoseNamesAreNoPathPartsGetNoNode)
{
    HandMadeDatabase database;
    // AddProject returns the physical name of the new project, which serves as the parent in later
    // calls.
    const std::string web = database.AddProject(HandMadeDatabase::RootPhysical, "Web");
    database.AddProject(web, "Site");
    // Each name would lead a path astray. "Web/Site" directly below the root would read as
    // $/Web/Site, the path of the real Site below Web, and an empty name would read as the root.
    for (const char* name : {"", ".", "..", "Web/Site"})
        database.AddProject(HandMadeDatabase::RootPhysical, name);
    // Added after the unusable names, so that its node shows that the listing goes on past them.
    database.AddProject(HandMadeDatabase::RootPhysical, "Lib");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path ini = database.Write(folder.path().toStdString());

    ProjectTree tree(sourcesafe::CreateEngineSession);
    ASSERT_TRUE(tree.ConnectDatabase(QString::fromStdString(ini.string()), QStringLiteral("Admin"), QString()));
    // Site gets its node only when Web is expanded. It then shows once, below Web, and there is no
    // second node for the root's entry named "Web/Site".
    NodeAt(tree, QStringLiteral("$/Web"))->setExpanded(true);
    EXPECT_EQ(Lines(tree),
              QStringList({QStringLiteral("$ +"),
                           QStringLiteral("  Web +"),
                           QStringLiteral("    Site +"),
                           QStringLiteral("  Lib +")}));
}

TEST(ProjectTreeTest, ConnectShowsTheRootExpandedWithItsSubprojectsInTheDatabasesOrder)
{
    const MemoryDatabase database(WebDatabase);
    ProjectTree tree(database.Factory());
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));

    // Files and the deleted project Old never appear; the order is the database's, unsorted.
    EXPECT_EQ(
        Lines(tree),
        QStringList(
            {QStringLiteral("$ +"), QStringLiteral("  Web +"), QStringLiteral("  Lib +"), QStringLiteral("  Docs +")}));
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    // Connecting selects nothing. The empty path stands for "no selection" and differs from "$/",
    // which is the path when the root itself is selected.
    EXPECT_TRUE(tree.selectedItems().isEmpty());
    EXPECT_EQ(tree.GetSelectedProjectPath(), QString());
    EXPECT_TRUE(tree.IsConnected());
}

// A project's node starts with a button, because whether it has subprojects is not known until it
// is read. Expanding it reads them and takes the button away when there is no live one.
TEST(ProjectTreeTest, FirstExpansionRemovesTheButtonOfAProjectWithoutSubprojects)
{
    const MemoryDatabase database(WebDatabase);
    ProjectTree tree(database.Factory());
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));

    // Lib holds files only (one deleted), Docs nothing, Web a live and a deleted subproject.
    for (const QString& path : {QStringLiteral("$/Lib"), QStringLiteral("$/Docs"), QStringLiteral("$/Web")})
        NodeAt(tree, path)->setExpanded(true);
    // This has to follow the loop, since the node of Site exists only after Web has been expanded.
    NodeAt(tree, QStringLiteral("$/Web/Site"))->setExpanded(true);

    EXPECT_EQ(Lines(tree),
              QStringList({QStringLiteral("$ +"),
                           QStringLiteral("  Web +"),
                           QStringLiteral("    Site"),
                           QStringLiteral("  Lib"),
                           QStringLiteral("  Docs")}));
}

// The root is read while connecting, so its button must already be gone then, without any
// expansion by the user.
TEST(ProjectTreeTest, RootWithoutSubprojectsHasNoButton)
{
    const struct
    {
        const char* Name;
        QString Description;
    } rows[] = {
        {"empty database", QString()},
        {"files only", QStringLiteral("a.txt\nb.txt [deleted]\n")},
        {"deleted projects only", QStringLiteral("Gone/ [deleted]\n  Inner/\n")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const MemoryDatabase database(row.Description);
        ProjectTree tree(database.Factory());
        ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
        // One line and no " +". In the last row Inner is not marked deleted itself, but it lies
        // below a deleted project and must not show up either.
        EXPECT_EQ(Lines(tree), QStringList(QStringLiteral("$")));
    }
}

TEST(ProjectTreeTest, NodePathsAndTheSelectedPath)
{
    const MemoryDatabase database(WebDatabase);
    ProjectTree tree(database.Factory());
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
    NodeAt(tree, QStringLiteral("$/Web"))->setExpanded(true);
    // Created after the connect and the expansion, so that it records only signals caused by the
    // selection changes below.
    QSignalSpy changes(&tree, &ProjectTree::SelectedProjectChanged);

    // A null node is allowed and gives an empty path.
    EXPECT_EQ(ProjectTree::GetNodePath(nullptr), QString());
    // The root's path keeps its slash although its node text is just "$". The deeper paths have no
    // slash at the end.
    for (const QString& path : {QStringLiteral("$/"), QStringLiteral("$/Web"), QStringLiteral("$/Web/Site")}) {
        SCOPED_TRACE(path.toStdString());
        QTreeWidgetItem* node = NodeAt(tree, path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(ProjectTree::GetNodePath(node), path);
        tree.setCurrentItem(node);
        EXPECT_EQ(tree.GetSelectedProjectPath(), path);
        ASSERT_FALSE(changes.isEmpty());
        // Only the newest signal is compared, so a selection change may emit more than one as long
        // as the last carries the right path.
        EXPECT_EQ(changes.takeLast().at(0).toString(), path);
    }

    tree.clearSelection();
    EXPECT_EQ(tree.GetSelectedProjectPath(), QString());
    // Clearing the selection has to be announced as well, with an empty path, or a listener would
    // go on showing the project selected before.
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.takeLast().at(0).toString(), QString());
}

TEST(ProjectTreeTest, ExpandingAgainReadsTheProjectAgain)
{
    const MemoryDatabase before(QStringLiteral("Web/\n  Site/\n"));
    const MemoryDatabase after(QStringLiteral("Web/\n  Site/\n  Shop/\n"));
    bool changed = false;
    // The lambda captures by reference, so both databases and the flag are declared before the
    // tree and outlive it.
    ProjectTree tree([&]() { return std::make_unique<ChangingSession>(before, after, changed); });
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
    // The arrow keys act on the current item of a shown and focused tree, so the expansion takes
    // the same way as a user's.
    tree.show();
    QTreeWidgetItem* web = NodeAt(tree, QStringLiteral("$/Web"));
    tree.setCurrentItem(web);
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Right);
    ASSERT_TRUE(web->isExpanded());
    EXPECT_EQ(web->childCount(), 1);

    // Flipping the flag alone changes nothing in the tree. The new content appears only when the
    // collapsed node is expanded once more.
    changed = true;
    QTest::keyClick(&tree, Qt::Key_Left);
    ASSERT_FALSE(web->isExpanded());
    QTest::keyClick(&tree, Qt::Key_Right);

    // Site is listed once, so the second reading replaces the old children and does not add to
    // them. Shop, present only in the second database, proves that the project was really read
    // again.
    EXPECT_EQ(Lines(tree),
              QStringList({QStringLiteral("$ +"),
                           QStringLiteral("  Web +"),
                           QStringLiteral("    Site +"),
                           QStringLiteral("    Shop +")}));
}

// A collapsed node hides everything below it. The selection must not stay on a hidden node, so it
// moves up to the node that was collapsed and the change is signalled.
TEST(ProjectTreeTest, CollapsingMovesAHiddenSelectionToTheCollapsedNode)
{
    const MemoryDatabase database(WebDatabase);
    ProjectTree tree(database.Factory());
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
    QTreeWidgetItem* web = NodeAt(tree, QStringLiteral("$/Web"));
    web->setExpanded(true);
    tree.setCurrentItem(NodeAt(tree, QStringLiteral("$/Web/Site")));
    // Created after Site was selected, so that any signal it holds comes from the collapse.
    QSignalSpy changes(&tree, &ProjectTree::SelectedProjectChanged);

    web->setExpanded(false);

    EXPECT_EQ(tree.GetSelectedProjectPath(), QStringLiteral("$/Web"));
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.takeLast().at(0).toString(), QStringLiteral("$/Web"));
    // Collapsing a node away from the selection leaves the selection alone.
    NodeAt(tree, QStringLiteral("$/Lib"))->setExpanded(true);
    NodeAt(tree, QStringLiteral("$/Lib"))->setExpanded(false);
    // Still Web: Lib is not above the selected node, so collapsing it hides nothing that is
    // selected.
    EXPECT_EQ(tree.GetSelectedProjectPath(), QStringLiteral("$/Web"));
}

// Factories whose open fails, each in its own way.
SessionFactory FailingFactory(const std::string& kind, const MemoryDatabase& guarded)
{
    // An empty std::function. Calling it would throw std::bad_function_call, which is no
    // SourceSafeError, yet the connect is expected to return false as in the other cases.
    if (kind == "no factory")
        return {};
    // The factory can be called but yields a null pointer, which must be noticed before the
    // session is used.
    if (kind == "no session")
        return []() { return std::unique_ptr<SourceSafeSession>(); };
    if (kind == "factory throws")
        return []() -> std::unique_ptr<SourceSafeSession> {
            // Here the error comes from making the session, before any database is opened.
            throw sourcesafe::SourceSafeError(sourcesafe::ErrorCode::Io, "cannot create");
        };
    // For the other kinds the factory works, and the open fails because of the password or the ini
    // path given in the test's row.
    return guarded.Factory();
}

TEST(ProjectTreeTest, FailedConnectLeavesThePreviousTreeBrowsable)
{
    MemoryDatabase guarded(QStringLiteral("Other/\n"));
    // With a password set for admin and a fixed ini path, the rows can get either of them wrong
    // while the other one is right.
    guarded.AddUser(QStringLiteral("admin"), QStringLiteral("secret"));
    guarded.SetIniPath(QStringLiteral("/guarded/srcsafe.ini"));
    const struct
    {
        std::string Kind;
        QString IniPath;
        QString Password;
    } rows[] = {
        {"wrong password", QStringLiteral("/guarded/srcsafe.ini"), QStringLiteral("wrong")},
        {"missing database", QStringLiteral("/missing/srcsafe.ini"), QStringLiteral("secret")},
        {"no factory", QStringLiteral("/guarded/srcsafe.ini"), QStringLiteral("secret")},
        {"no session", QStringLiteral("/guarded/srcsafe.ini"), QStringLiteral("secret")},
        {"factory throws", QStringLiteral("/guarded/srcsafe.ini"), QStringLiteral("secret")},
    };
    // Every row has its own database and tree, so that one failed connect cannot influence the
    // next case.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Kind);
        const MemoryDatabase database(WebDatabase);
        ProjectTree tree(database.Factory());
        ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
        tree.setCurrentItem(NodeAt(tree, QStringLiteral("$/Lib")));
        // Taken before the failing connect, as the measure for "nothing changed".
        const QStringList shown = Lines(tree);

        // Changing the factory must leave the open session alone. It takes effect at the next
        // connect, and that one fails.
        tree.SetSessionFactory(FailingFactory(row.Kind, guarded));
        EXPECT_FALSE(tree.ConnectDatabase(row.IniPath, QStringLiteral("admin"), row.Password));

        EXPECT_EQ(Lines(tree), shown);
        EXPECT_EQ(tree.GetSelectedProjectPath(), QStringLiteral("$/Lib"));
        // The previous connection still answers.
        NodeAt(tree, QStringLiteral("$/Web"))->setExpanded(true);
        // Web was not expanded before, so its children have to be read now, after the failure. The
        // one child is Site from the first database, since Images is deleted and the guarded
        // database has no Web at all.
        EXPECT_EQ(NodeAt(tree, QStringLiteral("$/Web"))->childCount(), 1);
    }
}

TEST(ProjectTreeTest, SuccessfulConnectReplacesTheTreeAndClearsTheSelection)
{
    const MemoryDatabase first(WebDatabase);
    const MemoryDatabase second(QStringLiteral("Alpha/\n"));
    ProjectTree tree(first.Factory());
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
    tree.setCurrentItem(NodeAt(tree, QStringLiteral("$/Web")));
    // The spy starts after Web was selected, so what it holds comes from the second connect.
    QSignalSpy changes(&tree, &ProjectTree::SelectedProjectChanged);

    tree.SetSessionFactory(second.Factory());
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/other/srcsafe.ini"), QStringLiteral("admin"), QString()));

    EXPECT_EQ(Lines(tree), QStringList({QStringLiteral("$ +"), QStringLiteral("  Alpha +")}));
    EXPECT_EQ(tree.GetSelectedProjectPath(), QString());
    // The selected node goes away with the old tree. This must be signalled, or listeners would
    // keep $/Web, a path that the new database does not have.
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.takeLast().at(0).toString(), QString());
}

TEST(ProjectTreeTest, FailureWhileExpandingLeavesTheNodeChildlessAndTheTreeUsable)
{
    const struct
    {
        const char* Name;
        QString Description;
    } rows[] = {
        {"children cannot be listed", QStringLiteral("Web/ [fail-children]\n  Site/\nLib/\n  Core/\n")},
        {"a subproject cannot be looked up", QStringLiteral("Web/\n  Site/\n  Shop/ [fail-lookup]\nLib/\n  Core/\n")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const MemoryDatabase database(row.Description);
        ProjectTree tree(database.Factory());
        ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
        QTreeWidgetItem* web = NodeAt(tree, QStringLiteral("$/Web"));
        ASSERT_NE(web, nullptr);

        // The error must not leave the expansion: the call returns normally and the failure shows
        // only in the state of the node.
        web->setExpanded(true);

        // In the second row Site can be looked up and Shop, listed after it, cannot. Zero children
        // therefore means that a half-read list is dropped, not shown in part.
        EXPECT_EQ(web->childCount(), 0);
        // The button stays, so that collapsing and expanding again tries once more.
        EXPECT_EQ(web->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        tree.setCurrentItem(web);
        EXPECT_EQ(tree.GetSelectedProjectPath(), QStringLiteral("$/Web"));
        // Lib lies beside the failing project and must read as usual, which shows that the session
        // is still usable.
        NodeAt(tree, QStringLiteral("$/Lib"))->setExpanded(true);
        EXPECT_NE(NodeAt(tree, QStringLiteral("$/Lib/Core")), nullptr);
    }

    // The same at the root, while the database is being opened: the open still succeeds.
    const MemoryDatabase database(QStringLiteral("Web/ [fail-lookup]\nLib/\n"));
    ProjectTree tree(database.Factory());
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
    // Web fails and Lib, which is in order, is missing as well: at the root too, the children
    // appear either all together or not at all. The button stays for another try.
    EXPECT_EQ(Lines(tree), QStringList(QStringLiteral("$ +")));
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_EQ(tree.GetSelectedProjectPath(), QStringLiteral("$/"));
}

TEST(ProjectTreeTest, ExpansionLooksUpTheProjectPathFollowedByASlash)
{
    MemoryDatabase database(WebDatabase);
    ProjectTree tree(database.Factory());
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
    // Reading a project asks for its path plus a slash, and since the root's path already ends in
    // one, this gives "$//". Then each live subproject is looked up by its own path. The deleted
    // Old and the file readme.txt are not asked for.
    EXPECT_EQ(database.Lookups(),
              QStringList({QStringLiteral("$/"),
                           QStringLiteral("$//"),
                           QStringLiteral("$/Web"),
                           QStringLiteral("$/Lib"),
                           QStringLiteral("$/Docs")}));

    // Drops the lookups made by the connect, so that the next list shows what one expansion costs.
    database.ClearLookups();
    NodeAt(tree, QStringLiteral("$/Web"))->setExpanded(true);
    // One lookup for the project and one for its live subproject Site. The deleted Images causes
    // none.
    EXPECT_EQ(database.Lookups(), QStringList({QStringLiteral("$/Web/"), QStringLiteral("$/Web/Site")}));
}

TEST(ProjectTreeTest, FolderImagesAreOurOwnClosedAndOpenFolders)
{
    // One icon holds both drawings: the closed folder for the normal mode and the open one for the
    // selected mode, which Qt's item views ask for when they draw a selected row.
    const QIcon icon = ProjectTree::FolderIcon();
    const QImage closed = icon.pixmap(QSize(18, 16), QIcon::Normal).toImage();
    const QImage open = icon.pixmap(QSize(18, 16), QIcon::Selected).toImage();
    ASSERT_FALSE(closed.isNull());
    EXPECT_EQ(closed.size(), QSize(18, 16));
    EXPECT_EQ(open.size(), QSize(18, 16));
    EXPECT_NE(closed, open);
    // Transparent around the drawing, opaque inside it.
    EXPECT_EQ(qAlpha(closed.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(closed.pixel(8, 10)), 255);

    const MemoryDatabase database(WebDatabase);
    ProjectTree tree(database.Factory());
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
    EXPECT_EQ(tree.iconSize(), QSize(18, 16));
    // Ties the static icon to the one the nodes really carry. QImage compares by content, so two
    // separate pixmaps with the same drawing are equal.
    EXPECT_EQ(NodeAt(tree, QStringLiteral("$/Web"))->icon(0).pixmap(QSize(18, 16), QIcon::Selected).toImage(), open);
}

// Every node's path after expanding the whole tree, sorted, " +" where the button stayed.
void ExpandAll(QTreeWidgetItem& node, QStringList& lines)
{
    // The expansion comes first, because it creates the children and settles the button. Reading
    // the policy or the child count before it would give the state of an unread node.
    node.setExpanded(true);
    QString line = ProjectTree::GetNodePath(&node);
    if (node.childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        line += QStringLiteral(" +");
    lines.append(line);
    for (int index = 0; index < node.childCount(); ++index)
        ExpandAll(*node.child(index), lines);
}

// The same lines from the other reader's view: every live project, " +" where it has a live
// subproject.
QStringList PeerProjects(const std::string& database)
{
    // All paths are collected before any line is made, since the entry that shows that a project
    // has a subproject may come later in the list.
    QStringList projects;
    const QJsonArray items = ReadFixturePeer(database).value(QStringLiteral("items")).toArray();
    for (const auto& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("type")).toString() == QLatin1String("project") &&
            !item.value(QStringLiteral("deleted")).toBool())
            projects.append(item.value(QStringLiteral("path")).toString());
    }
    QStringList lines;
    for (const QString& project : projects) {
        // The slash keeps neighbours apart: without it "$/Web" would also match "$/WebShop". The
        // root's path already ends in a slash and gets no second one.
        const QString prefix = project.endsWith(QLatin1Char('/')) ? project : project + QLatin1Char('/');
        const bool hasSubproject = std::any_of(projects.begin(), projects.end(), [&](const QString& other) {
            // Only a direct child counts. For "$/Web" the rest of "$/Web/Site" is "Site", which
            // has no slash, while "$/Web/Site/Css" leaves "Site/Css" and is passed over.
            return other.startsWith(prefix) && !other.mid(prefix.size()).contains(QLatin1Char('/'));
        });
        lines.append(hasSubproject ? project + QStringLiteral(" +") : project);
    }
    lines.sort();
    return lines;
}

TEST(ProjectTreeFixtureTest, TheWholeTreeHoldsTheLiveProjectsAndNothingElse)
{
    for (const std::string database : {"tiny", "small", "medium"}) {
        SCOPED_TRACE(database);
        QM_REQUIRE_FIXTURE(database);
        const QStringList expected = PeerProjects(database);
        // Without this check, a peer view that yields no projects would show up only as a long and
        // misleading difference between the lists.
        ASSERT_FALSE(expected.isEmpty()) << "no peer view of " << database;
        ProjectTree tree(&sourcesafe::CreateEngineSession);
        ASSERT_TRUE(tree.ConnectDatabase(
            QString::fromStdString(FixtureIni(database).string()), QStringLiteral("Guest"), QString()));

        QStringList lines;
        ExpandAll(*tree.topLevelItem(0), lines);
        // The tree gives its nodes parent before child in the database's order, and the peer lines
        // are sorted, so both sides need the same order. Comparing whole lists also catches a
        // project shown twice or a deleted one that slipped in.
        lines.sort();

        EXPECT_EQ(lines, expected);
    }
}

TEST(ProjectTreeFixtureTest, ProjectsOfMediumThatHoldOnlyFilesLoseTheirButton)
{
    QM_REQUIRE_FIXTURE("medium");
    ProjectTree tree(&sourcesafe::CreateEngineSession);
    ASSERT_TRUE(tree.ConnectDatabase(
        QString::fromStdString(FixtureIni("medium").string()), QStringLiteral("admin"), QString()));
    QTreeWidgetItem* top = NodeAt(tree, QStringLiteral("$/Invetory Shaili"));
    ASSERT_NE(top, nullptr);
    top->setExpanded(true);
    // Three files, one of them deleted; and a project holding three subprojects.
    QTreeWidgetItem* filesOnly = NodeAt(tree, QStringLiteral("$/Invetory Shaili/64bitApp"));
    QTreeWidgetItem* withProjects = NodeAt(tree, QStringLiteral("$/Invetory Shaili/EmailCaptureSource Dll"));
    ASSERT_NE(filesOnly, nullptr);
    ASSERT_NE(withProjects, nullptr);
    // Before it is expanded the project still has its button, although it holds only files: the
    // tree has not looked inside yet.
    EXPECT_EQ(filesOnly->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    filesOnly->setExpanded(true);
    withProjects->setExpanded(true);

    EXPECT_EQ(filesOnly->childCount(), 0);
    EXPECT_EQ(filesOnly->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    QStringList lines;
    // Printed with this node at depth 0, so that its own line starts at column 0 wherever it
    // stands in the tree.
    AddLines(*withProjects, 0, lines);
    EXPECT_EQ(lines,
              QStringList({QStringLiteral("EmailCaptureSource Dll +"),
                           QStringLiteral("  HigLabo.Mail +"),
                           QStringLiteral("  HigLabo.Mail.SampleApplication +"),
                           QStringLiteral("  HigLabo.Net +")}));
}

// A project listed by its parent whose own file is gone: on small, $/imgproc.root/imgproc; on the
// sample database the build writes, which is there where ../shared is absent, $/Stockroom/src.
struct DamagedProjectCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* Name;
    const char* Database; // a fixture, or a history of the source tree
    const char* User;
    const char* Removed; // the physical name of the damaged project, whose item file is removed
    // In the order of the walk, each parent before its children. Unlike the peer comparison above,
    // the test does not sort these lines.
    QStringList Lines;   // the whole tree, expanded
    const char* Damaged;
    const char* Other; // another project, whose subprojects read again
    int OtherChildren;
};

class ProjectTreeDamageTest : public testing::TestWithParam<DamagedProjectCase>
{
};

TEST_P(ProjectTreeDamageTest, ADamagedProjectLeavesItsNodeChildlessAndTheTreeUsable)
{
    const DamagedProjectCase& row = GetParam();
    QM_REQUIRE_DATABASE(row.Database);
    const std::unique_ptr<FixtureCopy> copied = CopyOf(row.Database);
    const FixtureCopy& copy = *copied;
    ASSERT_TRUE(copy.IsValid());
    // The file is removed from the copy and before the connect, so the tree meets the gap when it
    // first reads the project.
    ASSERT_TRUE(copy.Remove(copy.PhysicalFile(QLatin1String(row.Removed))));
    ProjectTree tree(&sourcesafe::CreateEngineSession);
    ASSERT_TRUE(tree.ConnectDatabase(copy.IniPath(), QLatin1String(row.User), QString()));

    QStringList lines;
    ExpandAll(*tree.topLevelItem(0), lines);

    // The damaged project is listed by its parent but cannot be read itself: it stays, without
    // children, keeping its button for another try.
    EXPECT_EQ(lines, row.Lines);
    QTreeWidgetItem* damaged = NodeAt(tree, QLatin1String(row.Damaged));
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->childCount(), 0);
    // Collapsing and expanding asks for the same project again. The second failure must end like
    // the first, with no children and the node still selectable.
    damaged->setExpanded(false);
    damaged->setExpanded(true);
    EXPECT_EQ(damaged->childCount(), 0);
    tree.setCurrentItem(damaged);
    EXPECT_EQ(tree.GetSelectedProjectPath(), QLatin1String(row.Damaged));
    QTreeWidgetItem* other = NodeAt(tree, QLatin1String(row.Other));
    ASSERT_NE(other, nullptr);
    // Reads this project afresh, which replaces the nodes below it. In the sample row it is the
    // parent of the damaged project, so the pointer damaged must not be used from here on.
    other->setExpanded(false);
    other->setExpanded(true);
    // In the sample row the two are docs and src: the damaged project still counts, because its
    // parent lists it.
    EXPECT_EQ(other->childCount(), row.OtherChildren);
}

// In both rows the " +" tells a failed read from an empty project. "$/Stockroom/docs" was read and
// has no subprojects, so it lost its button, while "$/Stockroom/src" could not be read and kept
// it.
INSTANTIATE_TEST_SUITE_P(Databases,
                         ProjectTreeDamageTest,
                         testing::Values(DamagedProjectCase{"small",
                                                            "small",
                                                            "Guest",
                                                            "UAAAAAAA",
                                                            {QStringLiteral("$/ +"),
                                                             QStringLiteral("$/Eagent.root +"),
                                                             QStringLiteral("$/Eagent.root/Eagent"),
                                                             QStringLiteral("$/imgproc.root +"),
                                                             QStringLiteral("$/imgproc.root/imgproc +")},
                                                            "$/imgproc.root/imgproc",
                                                            "$/Eagent.root",
                                                            1},
                                         DamagedProjectCase{"sample",
                                                            "sourcesafe/writer/sample/sample.history",
                                                            "Ann",
                                                            "CAAAAAAA",
                                                            {QStringLiteral("$/ +"),
                                                             QStringLiteral("$/Stockroom +"),
                                                             QStringLiteral("$/Stockroom/docs"),
                                                             QStringLiteral("$/Stockroom/src +"),
                                                             QStringLiteral("$/Tools")},
                                                            "$/Stockroom/src",
                                                            "$/Stockroom",
                                                            2}),
                         [](const testing::TestParamInfo<DamagedProjectCase>& row) {
                             return std::string(row.param.Name);
                         });

// Every node of the tree, counted without recursion.
int CountNodes(const QTreeWidget& tree)
{
    int count = 0;
    QList<const QTreeWidgetItem*> pending;
    for (int index = 0; index < tree.topLevelItemCount(); ++index)
        pending.append(tree.topLevelItem(index));
    // The list of pending nodes takes the place of the call stack, so a very deep tree costs heap
    // memory only. The order of the visits does not matter for a count, and each node is added
    // once, by its parent.
    while (!pending.isEmpty()) {
        const QTreeWidgetItem* node = pending.takeLast();
        ++count;
        for (int index = 0; index < node->childCount(); ++index)
            pending.append(node->child(index));
    }
    return count;
}

// The texts of the nodes that cannot be selected, each once.
QStringList DamagedEntries(const QTreeWidget& tree)
{
    QStringList texts;
    // The iterator accepts only a pointer to a non-const tree. The cast is harmless because the
    // loop just reads flags and texts.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        // A damaged entry is known by its missing selectable flag, not by its text. The same text
        // can stand under a great many nodes, so it is kept once and the list stays short.
        if (!((*it)->flags() & Qt::ItemIsSelectable) && !texts.contains((*it)->text(0)))
            texts.append((*it)->text(0));
    }
    return texts;
}

// "*" on the root, as a user expands everything.
void ExpandAll(ProjectTree& tree)
{
    tree.show();
    // The key acts on the current item and what lies below it, so the root has to be current for
    // the whole tree to open.
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Asterisk);
}

// A session whose projects list one another in a ring ($/A holds B, B holds A again, the same
// project by its physical name) and never tell: the tree's own guard must stop there.
class RingSession : public SourceSafeSession
{
public:
    class Ring : public SourceSafeItem
    {
    public:
        explicit Ring(QString path) : m_Path(std::move(path)) {}
        QString ItemPath() const override { return m_Path; }
        QString Name() const override
        {
            // The last part of the path: "$/A/B" gives "B". The root is treated apart, because the
            // part after its last slash is empty.
            return m_Path == QLatin1String("$/") ? QStringLiteral("$") : m_Path.section(QLatin1Char('/'), -1);
        }
        int ItemType() const override { return SourceSafeItem::Project; }
        bool IsDeleted() const override { return false; }
        QString LocalPath() const override { return {}; }
        // Made from the name alone, so "$/A" and "$/A/B/A" have the same physical name. By this
        // the tree can tell that it has come back to a project already above.
        QString PhysicalName() const override { return Name() + QStringLiteral("-physical"); }
        std::unique_ptr<sourcesafe::SourceSafeItems> GetChildren(bool) const override
        {
            const QString prefix = m_Path.endsWith(QLatin1Char('/')) ? m_Path : m_Path + QLatin1Char('/');
            std::vector<std::unique_ptr<SourceSafeItem>> children;
            // A lists B, and everything else, the root included, lists A. The paths run $/, $/A,
            // $/A/B, $/A/B/A and so on without end, and each item is made only when it is asked
            // for.
            const QString next = Name() == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
            children.push_back(std::make_unique<Ring>(prefix + next));
            return std::make_unique<sourcesafe::SourceSafeItems>(std::move(children));
        }
        std::vector<sourcesafe::SourceSafeVersion> GetVersions() const override { return {}; }
        std::unique_ptr<SourceSafeItem> GetItemAtVersion(int) const override { return nullptr; }
        QByteArray ReadContent() const override { return {}; }
        void FetchFile(const QString&) const override {}

    private:
        QString m_Path;
    };

    void SetCodePage(const QString&) override {}
    void OpenDatabase(const QString&, const QString&, const QString&) override {}
    bool IsOpen() const override { return true; }
    QStringList UserNames() const override { return {}; }
    std::unique_ptr<SourceSafeItem> GetItem(const QString& path, bool) const override
    {
        QString project = path;
        // The tree asks for a project with a slash added, so "$/A/" is cut to "$/A" and "$//" to
        // "$/". The size check keeps a plain "$/" from being cut to "$".
        if (project.size() > 2 && project.endsWith(QLatin1Char('/')))
            project.chop(1);
        return std::make_unique<Ring>(project == QLatin1String("$//") ? QStringLiteral("$/") : project);
    }
};

TEST(ProjectTreeGuardTest, AProjectOnItsOwnPathIsADamagedEntryThatCannotBeEntered)
{
    ProjectTree tree([] { return std::make_unique<RingSession>(); });
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
    ExpandAll(tree);

    // The second A, below B, is where the path closes on itself. It shows as one entry with the
    // text for that case and without a button, and nothing follows below it.
    EXPECT_EQ(Lines(tree),
              QStringList({QStringLiteral("$ +"),
                           QStringLiteral("  A +"),
                           QStringLiteral("    B +"),
                           QStringLiteral("      ") + ProjectTree::ListedBelowItselfText(QStringLiteral("A"))}));
    QTreeWidgetItem* damaged = NodeAt(tree, QStringLiteral("$/A/B"))->child(0);
    EXPECT_FALSE(damaged->flags() & Qt::ItemIsSelectable);
    // With this flag Qt treats the entry as a leaf, so neither a click nor the asterisk key can
    // open it and go round the ring again.
    EXPECT_TRUE(damaged->flags() & Qt::ItemNeverHasChildren);
    EXPECT_FALSE(damaged->toolTip(0).isEmpty());
    // The root is made current first, so that there is a known selection to keep. Making the
    // damaged entry current must then leave the selected path at "$/".
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.setCurrentItem(damaged);
    EXPECT_EQ(tree.GetSelectedProjectPath(), QStringLiteral("$/")) << "the selection stays where it was";
}

// Databases that once made "*" take all memory: each ends with a bounded tree, counted node by
// node, and what lies beyond the limit is one damaged entry under each node expanded past it.
TEST(ProjectTreeGuardTest, ExpandingEverythingOfAHostileDatabaseHoldsABoundedTree)
{
    constexpr const char* Root = HandMadeDatabase::RootPhysical;
    // Each level adds a project "a" and then an entry "b" for the same physical project. The paths
    // double from level to level: 20 projects on disk would unfold to 2^21 - 1 = 2,097,151 nodes,
    // the root included.
    const auto twentyDoubledLevels = [](HandMadeDatabase& database) {
        std::string level = Root;
        for (int depth = 0; depth < 20; ++depth) {
            const std::string next = database.AddProject(level, "a");
            database.AddEntry(level, "b", next);
            level = next;
        }
    };
    const struct
    {
        const char* Name;
        std::function<void(HandMadeDatabase&)> Build;
        // Passed to SetHoldingLimit and compared with what Held reports, so it is in the same unit
        // as NodeCost and not a number of nodes.
        std::size_t Limit;
        // Where the limit is reached, the number of nodes that fit into it at NodeCost apiece. In
        // the other rows it is the number of nodes the full tree must have.
        int MaxNodes;
        bool Beyond; // whether the limit is reached
    } rows[] = {
        {"each of 20 levels lists the next project twice",
         twentyDoubledLevels,
         std::size_t{4} << 20,
         (4 << 20) / static_cast<int>(sourcesafe::TreeAllowance::NodeCost),
         true},
        {"the same under the default limit",
         twentyDoubledLevels,
         sourcesafe::TreeAllowance::DefaultLimit,
         static_cast<int>(sourcesafe::TreeAllowance::DefaultLimit / sourcesafe::TreeAllowance::NodeCost),
         true},
        {"a project that lists the one above it",
         [](HandMadeDatabase& database) {
             // B lists A by A's physical name, which closes a ring. The row expects the three
             // nodes $, A and B and, unlike the test with RingSession, no damaged entry.
             const std::string a = database.AddProject(Root, "A");
             const std::string b = database.AddProject(a, "B");
             database.AddEntry(b, "A", a);
         },
         std::size_t{4} << 20,
         3,
         false},
        {"a project that lists the root",
         [](HandMadeDatabase& database) { database.AddEntry(database.AddProject(Root, "A"), "root", Root); },
         std::size_t{4} << 20,
         2,
         false},
        {"300 nested projects",
         [](HandMadeDatabase& database) {
             // Each project is the parent of the next, so the tree is a single chain. The expected
             // count is the root plus one node for each level up to MaxPathDepth, not all 300.
             std::string level = Root;
             for (int depth = 0; depth < 300; ++depth)
                 level = database.AddProject(level, "n");
         },
         std::size_t{4} << 20,
         sourcesafe::MaxPathDepth + 1,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        HandMadeDatabase database;
        row.Build(database);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString ini = QString::fromStdString(database.Write(folder.path().toStdString()).string());
        ProjectTree tree(sourcesafe::CreateEngineSession);
        // Set before the connect, because connecting already creates the root and its children and
        // these count towards the limit.
        tree.SetHoldingLimit(row.Limit);
        ASSERT_TRUE(tree.ConnectDatabase(ini, QStringLiteral("Admin"), QString()));

        ExpandAll(tree);

        const int nodes = CountNodes(tree);
        // The factor of two leaves room for the entries that are still added once the limit has
        // been passed. What matters is that the count stays near the limit and does not follow the
        // doubling of the paths.
        EXPECT_LE(nodes, 2 * row.MaxNodes);
        // Past the limit, each node expanded adds its one damaged entry and nothing more.
        EXPECT_LE(tree.Held(), 2 * row.Limit);
        // Every node must be charged with at least NodeCost. If some were added without being
        // counted, the tree could grow while Held stayed below the limit.
        EXPECT_LE(static_cast<std::size_t>(nodes) * sourcesafe::TreeAllowance::NodeCost, tree.Held());
        // DamagedEntries keeps each text once, so a single line is right however many nodes carry
        // the entry. In the rows that stay within the limit there must be none.
        EXPECT_EQ(DamagedEntries(tree), row.Beyond ? QStringList(ProjectTree::BeyondTheLimitText()) : QStringList());
        // The upper bound alone would also pass for a tree that shows too little, so the small
        // databases get a lower bound as well.
        if (!row.Beyond) {
            EXPECT_GE(nodes, row.MaxNodes) << "every project of a small database is shown";
        }
    }
}

// Expanding a node again gives back what its old subtree held, so that the limit counts what
// the tree holds now, not what it ever held.
TEST(ProjectTreeGuardTest, ExpandingAgainGivesBackWhatTheOldNodesHeld)
{
    const MemoryDatabase database(WebDatabase);
    ProjectTree tree(database.Factory());
    ASSERT_TRUE(tree.ConnectDatabase(QStringLiteral("/db/srcsafe.ini"), QStringLiteral("admin"), QString()));
    QTreeWidgetItem* web = NodeAt(tree, QStringLiteral("$/Web"));
    web->setExpanded(true);
    // Measured after the first expansion, when the tree holds the root's children and those of
    // Web.
    const std::size_t held = tree.Held();
    // Several rounds, so that an amount not given back would add up. The comparison is exact:
    // neither growth nor giving back too much is accepted.
    for (int round = 0; round < 3; ++round) {
        web->setExpanded(false);
        web->setExpanded(true);
        EXPECT_EQ(tree.Held(), held);
    }
    tree.DisconnectDatabase();
    // After disconnecting nothing may stay charged, the root's node included, or the next database
    // would start with part of its limit used up.
    EXPECT_EQ(tree.Held(), 0u);
}

} // namespace
} // namespace qm::test
