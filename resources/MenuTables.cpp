#include "resources/MenuTables.h"

namespace qm::resources {

using enum MenuEntryKind;

// clang-format off
static constexpr MenuEntry ResultsMenu[] = {
    {PopupBegin, 0,                               "Results"},
    {Item,       CommandRunSourceSafe,            "Run &Visual SourceSafe"},
    {Separator,  0,                               ""},
    {Item,       CommandSelectAll,                "&Select All\tCtrl+A"},
    {Separator,  0,                               ""},
    {PopupBegin, 0,                               "&Copy Text to Clipboard"},
    {Item,       CommandCopyTabToClipboard,       "&Tab Delimetered"},
    {Item,       CommandCopyFormattedToClipboard, "&Formatted"},
    {Item,       CommandCopyXmlToClipboard,       "&Xml"},
    {PopupEnd,   0,                               ""},
    {PopupBegin, 0,                               "Copy &Text to File..."},
    {Item,       CommandCopyTabToFile,            "&Tab Delimetered"},
    {Item,       CommandCopyFormattedToFile,      "&Formatted"},
    {Item,       CommandCopyXmlToFile,            "&Xml"},
    {Item,       CommandCopyHtmlToFile,           "&Html"},
    {PopupEnd,   0,                               ""},
    {Item,       CommandCopyFilesToFolder,        "Copy &Files to Folder..."},
    {Separator,  0,                               ""},
    {Item,       CommandShowDifferences,          "Show &Differences"},
    {Item,       CommandAnnotate,                 "&Annotate"},
    {Separator,  0,                               ""},
    {Item,       CommandCloseMenu,                "Cancel\tEsc"},
    {PopupEnd,   0,                               ""},
};

static constexpr MenuEntry CopyMenu[] = {
    {PopupBegin, 0,                               "Copy"},
    {PopupBegin, 0,                               "&Text to Clipboard"},
    {Item,       CommandCopyTabToClipboard,       "&Tab Delimetered"},
    {Item,       CommandCopyFormattedToClipboard, "&Formatted"},
    {Item,       CommandCopyXmlToClipboard,       "&Xml"},
    {PopupEnd,   0,                               ""},
    {PopupBegin, 0,                               "T&ext to File..."},
    {Item,       CommandCopyTabToFile,            "&Tab Delimetered"},
    {Item,       CommandCopyFormattedToFile,      "&Formatted"},
    {Item,       CommandCopyXmlToFile,            "&Xml"},
    {Item,       CommandCopyHtmlToFile,           "&Html"},
    {PopupEnd,   0,                               ""},
    {Item,       CommandCopyFilesToFolder,        "&Files to Folder..."},
    {Separator,  0,                               ""},
    {Item,       CommandAnnotate,                 "&Annotate"},
    {Separator,  0,                               ""},
    {Item,       CommandCancel,                   "Cancel\tEsc"},
    {PopupEnd,   0,                               ""},
};
// clang-format on

std::span<const MenuEntry> MenuTable(int menuId)
{
    switch (menuId) {
    case ResultsMenuId:
        return ResultsMenu;
    case CopyMenuId:
        return CopyMenu;
    default:
        return {};
    }
}

} // namespace qm::resources
