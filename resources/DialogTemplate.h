// SPDX-License-Identifier: MIT
// DialogTemplate: a dialog's layout as its template gives it: size, caption, font and the
// controls in template (and tab) order, with positions in dialog units.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

namespace qm::resources {

enum class ControlKind
{
    Label,
    Edit,
    ComboBox,
    PushButton,
    CheckBox,
    // Not a tab stop: reached by its mnemonic, then by the arrow keys within its group.
    RadioButton,
    // A date-time picker that shows and edits the date, with a calendar drop-down.
    DatePicker,
    // A whole number typed or stepped with its arrows; the dialog sets its range.
    SpinBox,
    TreeView,
    ListView,
    ScrollBar,
    EtchedHorizontal,
    EtchedVertical
};

// The style flags of a control that change what the builder makes of it.
enum ControlStyle : std::uint32_t
{
    StyleNone = 0,
    AutoHScroll = 1u << 0,
    Password = 1u << 1,
    DropDownList = 1u << 2,
    Sorted = 1u << 3,
    VScroll = 1u << 4,
    HasButtons = 1u << 5,
    HasLines = 1u << 6,
    LinesAtRoot = 1u << 7,
    ShowSelAlways = 1u << 8,
    Border = 1u << 9,
    MultiLine = 1u << 10,
    ReadOnly = 1u << 11,
    AutoVScroll = 1u << 12,
    StaticEdge = 1u << 13,
    ReportView = 1u << 14,
    Hidden = 1u << 15,
    Disabled = 1u << 16,
    DefaultButton = 1u << 17,
    CenterVertically = 1u << 18,
    RightAlign = 1u << 19
};

// A control without an id of its own (a label) carries this one, as the resource compiler does.
inline constexpr int StaticId = -1;

// A drop-down list's items are its text, one item a line.
struct ControlEntry
{
    int Id;
    ControlKind Kind;
    const char* Text;
    int X;
    int Y;
    int Width;
    int Height;
    std::uint32_t Style;
};

struct DialogTemplate
{
    int Id;
    const char* Caption;
    int Width;
    int Height;
    const char* FontFamily;
    int FontPointSize;
    std::span<const ControlEntry> Controls;
};

} // namespace qm::resources
