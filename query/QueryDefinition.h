// SPDX-License-Identifier: MIT
// QueryDefinition: the stored active query, sixteen values named after their settings values.
#pragma once

#include "common/OleDate.h"

#include <QString>

namespace qm::query {

// The meanings of the integer settings. Each enumeration holds any stored value, one outside its
// names included, and keeps it as it is; the summary and the report each say what they make of
// one.
enum class FindKind : int
{
    LastModified = 0,
    AllVersions = 1,
    LabelsContaining = 2,
    CommentsContaining = 3
};

enum class UserKind : int
{
    Anyone = 0,
    Me = 1,
    AnotherCoder = 2
};

enum class DateWindow : int
{
    After = 0,
    Before = 1,
    Between = 2,
    // Every date: what the command line's "last" and "all" mean without bounds. The window's
    // dialog has no button for it.
    AnyDate = 3
};

enum class BoundKind : int
{
    Label = 0,
    Date = 1,
    // A window of its own: the last WithinDays whole days up to the report's start.
    LastDays = 2
};

struct QueryDefinition
{
    // The defaults, with "now" from QueryClock in the four dates.
    QueryDefinition();
    // The defaults, with the given moment in the four dates.
    explicit QueryDefinition(const OleDate& now);

    FindKind FindFilter = FindKind::LastModified;
    // The text a label (find kind 2) or a comment (find kind 3) must contain.
    QString MatchLabel;
    // No control sets it; it holds whatever was stored.
    int RegExp = 0;
    DateWindow DateFilter = DateWindow::After;
    // The kind of the window's bounds, one for the whole query.
    BoundKind TypeFilter = BoundKind::Label;
    QString AfterLabel;
    QString BeforeLabel;
    QString BetweenLabelAfter;
    QString BetweenLabelBefore;
    UserKind UserFilter = UserKind::Anyone;
    // The user meant by Another Coder.
    QString OtherUser;
    OleDate DateBefore;
    OleDate DateAfter;
    OleDate DateBetweenBefore;
    OleDate DateBetweenAfter;
    // The days of the LastDays window, today included.
    int WithinDays = 7;

    friend bool operator==(const QueryDefinition&, const QueryDefinition&) = default;
};

} // namespace qm::query
