// SPDX-License-Identifier: MIT
// The eight columns of the results list and the texts of a row, as the list, the renderings
// and the command-line report share them.
#pragma once

#include "results/VersionRecord.h"

#include <QString>

#include <array>

namespace qm::results {

// The eight columns of the list: the image, Name, Path, Ver, Label, User, Date, Comment.
inline constexpr int ColumnCount = 8;
// The columns that carry text, 1 to 7; column 0 shows only the row's image.
inline constexpr int TextColumnCount = ColumnCount - 1;

enum class Column
{
    Image = 0,
    Name = 1,
    Path = 2,
    Version = 3,
    Label = 4,
    User = 5,
    Date = 6,
    Comment = 7
};

// The header texts of the eight columns; the image column has none.
inline constexpr std::array<const char*, ColumnCount> ColumnHeaderTexts = {
    "",
    QT_TRANSLATE_NOOP("ResultsModel", "Name"),
    QT_TRANSLATE_NOOP("ResultsModel", "Path"),
    QT_TRANSLATE_NOOP("ResultsModel", "Ver"),
    QT_TRANSLATE_NOOP("ResultsModel", "Label"),
    QT_TRANSLATE_NOOP("ResultsModel", "User"),
    QT_TRANSLATE_NOOP("ResultsModel", "Date"),
    QT_TRANSLATE_NOOP("ResultsModel", "Comment")};

// The names by which a script names a column: the command line's sort keys, the JSON form.
inline constexpr std::array<const char*, ColumnCount> ColumnKeys = {
    "kind", "name", "path", "ver", "label", "user", "date", "comment"};

// The texts of all eight columns of one row; column 0 is always empty.
using RowTexts = std::array<QString, ColumnCount>;

} // namespace qm::results
