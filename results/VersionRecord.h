// SPDX-License-Identifier: MIT
// VersionRecord: one result row as the report hands it to the results and the commands read it
// back; the results store keeps it as numbers (ResultRow).
#pragma once

#include "common/OleDate.h"
#include "results/ActionKind.h"

#include <QString>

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
    // The version's date cut to the whole day, so that versions of one day sort as equal. The
    // store keeps only the Moment and gives back its day here.
    OleDate Date;
    // The version's date and time of day as the database holds them: the Date column's text and
    // the forms that carry the whole moment.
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

} // namespace qm::results
