// VersionRecord: one result row, the values the results list keeps behind it and sorts by.
#pragma once

#include "common/OleDate.h"
#include "results/ActionKind.h"

#include <QString>

#include <array>
#include <optional>

namespace qm::results {

struct VersionRecord
{
    // The part of the file's "$/" path after its last "/".
    QString Name;
    // The part before it, without that "/": "$" for a file in the root project.
    QString Path;
    QString User;
    int VersionNumber = 0;
    // The version's date cut to the whole day, so that versions of one day sort as equal.
    OleDate Date;
    // The version's date and time of day as the database holds them, for the forms that carry
    // the whole moment.
    OleDate Moment;
    QString Comment;
    QString Label;
    ActionKind Kind = ActionKind::Other;
};

// The row's version number; nothing for a deleted file's row, which has no version.
inline std::optional<int> VersionOf(const VersionRecord& record)
{
    if (record.Kind == ActionKind::DeletedItem)
        return std::nullopt;
    return record.VersionNumber;
}

// The texts of columns 1 to 7 of a row: Name, Path, Ver, Label, User, Date, Comment.
using RowCellTexts = std::array<QString, 7>;

} // namespace qm::results
