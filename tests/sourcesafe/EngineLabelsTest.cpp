// SPDX-License-Identifier: MIT
// EngineLabels on a written database with labels on projects at three levels: each project
// keeps its own labels only, a project without any shares the lists of the one above, and the
// cursor hands them out merged, newest first, a project higher up first at the same time.
#include "sourcesafe/EngineLabels.h"
#include "sourcesafe/engine/Database.h"
#include "tests/support/WrittenDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {
namespace {

using sourcesafe::EngineLabels;

const char* const History = "project $/A at 2020-01-01 10:00:00\n"
                            "project $/A/B\n"
                            "project $/A/B/C\n"
                            "add $/A/B/C/f.txt content one\n"
                            "label $/ \"Root 1\"\n"
                            "label $/A \"A 1\"\n"
                            "label $/A/B \"B 1\" at 2020-01-01 11:00:00\n"
                            "label $/ \"Root 2\" at 2020-01-01 11:00:00\n"
                            "label $/A \"A 2\" at 2020-01-01 11:00:00\n"
                            "label $/A/B \"B 2\" at 2020-01-01 12:00:00\n";

// The physical name of the project named name in a project's child list.
std::string ChildProject(engine::Database& database, const std::string& parent, const std::string& name)
{
    for (const engine::ChildItem& child : *database.Children(parent)) {
        if (child.IsProject && child.Name == name)
            return child.Physical;
    }
    return {};
}

TEST(EngineLabelsTest, EachProjectKeepsItsOwnLabelsAndTheCursorMergesThem)
{
    const WrittenDatabase written = WrittenDatabase::FromHistoryText(History);
    const std::shared_ptr<engine::Database> database =
        engine::Database::Open(written.IniPath().toStdString(), "Admin", "");
    const std::string a = ChildProject(*database, "AAAAAAAA", "A");
    const std::string b = ChildProject(*database, a, "B");
    const std::string c = ChildProject(*database, b, "C");
    ASSERT_FALSE(c.empty());
    const auto root = std::make_shared<EngineLabels>(database, nullptr, "AAAAAAAA");
    const auto labelsA = std::make_shared<EngineLabels>(database, root, a);
    const auto labelsB = std::make_shared<EngineLabels>(database, labelsA, b);
    const auto labelsC = std::make_shared<EngineLabels>(database, labelsB, c);

    std::vector<std::string> merged;
    EngineLabels::Cursor cursor(*labelsC);
    for (const EngineLabels::Label* label = cursor.Peek(); label != nullptr; label = cursor.Peek()) {
        merged.push_back(label->Version.Label.toStdString());
        cursor.Pop();
    }
    EXPECT_EQ(merged, (std::vector<std::string>{"B 2", "Root 2", "A 2", "B 1", "A 1", "Root 1"}));

    struct Row
    {
        const char* Project;
        EngineLabels& Labels;
        std::size_t Own;
        std::size_t Lists;
    };
    const Row rows[] = {
        {"$/", *root, 2, 1},
        {"$/A", *labelsA, 2, 2},
        {"$/A/B", *labelsB, 2, 3},
        {"$/A/B/C", *labelsC, 0, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Project);
        EXPECT_EQ(row.Labels.Own().size(), row.Own) << "no label of a project above is copied";
        EXPECT_EQ(row.Labels.Lists().size(), row.Lists);
    }
    EXPECT_EQ(&labelsC->Lists(), &labelsB->Lists()) << "a project without labels shares the lists above it";
}

} // namespace
} // namespace qm::test
