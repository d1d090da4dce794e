// SPDX-License-Identifier: MIT
#include "resources/MenuTables.h"

#include <QtGlobal>

namespace qm::resources {

using enum MenuEntryKind;

// clang-format off
static constexpr MenuEntry ResultsMenu[] = {
    {PopupBegin, 0,                               QT_TRANSLATE_NOOP("MenuTables", "Results")},
    {Item,       CommandRunSourceSafe,            QT_TRANSLATE_NOOP("MenuTables", "Run &Visual SourceSafe")},
    {Separator,  0,                               ""},
    {Item,       CommandSelectAll,                QT_TRANSLATE_NOOP("MenuTables", "&Select All\tCtrl+A")},
    {Separator,  0,                               ""},
    {PopupBegin, 0,                               QT_TRANSLATE_NOOP("MenuTables", "&Copy Text to Clipboard")},
    {Item,       CommandCopyTabToClipboard,       QT_TRANSLATE_NOOP("MenuTables", "&Tab Delimetered")},
    {Item,       CommandCopyFormattedToClipboard, QT_TRANSLATE_NOOP("MenuTables", "&Formatted")},
    {Item,       CommandCopyXmlToClipboard,       QT_TRANSLATE_NOOP("MenuTables", "&Xml")},
    {PopupEnd,   0,                               ""},
    {PopupBegin, 0,                               QT_TRANSLATE_NOOP("MenuTables", "Copy &Text to File...")},
    {Item,       CommandCopyTabToFile,            QT_TRANSLATE_NOOP("MenuTables", "&Tab Delimetered")},
    {Item,       CommandCopyFormattedToFile,      QT_TRANSLATE_NOOP("MenuTables", "&Formatted")},
    {Item,       CommandCopyXmlToFile,            QT_TRANSLATE_NOOP("MenuTables", "&Xml")},
    {Item,       CommandCopyHtmlToFile,           QT_TRANSLATE_NOOP("MenuTables", "&Html")},
    {PopupEnd,   0,                               ""},
    {Item,       CommandCopyFilesToFolder,        QT_TRANSLATE_NOOP("MenuTables", "Copy &Files to Folder...")},
    {Separator,  0,                               ""},
    {Item,       CommandShowDifferences,          QT_TRANSLATE_NOOP("MenuTables", "Show &Differences")},
    {Item,       CommandAnnotate,                 QT_TRANSLATE_NOOP("MenuTables", "&Annotate")},
    {Separator,  0,                               ""},
    {Item,       CommandCloseMenu,                QT_TRANSLATE_NOOP("MenuTables", "Cancel\tEsc")},
    {PopupEnd,   0,                               ""},
};

static constexpr MenuEntry CopyMenu[] = {
    {PopupBegin, 0,                               QT_TRANSLATE_NOOP("MenuTables", "Copy")},
    {PopupBegin, 0,                               QT_TRANSLATE_NOOP("MenuTables", "&Text to Clipboard")},
    {Item,       CommandCopyTabToClipboard,       QT_TRANSLATE_NOOP("MenuTables", "&Tab Delimetered")},
    {Item,       CommandCopyFormattedToClipboard, QT_TRANSLATE_NOOP("MenuTables", "&Formatted")},
    {Item,       CommandCopyXmlToClipboard,       QT_TRANSLATE_NOOP("MenuTables", "&Xml")},
    {PopupEnd,   0,                               ""},
    {PopupBegin, 0,                               QT_TRANSLATE_NOOP("MenuTables", "T&ext to File...")},
    {Item,       CommandCopyTabToFile,            QT_TRANSLATE_NOOP("MenuTables", "&Tab Delimetered")},
    {Item,       CommandCopyFormattedToFile,      QT_TRANSLATE_NOOP("MenuTables", "&Formatted")},
    {Item,       CommandCopyXmlToFile,            QT_TRANSLATE_NOOP("MenuTables", "&Xml")},
    {Item,       CommandCopyHtmlToFile,           QT_TRANSLATE_NOOP("MenuTables", "&Html")},
    {PopupEnd,   0,                               ""},
    {Item,       CommandCopyFilesToFolder,        QT_TRANSLATE_NOOP("MenuTables", "&Files to Folder...")},
    {Separator,  0,                               ""},
    {Item,       CommandAnnotate,                 QT_TRANSLATE_NOOP("MenuTables", "&Annotate")},
    {Separator,  0,                               ""},
    {Item,       CommandCancel,                   QT_TRANSLATE_NOOP("MenuTables", "Cancel\tEsc")},
    {PopupEnd,   0,                               ""},
};
// clang-format on

std::span<const MenuEntry> MenuTable(int menuId)
{
    switch (menuId) {
    case ResultsMenuId:
        // The span views a static array, so it stays valid for the whole run.
        return ResultsMenu;
    case CopyMenuId:
        return CopyMenu;
    default:
        // LoadMenu turns the empty table into a null menu.
        return {};
    }
}

} // namespace qm::resources
