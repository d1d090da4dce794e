// SPDX-License-Identifier: MIT
// SettingsTable: every lasting value of Quillmark in one table: its key, its section ("Pos",
// "Settings" or "DiffTool"), its name there and its default. Whatever reads or writes a setting
// (the window, the component check, the active query, the difference tool, quillmark-report)
// names it by key through SettingsStore, so that each name and default is written here alone.
#pragma once

#include <QString>

#include <variant>

namespace qm {

enum class Setting
{
    // "Pos": the window's normal rectangle, two coordinates packed into each value.
    TopLeft,
    BottomRight,
    // "Settings": the window and what it remembers.
    VSSPath,
    Database,
    Username,
    Recursive,
    IgnoreDeleted,
    DatabaseCount,
    RememberedDatabase,         // numbered from 1
    RememberedDatabaseEncoding, // numbered as its database
    ColumnCount,
    ColumnWidth, // numbered by column, from 0
    SortColumn,
    SortAscending,
    ComponentFolder,
    // "Settings": where each kind of file dialog was last used.
    SaveFolder,
    CopyFolder,
    DatabaseFolder,
    // "Settings": the active query.
    AfterLabel,
    BeforeLabel,
    BetweenLabelAfter,
    BetweenLabelBefore,
    DateFilter,
    TypeFilter,
    UserFilter,
    FindFilter,
    OtherUser,
    MatchLabel,
    RegExp,
    DateBefore,
    DateAfter,
    DateBetweenBefore,
    DateBetweenAfter,
    WithinDays,
    // "DiffTool": the difference program.
    DiffToolPath,
    DiffToolCommandLine,
    DiffToolBuiltInViewer,
    // Not a value: the number of keys, kept last so that the table can be checked against it.
    Count
};

struct SettingDirective
{
    Setting Key;
    const char* Section;
    // The value's name in its section; "%1" stands for the number of a numbered value.
    const char* Name;
    // The digits the number is written with, zero-padded ("Database01"); 0 without a number.
    int NumberWidth;
    // A number or a text, which is also the value's type.
    std::variant<int, const char*> Default;
};

// The key's row; the table holds a row for every key, at the key's place.
const SettingDirective& DirectiveOf(Setting setting);
// The default of a number value (0 for a text), and of a text value ("" for a number).
int DefaultInt(Setting setting);
QString DefaultString(Setting setting);
// "Section/Name" as the store holds the value.
QString SettingPath(Setting setting, int number = 0);

} // namespace qm
