// SPDX-License-Identifier: MIT
// The one walk over projects' children that the report and the label search share: depth-first
// and pre-order, deleted children only when asked, and a project whose children cannot be read
// passed over while the walk goes on. Both ways of reading a project's count walk alike.
#include "report/ProjectWalk.h"
#include "sourcesafe/SourceSafeSession.h"
#include "tests/support/MemoryDatabase.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using report::ProjectWalk;

const QString Description = QStringLiteral(R"(
Web/
  index.htm
    1 | admin | 2006-03-01
  old.txt [deleted]
    1 | admin | 2006-02-01
  Sub/
    deep.txt
      1 | admin | 2006-03-01
Broken/ [fail-children]
  hidden.txt
    1 | admin | 2006-03-01
Gone/ [deleted]
  inside.txt
    1 | admin | 2006-03-01
top.txt
  1 | admin | 2006-03-01
)");

// Every path the walk from "$/" visits, in order; every project met is entered, as the report
// enters them.
QStringList WalkedPaths(const MemoryDatabase& database, bool includeDeleted, ProjectWalk::Counting counting)
{
    auto session = database.CreateSession();
    session->OpenDatabase(QStringLiteral("srcsafe.ini"), QStringLiteral("Admin"), QString());
    ProjectWalk walk(includeDeleted, counting);
    QStringList visited;
    const auto visit = [&](const QString& path) {
        visited << path;
        std::unique_ptr<sourcesafe::SourceSafeItem> item;
        try {
            item = session->GetItem(path, false);
        } catch (const sourcesafe::SourceSafeError&) {
            item = session->GetItem(path, true); // a deleted child, as the report looks it up
        }
        if (item->ItemType() == sourcesafe::SourceSafeItem::Project) {
            EXPECT_TRUE(walk.Enter(*item, path)) << path.toStdString();
        }
    };
    visit(QStringLiteral("$/"));
    while (const std::optional<QString> child = walk.NextChild())
        visit(*child);
    return visited;
}

class ProjectWalkTest : public testing::TestWithParam<ProjectWalk::Counting>
{
};

TEST_P(ProjectWalkTest, VisitsDepthFirstInCollectionOrderPassingOverWhatCannotBeRead)
{
    const MemoryDatabase database(Description);
    EXPECT_EQ(
        WalkedPaths(database, false, GetParam()),
        QStringList({"$/", "$/Web", "$/Web/index.htm", "$/Web/Sub", "$/Web/Sub/deep.txt", "$/Broken", "$/top.txt"}));
}

TEST_P(ProjectWalkTest, DeletedChildrenOnlyWhenAsked)
{
    const MemoryDatabase database(Description);
    EXPECT_EQ(WalkedPaths(database, true, GetParam()),
              QStringList({"$/",
                           "$/Web",
                           "$/Web/index.htm",
                           "$/Web/old.txt",
                           "$/Web/Sub",
                           "$/Web/Sub/deep.txt",
                           "$/Broken",
                           "$/Gone",
                           "$/Gone/inside.txt",
                           "$/top.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Counting,
                         ProjectWalkTest,
                         testing::Values(ProjectWalk::Counting::OnEntry, ProjectWalk::Counting::BeforeEveryChild));

TEST(ProjectWalkTest, AProjectIsEnteredOnceWhateverPathReachesIt)
{
    const MemoryDatabase database(Description);
    auto session = database.CreateSession();
    session->OpenDatabase(QStringLiteral("srcsafe.ini"), QStringLiteral("Admin"), QString());
    ProjectWalk walk(false, ProjectWalk::Counting::OnEntry);
    const auto web = session->GetItem(QStringLiteral("$/Web"), false);
    EXPECT_TRUE(walk.Enter(*web, QStringLiteral("$/Web")));
    EXPECT_FALSE(walk.Enter(*web, QStringLiteral("$/Other/Web")));
    EXPECT_EQ(walk.NextChild(), QStringLiteral("$/Web/index.htm"));
    EXPECT_EQ(walk.NextChild(), QStringLiteral("$/Web/Sub"));
    EXPECT_EQ(walk.NextChild(), std::nullopt);
}

} // namespace
} // namespace qm::test
