// The SourceSafe API over the engine: paths, deleted and shared items, the labels of projects
// above an item in its version collection, versions and fetched contents.
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/SourceSafeItems.h"
#include "tests/engine/HandMadeBytes.h"
#include "tests/support/FixturePaths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using engine::ErrorCode;
using sourcesafe::SourceSafeItem;
using sourcesafe::SourceSafeSession;

// The password passed is empty, so this works just for users who log in without one. The session
// comes back already opened, and a refused log-in shows up here rather than at the first item
// read.
std::unique_ptr<SourceSafeSession> Open(const std::string& name, const char* user)
{
    std::unique_ptr<SourceSafeSession> session = sourcesafe::CreateEngineSession();
    session->OpenDatabase(QString::fromStdString(FixtureIni(name).string()), QLatin1String(user), QString());
    return session;
}

QString VersionsText(const SourceSafeItem& item)
{
    QString text;
    // Keeps the order GetVersions gives, which the expected texts below show as newest first. The
    // version number is filled in first and the five texts in one further call, which replaces its
    // places in a single pass, so a percent sign inside a comment or label is not taken for a
    // place to fill. An empty label leaves two blanks between its bars.
    for (const sourcesafe::SourceSafeVersion& v : item.GetVersions())
        text += QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6\n")
                    .arg(v.VersionNumber)
                    .arg(v.User,
                         v.Date.ToDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         v.Action,
                         v.Label,
                         v.Comment);
    return text;
}

TEST(EngineSessionTest, FindsItemsByPathWhateverTheirCaseAndTrailingSlash)
{
    QM_REQUIRE_FIXTURE("tiny");
    std::unique_ptr<SourceSafeSession> empty = sourcesafe::CreateEngineSession();
    EXPECT_FALSE(empty->IsOpen());
    // Before OpenDatabase even the root path is refused, and with NotOpen rather than NotFound, so
    // a caller can tell a closed session from a wrong path.
    ExpectFailure([&] { empty->GetItem(QStringLiteral("$/"), false); }, ErrorCode::NotOpen, "");

    const std::unique_ptr<SourceSafeSession> session = Open("tiny", "Admin");
    EXPECT_TRUE(session->IsOpen());
    // The order is part of the check: plain byte order would put Johnson before johns, since
    // capitals sort first.
    EXPECT_EQ(session->UserNames(), QStringList({"Admin", "Guest", "johns", "Johnson"}));
    struct Row
    {
        const char* Path;
        const char* ItemPath; // nullptr: not found
        const char* Name;
        int Type;
    };
    // Slashes at the end are dropped, so "$//" is still the root, but an empty step in the middle
    // of a path is not found. A path that goes on below a file or does not start at "$" is not
    // found either. A hit reports the stored spelling: "le.TXT" comes back as "Le.txt".
    const Row rows[] = {
        {"$/", "$/", "$", SourceSafeItem::Project},
        {"$//", "$/", "$", SourceSafeItem::Project},
        {"$/esign-java-authenticator",
         "$/esign-java-authenticator",
         "esign-java-authenticator",
         SourceSafeItem::Project},
        {"$/esign-java-authenticator/",
         "$/esign-java-authenticator",
         "esign-java-authenticator",
         SourceSafeItem::Project},
        {"$/ESIGN-java-authenticator/le.TXT", "$/esign-java-authenticator/Le.txt", "Le.txt", SourceSafeItem::File},
        {"$/esign-java-authenticator/Le.txt/x", nullptr, nullptr, 0},
        {"$/nothing", nullptr, nullptr, 0},
        {"$/esign-java-authenticator//Le.txt", nullptr, nullptr, 0},
        {"esign-java-authenticator", nullptr, nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Path);
        if (!row.ItemPath) {
            // Deleted items are allowed in this lookup, so a miss means that the path names
            // nothing at all, not that the item is hidden by its deleted state.
            ExpectFailure([&] { session->GetItem(QLatin1String(row.Path), true); }, ErrorCode::NotFound, "");
            continue;
        }
        const std::unique_ptr<SourceSafeItem> item = session->GetItem(QLatin1String(row.Path), false);
        EXPECT_EQ(item->ItemPath(), QLatin1String(row.ItemPath));
        EXPECT_EQ(item->Name(), QLatin1String(row.Name));
        EXPECT_EQ(item->ItemType(), row.Type);
        EXPECT_FALSE(item->IsDeleted());
    }
}

TEST(EngineSessionTest, GivesVersionsContentsAndFetchedFiles)
{
    QM_REQUIRE_FIXTURE("tiny");
    const std::unique_ptr<SourceSafeSession> session = Open("tiny", "Admin");
    const std::unique_ptr<SourceSafeItem> file =
        session->GetItem(QStringLiteral("$/esign-java-authenticator/clingBling.txt"), false);
    EXPECT_EQ(
        VersionsText(*file),
        "3 | Johnson | 2023-05-09 19:46:16 | Checked in $/esign-java-authenticator |  | I want to make changes\n"
        "2 | johns | 2023-05-05 11:35:50 | Checked in $/esign-java-authenticator |  | I am going to make changes to "
        "ClingBling\n"
        "1 | johns | 2023-05-05 11:35:17 | Created clingBling.txt |  | Adding ClingBling\n");
    EXPECT_EQ(file->PhysicalName(), "DAAAAAAA");
    EXPECT_EQ(file->ReadContent().size(), 35);
    // An older version is an item of its own: reading or fetching it gives the contents of version
    // 2, while the item it was taken from stays at its newest version, 3.
    const std::unique_ptr<SourceSafeItem> second = file->GetItemAtVersion(2);
    EXPECT_EQ(second->ReadContent(), "SingleMingel");
    EXPECT_EQ(second->GetVersions().size(), 2U) << "the item at a version has the history up to it";
    // The file has three versions, so 9 is past the end. The failure comes from GetItemAtVersion
    // itself, before any content is asked for, and names the physical file.
    ExpectFailure([&] { file->GetItemAtVersion(9); }, ErrorCode::NotFound, "DAAAAAAA");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("fetched.txt"));
    second->FetchFile(target);
    QFile fetched(target);
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), "SingleMingel");
    // FetchFile does not make missing folders. It fails with Io and names the target path, not the
    // database file.
    ExpectFailure([&] { second->FetchFile(folder.filePath(QStringLiteral("no/such/folder/x"))); },
                  ErrorCode::Io,
                  folder.filePath(QStringLiteral("no/such/folder/x")).toStdString());

    const std::unique_ptr<SourceSafeItem> project =
        session->GetItem(QStringLiteral("$/esign-java-authenticator"), false);
    // A project has a history but no content, so reading it is a failure and not an empty result.
    // The reverse question, the children of a file, gives an empty list without failing.
    ExpectFailure([&] { project->ReadContent(); }, ErrorCode::NotFound, "BAAAAAAA");
    EXPECT_TRUE(file->GetChildren(true)->Count() == 0);
}

