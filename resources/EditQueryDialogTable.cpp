// SPDX-License-Identifier: MIT
#include "resources/EditQueryDialogTable.h"

namespace qm::resources {

using namespace EditQueryDialog;

// clang-format off
static constexpr ControlEntry EditQueryDialogControls[] = {
    // id                   kind                            text                                          x    y    w    h    style
    {IdFindLabel,           ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "&Find:"),                                      9,   9,  28,   8, RightAlign},
    {IdFind,                ControlKind::ComboBox,          QT_TRANSLATE_NOOP("DialogTemplate", "all files last modified\n"
                                                            "all versions of files modified\n"
                                                            "all file modifications with labels containing\n"
                                                            "all file modifications with comments containing"),
                                                                                                          43,   7, 162,  84, DropDownList},
    {IdMatch,               ControlKind::Edit,              "",                                           43,  25, 162,  13, AutoHScroll},
    {IdRegExp,              ControlKind::CheckBox,          QT_TRANSLATE_NOOP("DialogTemplate", "&Regular Expression"),                        43,  41,  77,  10, Hidden | Disabled},
    {StaticId,              ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "B&y:"),                                        9,  58,  28,   8, RightAlign},
    {IdBy,                  ControlKind::ComboBox,          QT_TRANSLATE_NOOP("DialogTemplate", "Anyone\nMe\nAnother Coder"),                  43,  56,  65,  58, DropDownList},
    {IdOtherUser,           ControlKind::Edit,              "",                                          112,  56,  93,  13, AutoHScroll},
    {IdWindowLine,          ControlKind::EtchedHorizontal,  "",                                            7,  77, 198,   1, StyleNone},
    {IdAfter,               ControlKind::RadioButton,       QT_TRANSLATE_NOOP("DialogTemplate", "&After"),                                      7,  88,  31,  10, StyleNone},
    {IdBefore,              ControlKind::RadioButton,       QT_TRANSLATE_NOOP("DialogTemplate", "&Before"),                                     7, 109,  34,  10, StyleNone},
    {IdBetween,             ControlKind::RadioButton,       QT_TRANSLATE_NOOP("DialogTemplate", "Aft&er"),                                      7, 129,  31,  10, StyleNone},
    {IdAfterType,           ControlKind::ComboBox,          QT_TRANSLATE_NOOP("DialogTemplate", "Label\nDate"),                                43,  86,  52,  96, DropDownList},
    {IdAfterLabel,          ControlKind::Edit,              "",                                           99,  85, 106,  14, AutoHScroll},
    {IdAfterDate,           ControlKind::DatePicker,        "",                                           99,  85, 106,  14, StyleNone},
    {IdBeforeType,          ControlKind::ComboBox,          QT_TRANSLATE_NOOP("DialogTemplate", "Label\nDate"),                                43, 107,  52,  90, DropDownList},
    {IdBeforeLabel,         ControlKind::Edit,              "",                                           99, 106, 106,  14, AutoHScroll},
    {IdBeforeDate,          ControlKind::DatePicker,        "",                                           99, 106, 106,  14, StyleNone},
    {IdBetweenType,         ControlKind::ComboBox,          QT_TRANSLATE_NOOP("DialogTemplate", "Label\nDate"),                                43, 127,  52,  88, DropDownList},
    {IdBetweenAfterLabel,   ControlKind::Edit,              "",                                           99, 127, 106,  14, AutoHScroll},
    {IdBetweenAfterDate,    ControlKind::DatePicker,        "",                                           99, 127, 106,  14, StyleNone},
    {IdAndBefore,           ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "and Before"),                                 57, 145,  36,   8, StyleNone},
    {IdBetweenBeforeLabel,  ControlKind::Edit,              "",                                           99, 143, 106,  14, AutoHScroll},
    {IdBetweenBeforeDate,   ControlKind::DatePicker,        "",                                           99, 143, 106,  14, StyleNone},
    {IdLastDays,            ControlKind::RadioButton,       QT_TRANSLATE_NOOP("DialogTemplate", "in the &last"),                                7, 165,  48,  10, StyleNone},
    {IdWithinDays,          ControlKind::SpinBox,           "",                                           57, 163,  38,  14, StyleNone},
    {IdDaysLabel,           ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "days"),                                       99, 166,  20,   8, StyleNone},
    {IdSummaryLine,         ControlKind::EtchedHorizontal,  "",                                            7, 184, 198,   1, StyleNone},
    {StaticId,              ControlKind::Label,             QT_TRANSLATE_NOOP("DialogTemplate", "Summary:"),                                   10, 189,  32,   8, StyleNone},
    {IdSummary,             ControlKind::Edit,              "",                                            7, 201, 198,  47, MultiLine | ReadOnly | VScroll},
    {IdOk,                  ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "OK"),                                         99, 254,  50,  14, DefaultButton},
    {IdCancel,              ControlKind::PushButton,        QT_TRANSLATE_NOOP("DialogTemplate", "Cancel"),                                    155, 254,  50,  14, StyleNone},
};
// clang-format on

const DialogTemplate& EditQueryDialogTemplate()
{
    // The size follows from the rows: the widest end at 43 + 162 = 205 of 212, and the buttons at
    // 254 + 14 = 268 of 275, leaving 7 units each way. Row order carries meaning, since it becomes
    // the tab order and ties each label's mnemonic to the next control that can take focus: "B&y:"
    // has to stay directly before IdBy, or Alt+Y lands elsewhere. The mnemonics F, R, Y, A, B, E
    // and L do not repeat within the dialog; "Aft&er" uses E because "&After" holds A. OK and
    // Cancel come last, so tabbing starts at the Find list.
    static const DialogTemplate dialog{EditQueryDialogId,
                                       QT_TRANSLATE_NOOP("DialogTemplate", "Edit Active Query"),
                                       212,
                                       275,
                                       "Tahoma",
                                       8,
                                       EditQueryDialogControls};
    // The same object is returned on every call, and its rows stay constant, so state belongs in
    // the widgets. Each Label/Date choice has an edit and a date picker on one rectangle, such as
    // 99, 85, 106 x 14 for IdAfterLabel and IdAfterDate. Neither row is marked Hidden, so the
    // table does not decide which one shows; moving one means moving its partner. A drop-down's
    // height is that of its open list: the 84 of IdFind is not the height of the closed box. Its
    // lines become items in the order written, so reordering them changes what a given index
    // means.
    return dialog;
}

} // namespace qm::resources
