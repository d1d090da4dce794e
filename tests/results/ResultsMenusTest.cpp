// SPDX-License-Identifier: MIT
#include "resources/MenuBuilder.h"
#include "resources/MenuTables.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qm::resources {
namespace {

// One line per entry: indented by depth, the text and the command, or a dash for a separator.
void PrintMenu(const QMenu& menu, int depth, QStringList& lines)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    for (const QAction* action : menu.actions()) {
        // A separator is ruled out first, and CommandOf is asked only of an action that opens no
        // submenu.
        if (action->isSeparator())
            lines << indent + QStringLiteral("-");
        else if (action->menu()) {
            lines << indent + action->text() + QStringLiteral(":");
            // Each level adds two spaces, so an entry at depth 2, such as "&Xml", is printed after
            // four.
            PrintMenu(*action->menu(), depth + 1, lines);
        } else
            lines << indent + action->text() + QStringLiteral(" = ") + QString::number(CommandOf(*action));
    }
}

QStringList PrintedMenu(int menuId)
{
    QStringList lines;
    // A null menu prints as an empty list, so a failed load shows up as a mismatch in the caller's
    // comparison.
    if (const auto menu = LoadMenu(menuId))
        PrintMenu(*menu, 0, lines);
    return lines;
}

TEST(ResultsMenus, ResultsMenuItemsAndCommands)
{
    // The popup is itself an entry of the loaded menu, hence "Results:" at depth 0. Ampersands and
    // the tab before a shortcut are part of the compared text.
    const QStringList expected = {
        "Results:",
        "  Run &Visual SourceSafe = 32773",
        "  -",
        "  &Select All\tCtrl+A = 32782",
        "  -",
        "  &Copy Text to Clipboard:",
        "    &Tab Delimetered = 32778",
        "    &Formatted = 32779",
        "    &Xml = 32783",
        "  Copy &Text to File...:",
        "    &Tab Delimetered = 32780",
        "    &Formatted = 32781",
        "    &Xml = 32784",
        "    &Html = 32790",
        "  Copy &Files to Folder... = 32777",
        "  -",
        "  Show &Differences = 32787",
        "  &Annotate = 32791",
        "  -",
        "  Cancel\tEsc = 32774",
    };
    EXPECT_EQ(PrintedMenu(ResultsMenuId), expected);
}

TEST(ResultsMenus, CopyMenuItemsAndCommands)
{
    // Entries shared with the results menu carry the same command here, such as 32790 for "&Html",
    // though some mnemonics differ. Cancel is the exception: 2 here, 32774 there.
    const QStringList expected = {
        "Copy:",
        "  &Text to Clipboard:",
        "    &Tab Delimetered = 32778",
        "    &Formatted = 32779",
        "    &Xml = 32783",
        "  T&ext to File...:",
        "    &Tab Delimetered = 32780",
        "    &Formatted = 32781",
        "    &Xml = 32784",
        "    &Html = 32790",
        "  &Files to Folder... = 32777",
        "  -",
        "  &Annotate = 32791",
        "  -",
        "  Cancel\tEsc = 2",
    };
    EXPECT_EQ(PrintedMenu(CopyMenuId), expected);
}

TEST(ResultsMenus, UnknownIdsAndUnbalancedTablesGiveNoMenu)
{
    EXPECT_EQ(LoadMenu(102), nullptr);
    // The popup is never ended, so the table runs out one level deep and must give no menu, not a
    // partial one.
    const MenuEntry open[] = {{MenuEntryKind::PopupBegin, 0, "Results"}, {MenuEntryKind::Item, 1, "One"}};
    EXPECT_EQ(BuildMenu(open), nullptr);
    // The second end comes when no popup is open.
    const MenuEntry closedTwice[] = {
        {MenuEntryKind::PopupBegin, 0, "Results"}, {MenuEntryKind::PopupEnd, 0, ""}, {MenuEntryKind::PopupEnd, 0, ""}};
    EXPECT_EQ(BuildMenu(closedTwice), nullptr);
}

} // namespace
} // namespace qm::resources
