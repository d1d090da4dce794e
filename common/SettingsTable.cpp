#include "common/SettingsTable.h"

#include <algorithm>
#include <iterator>

namespace qm {

// clang-format off
static const SettingDirective Directives[] = {
    {Setting::TopLeft,                    "Pos",      "TopLeft",            0, -1},
    {Setting::BottomRight,                "Pos",      "BottomRight",        0, -1},
    {Setting::VSSPath,                    "Settings", "VSSPath",            0, QString()},
    {Setting::Database,                   "Settings", "Database",           0, QString()},
    {Setting::Username,                   "Settings", "Username",           0, QString()},
    {Setting::Recursive,                  "Settings", "Recursive",          0, 1},
    {Setting::IgnoreDeleted,              "Settings", "IgnoreDeleted",      0, 1},
    {Setting::DatabaseCount,              "Settings", "DatabaseCount",      0, 0},
    {Setting::RememberedDatabase,         "Settings", "Database%1",         2, QString()},
    {Setting::RememberedDatabaseEncoding, "Settings", "Database%1Encoding", 2, QString()},
    {Setting::ColumnCount,                "Settings", "ColumnCount",        0, -1},
    {Setting::ColumnWidth,                "Settings", "Col%1Width",         1, 0},
    {Setting::SortColumn,                 "Settings", "SortColumn",         0, 0},
    {Setting::SortAscending,              "Settings", "SortAscending",      0, 1},
    {Setting::ComponentFolder,            "Settings", "ComponentFolder",    0, QString()},
    {Setting::SaveFolder,                 "Settings", "SaveFolder",         0, QString()},
    {Setting::CopyFolder,                 "Settings", "CopyFolder",         0, QString()},
    {Setting::DatabaseFolder,             "Settings", "DatabaseFolder",     0, QString()},
    {Setting::AfterLabel,                 "Settings", "AfterLabel",         0, QString()},
    {Setting::BeforeLabel,                "Settings", "BeforeLabel",        0, QString()},
    {Setting::BetweenLabelAfter,          "Settings", "BetweenLabelAfter",  0, QString()},
    {Setting::BetweenLabelBefore,         "Settings", "BetweenLabelBefore", 0, QString()},
    {Setting::DateFilter,                 "Settings", "DateFilter",         0, 0},
    {Setting::TypeFilter,                 "Settings", "TypeFilter",         0, 0},
    {Setting::UserFilter,                 "Settings", "UserFilter",         0, 0},
    {Setting::FindFilter,                 "Settings", "FindFilter",         0, 0},
    {Setting::OtherUser,                  "Settings", "OtherUser",          0, QString()},
    {Setting::MatchLabel,                 "Settings", "MatchLabel",         0, QString()},
    {Setting::RegExp,                     "Settings", "RegExp",             0, 0},
    {Setting::DateBefore,                 "Settings", "DateBefore",         0, QString()},
    {Setting::DateAfter,                  "Settings", "DateAfter",          0, QString()},
    {Setting::DateBetweenBefore,          "Settings", "DateBetweenBefore",  0, QString()},
    {Setting::DateBetweenAfter,           "Settings", "DateBetweenAfter",   0, QString()},
    {Setting::DiffToolPath,               "DiffTool", "Path",               0, QString()},
    {Setting::DiffToolCommandLine,        "DiffTool", "CommandLine",        0, QString()},
    {Setting::DiffToolBuiltInViewer,      "DiffTool", "BuiltInViewer",      0, 0},
};
// clang-format on

const SettingDirective& DirectiveOf(Setting setting)
{
    // Every key has its row: the table test reads each one.
    return *std::find_if(std::begin(Directives), std::end(Directives), [setting](const SettingDirective& directive) {
        return directive.Key == setting;
    });
}

QString SettingPath(Setting setting, int number)
{
    const SettingDirective& directive = DirectiveOf(setting);
    QString name = QString::fromLatin1(directive.Name);
    if (directive.NumberWidth > 0)
        name = name.arg(number, directive.NumberWidth, 10, QLatin1Char('0'));
    return QString::fromLatin1(directive.Section) + QLatin1Char('/') + name;
}

} // namespace qm
