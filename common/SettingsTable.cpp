// SPDX-License-Identifier: MIT
#include "common/SettingsTable.h"

#include <cstddef>
#include <iterator>

namespace qm {

// clang-format off
constexpr SettingDirective Directives[] = {
    {Setting::TopLeft,                    "Pos",      "TopLeft",            0, -1},
    {Setting::BottomRight,                "Pos",      "BottomRight",        0, -1},
    {Setting::VSSPath,                    "Settings", "VSSPath",            0, ""},
    {Setting::Database,                   "Settings", "Database",           0, ""},
    {Setting::Username,                   "Settings", "Username",           0, ""},
    {Setting::Recursive,                  "Settings", "Recursive",          0, 1},
    {Setting::IgnoreDeleted,              "Settings", "IgnoreDeleted",      0, 1},
    {Setting::DatabaseCount,              "Settings", "DatabaseCount",      0, 0},
    {Setting::RememberedDatabase,         "Settings", "Database%1",         2, ""},
    {Setting::RememberedDatabaseEncoding, "Settings", "Database%1Encoding", 2, ""},
    {Setting::ColumnCount,                "Settings", "ColumnCount",        0, -1},
    {Setting::ColumnWidth,                "Settings", "Col%1Width",         1, 0},
    {Setting::SortColumn,                 "Settings", "SortColumn",         0, 0},
    {Setting::SortAscending,              "Settings", "SortAscending",      0, 1},
    {Setting::ComponentFolder,            "Settings", "ComponentFolder",    0, ""},
    {Setting::SaveFolder,                 "Settings", "SaveFolder",         0, ""},
    {Setting::CopyFolder,                 "Settings", "CopyFolder",         0, ""},
    {Setting::DatabaseFolder,             "Settings", "DatabaseFolder",     0, ""},
    {Setting::AfterLabel,                 "Settings", "AfterLabel",         0, ""},
    {Setting::BeforeLabel,                "Settings", "BeforeLabel",        0, ""},
    {Setting::BetweenLabelAfter,          "Settings", "BetweenLabelAfter",  0, ""},
    {Setting::BetweenLabelBefore,         "Settings", "BetweenLabelBefore", 0, ""},
    {Setting::DateFilter,                 "Settings", "DateFilter",         0, 0},
    {Setting::TypeFilter,                 "Settings", "TypeFilter",         0, 0},
    {Setting::UserFilter,                 "Settings", "UserFilter",         0, 0},
    {Setting::FindFilter,                 "Settings", "FindFilter",         0, 0},
    {Setting::OtherUser,                  "Settings", "OtherUser",          0, ""},
    {Setting::MatchLabel,                 "Settings", "MatchLabel",         0, ""},
    {Setting::RegExp,                     "Settings", "RegExp",             0, 0},
    {Setting::DateBefore,                 "Settings", "DateBefore",         0, ""},
    {Setting::DateAfter,                  "Settings", "DateAfter",          0, ""},
    {Setting::DateBetweenBefore,          "Settings", "DateBetweenBefore",  0, ""},
    {Setting::DateBetweenAfter,           "Settings", "DateBetweenAfter",   0, ""},
    {Setting::WithinDays,                 "Settings", "WithinDays",         0, 7},
    {Setting::DiffToolPath,               "DiffTool", "Path",               0, ""},
    {Setting::DiffToolCommandLine,        "DiffTool", "CommandLine",        0, ""},
    {Setting::DiffToolBuiltInViewer,      "DiffTool", "BuiltInViewer",      0, 0},
};
// clang-format on

// Each key's row sits at the key's place, so that a key is its own index into the table.
constexpr bool EveryKeyHasItsRow()
{
    // The loop below proves only that the rows present sit at their places; a table cut short at
    // its end would still pass it, so the sizes are compared first. The keys count up from 0 with
    // Count last, which makes Count the number of rows needed.
    if (std::size(Directives) != static_cast<std::size_t>(Setting::Count))
        return false;
    for (std::size_t place = 0; place < std::size(Directives); ++place) {
        // Were the first two rows swapped, place 0 would hold BottomRight, whose value is 1, and
        // the check would fail there.
        if (Directives[place].Key != static_cast<Setting>(place))
            return false;
    }
    return true;
}
// Stops the build on a missing, extra or misplaced row, which would otherwise make DirectiveOf
// return another key's name and default.
static_assert(EveryKeyHasItsRow(), "every key of Setting has one row, in the order of the keys");

const SettingDirective& DirectiveOf(Setting setting)
{
    // The index is not checked at run time: setting must be a real key, since Count would land one
    // past the last row.
    return Directives[static_cast<std::size_t>(setting)];
}

int DefaultInt(Setting setting)
{
    // get_if gives null when the row's default is a text, so asking for the wrong type yields 0
    // instead of an exception.
    const int* number = std::get_if<int>(&DirectiveOf(setting).Default);
    return number != nullptr ? *number : 0;
}

QString DefaultString(Setting setting)
{
    // The variant holds a const char*, so get_if returns a pointer to that pointer; it is null
    // when the default is a number, and the result is then a null QString, which also counts as
    // empty.
    const char* const* text = std::get_if<const char*>(&DirectiveOf(setting).Default);
    return text != nullptr ? QString::fromUtf8(*text) : QString();
}

QString SettingPath(Setting setting, int number)
{
    const SettingDirective& directive = DirectiveOf(setting);
    QString name = QString::fromLatin1(directive.Name);
    // A width of 0 marks a name without "%1", for which number is ignored. The width is a minimum:
    // database 3 gives "Database03Encoding" from "Database%1Encoding", column 12 gives
    // "Col12Width", and database 100 keeps all its digits as "Database100".
    if (directive.NumberWidth > 0)
        name = name.arg(number, directive.NumberWidth, 10, QLatin1Char('0'));
    // QSettings takes the slash as the border between group and key, so the first remembered
    // database is found under "Settings/Database01", apart from the unnumbered
    // "Settings/Database".
    return QString::fromLatin1(directive.Section) + QLatin1Char('/') + name;
}

} // namespace qm
