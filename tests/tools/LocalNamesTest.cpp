// SPDX-License-Identifier: MIT
// Which names and project paths from a database may become local names: crafted ones that could
// climb out of a folder or name another place never do.
#include "tools/LocalNames.h"

#include <gtest/gtest.h>

namespace qm::tools {
namespace {

TEST(LocalNamesTest, ANameIsOneOrdinaryNameOrNone)
{
    struct Row
    {
        const char* Name;
        QString Text;
        bool Local;
    };
    // The text has to be usable as one name inside a folder. Three dots and a leading dash are
    // ordinary names, whereas "." and ".." stand for folders. The backslash is refused although
    // this platform allows it in a name. A NUL would end the name early in a C file call, turning
    // the last row's text into "a".
    const Row rows[] = {
        {"a file name", QStringLiteral("main.cpp"), true},
        {"spaces and quotes", QStringLiteral("my \"best\" file.txt"), true},
        {"a leading dash", QStringLiteral("-rf"), true},
        {"three dots", QStringLiteral("..."), true},
        {"empty", QString(), false},
        {"dot", QStringLiteral("."), false},
        {"dot dot", QStringLiteral(".."), false},
        {"a climbing path", QStringLiteral("a/../../x"), false},
        {"an absolute path", QStringLiteral("/etc/x"), false},
        {"a backslash", QStringLiteral("a\\b"), false},
        {"a NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(IsLocalName(row.Text), row.Local);
    }
}

TEST(LocalNamesTest, AProjectPathGivesItsFoldersBelowTheRoot)
{
    struct Row
    {
        const char* Name;
        QString Path;
        // An empty list and no list are different answers: the root project is valid and has no
        // folders below it, while nullopt refuses the path.
        std::optional<QStringList> Folders;
    };
    // "$/app/ " loses its space and its closing slash and gives app. An empty level in the middle,
    // as in "$/a//b", is refused and not closed up. One bad level refuses the whole path, so
    // "$/a/../b" does not come back as a and b.
    const Row rows[] = {
        {"the root project", QStringLiteral("$"), QStringList()},
        {"the root with its slash", QStringLiteral("$/"), QStringList()},
        {"two levels", QStringLiteral("$/app/src"), QStringList{QStringLiteral("app"), QStringLiteral("src")}},
        {"a trailing slash and space", QStringLiteral("$/app/ "), QStringList{QStringLiteral("app")}},
        {"an empty level", QStringLiteral("$/a//b"), std::nullopt},
        {"a dot-dot level", QStringLiteral("$/a/../b"), std::nullopt},
        {"a dot level", QStringLiteral("$/./b"), std::nullopt},
        {"a backslash in a level", QStringLiteral("$/a\\..\\b"), std::nullopt},
        {"not a $ path", QStringLiteral("/etc"), std::nullopt},
        {"dollar without a slash", QStringLiteral("$app"), std::nullopt},
        {"empty", QString(), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Compares the optionals themselves, so an empty list does not pass for a refusal.
        EXPECT_EQ(ProjectFolders(row.Path), row.Folders);
    }
}

} // namespace
} // namespace qm::tools
