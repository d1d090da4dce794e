// SPDX-License-Identifier: MIT
#include "resources/MainDialogTable.h"

namespace qm::resources {

// clang-format off
static constexpr ControlEntry MainDialogControls[] = {
    // id                  kind                            text                              x    y    w    h    style
    {IdSizeGrip,           ControlKind::ScrollBar,         "",                               419, 294,   6,  11, StyleNone},
    {StaticId,             ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "&User Name:"),                      7,   9,  38,   8, StyleNone},
    {IdUserName,           ControlKind::Edit,              "",                                49,   7,  54,  13, AutoHScroll},
    {StaticId,             ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "&Password:"),                     114,   9,  34,   8, StyleNone},
    {IdPassword,           ControlKind::Edit,              "",                               151,   7,  54,  13, Password},
    {StaticId,             ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "Se&lect project to report on:"),   7,  27, 100,   8, StyleNone},
    {IdDatabases,          ControlKind::ComboBox,          "",                                 7,  38, 180, 127, DropDownList | Sorted | VScroll},
    {IdBrowseDatabase,     ControlKind::PushButton,        "...",                            189,  38,  16,  12, StyleNone},
    {IdProjectTree,        ControlKind::TreeView,          "",                                 7,  54, 198,  99, HasButtons | HasLines | LinesAtRoot | ShowSelAlways | Border},
    {IdRecursive,          ControlKind::CheckBox,          QT_TRANSLATE_NOOP("DialogTemplate", "&Query recursively on project"),    7, 159, 103,  10, StyleNone},
    {IdActiveQueryLabel,   ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "Active query:"),                    7, 193,  48,   8, StyleNone},
    {IdQuerySummary,       ControlKind::Edit,              "",                                 7, 208, 198,  43, MultiLine | ReadOnly | AutoVScroll | StaticEdge},
    {IdEditQuery,          ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "&Edit..."),                        55, 191,  50,  14, StyleNone},
    {IdReport,             ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "&Report"),                         99, 257,  50,  14, StyleNone},
    {IdStop,               ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "&Stop"),                          155, 257,  50,  14, StyleNone},
    {StaticId,             ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "Fil&ter:"),                       223,   9,  24,   8, StyleNone},
    {IdResultsFilter,      ControlKind::Edit,              "",                               249,   7, 170,  13, AutoHScroll},
    {StaticId,             ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "&Files matching query:"),         223,  27, 100,   8, StyleNone},
    {IdResultsList,        ControlKind::ListView,          "",                               224,  38, 195, 202, ReportView | ShowSelAlways | Border},
    {IdFoundText,          ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "Files Found:"),                   223, 243, 196,   8, StyleNone},
    {IdPrint,              ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "&Print"),                         224, 258,  50,  14, Hidden | Disabled},
    {IdDiffConfig,         ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "&Diff Config..."),                301, 257,  56,  14, StyleNone},
    {IdCopyResults,        ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "&Copy Results >"),                363, 257,  56,  14, StyleNone},
    {IdDone,               ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "Done"),                           369, 286,  50,  14, DefaultButton},
    {IdBottomLine,         ControlKind::EtchedHorizontal,  "",                                 7, 278, 412,   1, StyleNone},
    {IdStatusText,         ControlKind::Label,             "",                                 7, 285, 346,  15, CenterVertically},
    {IdColumnLine,         ControlKind::EtchedVertical,    "",                               213,   7,   1, 267, StyleNone},
    {IdQueryLine,          ControlKind::EtchedHorizontal,  "",                                 7, 186, 200,   1, StyleNone},
    {IdIgnoreDeleted,      ControlKind::CheckBox,          QT_TRANSLATE_NOOP("DialogTemplate", "&Ignore deleted files"),            7, 172,  75,  10, StyleNone},
};
// clang-format on

const DialogTemplate& MainDialogTemplate()
{
    // The rows form two columns on either side of the vertical line at x = 213: the left one ends
    // at 7 + 198 = 205, the right one at 224 + 195 = 419, which leaves 7 of the 426 units as
    // margin. Below the line at y = 278 lie the status text and Done, which ends at 286 + 14 = 300
    // of 306. The size grip sits outside that margin, from 419, 294 to 425, 305, so a change of
    // the dialog's size has to move it too. The caption is a plain literal, not marked for
    // translation as the other two dialogs' captions are.
    static const DialogTemplate dialog{MainDialogId, "Quillmark 2.1", 426, 306, "Tahoma", 8, MainDialogControls};
    // The shared object is the same on every call. Tab order is row order, not position:
    // IdIgnoreDeleted is placed just under IdRecursive, at y = 172 after 159, but is the last row
    // and so comes last when tabbing. The labels with a mnemonic rely on that order as well,
    // "Fil&ter:" standing directly before IdResultsFilter. IdDatabases has an empty text, so the
    // table gives it no items. IdPrint is Hidden and Disabled; its "&Print" uses the same letter
    // as "&Password:", which matters once both flags are removed.
    return dialog;
}

} // namespace qm::resources
