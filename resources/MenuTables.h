// SPDX-License-Identifier: MIT
// The popup menus of the results list: the results menu 139 and the copy menu 140, as tables
// of entries in the order of the menu resource, with the command id each item sends.
#pragma once

#include <span>

namespace qm::resources {

inline constexpr int ResultsMenuId = 139;
inline constexpr int CopyMenuId = 140;

// The commands the two menus send to the main window.
inline constexpr int CommandCancel = 2;
inline constexpr int CommandRunSourceSafe = 32773;
inline constexpr int CommandCloseMenu = 32774;
inline constexpr int CommandCopyFilesToFolder = 32777;
inline constexpr int CommandCopyTabToClipboard = 32778;
inline constexpr int CommandCopyFormattedToClipboard = 32779;
inline constexpr int CommandCopyTabToFile = 32780;
inline constexpr int CommandCopyFormattedToFile = 32781;
inline constexpr int CommandSelectAll = 32782;
inline constexpr int CommandCopyXmlToClipboard = 32783;
inline constexpr int CommandCopyXmlToFile = 32784;
inline constexpr int CommandShowDifferences = 32787;
// The selected rows as one HTML page in a file, beside the three text forms.
inline constexpr int CommandCopyHtmlToFile = 32790;
// The selected row's version of its file, line by line with the check-in that last changed each.
inline constexpr int CommandAnnotate = 32791;

enum class MenuEntryKind
{
    Item,
    Separator,
    // Opens a popup; the entries up to the matching PopupEnd are its items.
    PopupBegin,
    PopupEnd
};

struct MenuEntry
{
    MenuEntryKind Kind;
    int Command;
    const char* Text;
};

// The entries of a menu resource, or an empty table for an id that names no menu.
std::span<const MenuEntry> MenuTable(int menuId);

} // namespace qm::resources