TEST(EngineSessionTest, ListsTheLabelsOfProjectsAboveAnItemAmongItsVersions)
{
    QM_REQUIRE_FIXTURE("small");
    const std::unique_ptr<SourceSafeSession> session = Open("small", "Guest");
    const std::unique_ptr<SourceSafeItem> file =
        session->GetItem(QStringLiteral("$/Eagent.root/Eagent/Agent.cpp"), false);
    // Agent.cpp was created at 23:20:12 and the project above it labeled at 23:22:16. The label is
    // listed at its place in time but takes the number the file had then, so two entries carry
    // version 1 and a version number alone does not identify an entry.
    EXPECT_EQ(VersionsText(*file),
              "1 | Alex | 2017-07-11 23:22:16 | Labeled '20160520' | 20160520 | \n"
              "1 | Alex | 2017-07-11 23:20:12 | Created Agent.cpp |  | \n");
    const std::unique_ptr<SourceSafeItem> other = session->GetItem(QStringLiteral("$/imgproc.root/imgproc"), false);
    EXPECT_FALSE(VersionsText(*other).contains(QLatin1String("Labeled"))) << "the label is not on this path";
    const std::unique_ptr<SourceSafeItem> labeled = session->GetItem(QStringLiteral("$/Eagent.root/Eagent"), false);
    // In the labeled project itself the label is a version of its own, number 18, where the same
    // label in the file's list above has the file's number 1.
    EXPECT_EQ(labeled->GetVersions().front().Action, "Labeled '20160520'");
    EXPECT_EQ(labeled->GetVersions().front().VersionNumber, 18);
}

TEST(EngineSessionTest, DeletedItemsAreFoundOnlyWhenAskedForAndSharedFilesUnderEachProject)
{
    QM_REQUIRE_FIXTURE("medium");
    const std::unique_ptr<SourceSafeSession> session = Open("medium", "Admin");
    const QString project = QStringLiteral("$/Invetory Shaili/64bitApp");
    const QString deleted = project + QStringLiteral("/~sak082e066b01d1672d.vbproj");
    // The same path is asked for twice: without deleted items it must fail as if it did not exist,
    // with them it must be found and say that it is deleted.
    ExpectFailure([&] { session->GetItem(deleted, false); }, ErrorCode::NotFound, "");
    const std::unique_ptr<SourceSafeItem> found = session->GetItem(deleted, true);
    EXPECT_TRUE(found->IsDeleted());
    EXPECT_EQ(found->PhysicalName(), "CNAAAAAA");

    const std::unique_ptr<SourceSafeItem> parent = session->GetItem(project, false);
    // Children are counted from 1, so the last valid index is Count() itself and an empty
    // collection skips the loop.
    const auto names = [](const sourcesafe::SourceSafeItems& items) {
        QStringList list;
        for (int n = 1; n <= items.Count(); ++n)
            list.append(items.ChildAt(n).Name());
        return list;
    };
    const QStringList all = names(*parent->GetChildren(true));
    const QStringList live = names(*parent->GetChildren(false));
    EXPECT_TRUE(all.contains(QStringLiteral("~sak082e066b01d1672d.vbproj")));
    EXPECT_FALSE(live.contains(QStringLiteral("~sak082e066b01d1672d.vbproj")));
    // The difference of one shows that leaving out deleted items drops this one child and loses no
    // live one.
    EXPECT_EQ(all.size(), live.size() + 1);

    const QString base = QStringLiteral("$/Invetory Shaili/Inventory Shaili/Software Projects/Invetory Shaili 2015/"
                                        "Inventory Shaili/");
    const std::unique_ptr<SourceSafeItem> moved =
        session->GetItem(base + QStringLiteral("Finish Goods/frmBatchGenerator.resx"), false);
    // The entry left in the old project is deleted, so it needs the lookup that allows deleted
    // items; the one under Finish Goods does not. Deleted is thus a property of the entry in a
    // project, not of the physical file, whose content reads the same by both paths.
    const std::unique_ptr<SourceSafeItem> left =
        session->GetItem(base + QStringLiteral("frmBatchGenerator.resx"), true);
    EXPECT_EQ(moved->PhysicalName(), left->PhysicalName()) << "one physical file under both projects";
    EXPECT_FALSE(moved->IsDeleted());
    EXPECT_TRUE(left->IsDeleted());
    EXPECT_EQ(moved->ReadContent(), left->ReadContent());
}

} // namespace
} // namespace qm::test
