// SPDX-License-Identifier: MIT
#include "resources/DiffToolDialogTable.h"

namespace qm::resources {

// clang-format off
static constexpr ControlEntry DiffToolDialogControls[] = {
    // id                  kind                            text                                             x    y    w    h   style
    {IdDiffToolOk,         ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "OK"),                                          136,  82,  50,  14, DefaultButton},
    {IdDiffToolCancel,     ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "Cancel"),                                      192,  82,  50,  14, StyleNone},
    {IdDiffToolLine,       ControlKind::EtchedHorizontal,  "",                                              7,  74, 235,   1, StyleNone},
    {StaticId,             ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "Tool path:"),                                    7,   9,  37,   8, StyleNone},
    {IdToolPath,           ControlKind::Edit,              "",                                             64,   7, 178,  14, AutoHScroll},
    {StaticId,             ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "Command line:"),                                 7,  34,  47,   8, StyleNone},
    {IdToolCommandLine,    ControlKind::Edit,              "",                                             64,  32, 178,  14, AutoHScroll},
    {IdDiffToolBuiltInViewer, ControlKind::CheckBox,       QT_TRANSLATE_NOOP("DialogTemplate", "Use the &built-in viewer"),                      7,  84, 120,  10, StyleNone},
    {StaticId,             ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", " \"%1\" \"%2\"  (including the double quotes)"),  64,  54, 178,   8, StyleNone},
    {StaticId,             ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "eg. for WinDiff:"),                              7,  54,  52,   8, StyleNone},
};
// clang-format on

const DialogTemplate& DiffToolDialogTemplate()
{
    // Built on the first call and kept until the program ends. Controls is a span that takes its
    // length from the array, so a new row needs no count changed here, and it refers to the rows
    // in place. The size leaves a margin of 7 units past the furthest controls: Cancel ends at 192
    // + 50 = 242 of 249 across and at 82 + 14 = 96 of 103 down, so moving those edges means
    // changing these numbers too. With a horizontal base unit of 6, DialogFont turns the width 249
    // into 374 pixels (373.5 rounded up).
    static const DialogTemplate dialog{DiffToolDialogId,
                                       QT_TRANSLATE_NOOP("DialogTemplate", "Configure Difference Tool"),
                                       249,
                                       103,
                                       "Tahoma",
                                       8,
                                       DiffToolDialogControls};
    // Each call returns the same object, so a caller may keep the reference. The caption is still
    // the English literal, because QT_TRANSLATE_NOOP only marks it for extraction; a lookup has to
    // use the same "DialogTemplate" context.
    return dialog;
}

} // namespace qm::resources
