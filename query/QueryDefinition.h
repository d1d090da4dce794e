// QueryDefinition: the stored active query, fifteen values named after their settings values.
#pragma once

#include "common/OleDate.h"

#include <QString>

namespace qm::query {

// The meanings of the integer fields. A stored value outside them is kept as it is; the
// summary and the report each say what they make of one.
namespace FindKind {
constexpr int LastModified = 0;
constexpr int AllVersions = 1;
constexpr int LabelsContaining = 2;
constexpr int CommentsContaining = 3;
} // namespace FindKind

namespace UserKind {
constexpr int Anyone = 0;
constexpr int Me = 1;
constexpr int AnotherCoder = 2;
} // namespace UserKind

namespace DateWindow {
constexpr int After = 0;
constexpr int Before = 1;
constexpr int Between = 2;
} // namespace DateWindow

namespace BoundKind {
constexpr int Label = 0;
constexpr int Date = 1;
} // namespace BoundKind

struct QueryDefinition
{
    // The defaults, with "now" from QueryClock in the four dates.
    QueryDefinition();
    // The defaults, with the given moment in the four dates.
    explicit QueryDefinition(const OleDate& now);

    int FindFilter = FindKind::LastModified;
    // The text a label (find kind 2) or a comment (find kind 3) must contain.
    QString MatchLabel;
    // No control sets it; it holds whatever was stored.
    int RegExp = 0;
    int DateFilter = DateWindow::After;
    // The kind of the window's bounds, one for the whole query.
    int TypeFilter = BoundKind::Label;
    QString AfterLabel;
    QString BeforeLabel;
    QString BetweenLabelAfter;
    QString BetweenLabelBefore;
    int UserFilter = UserKind::Anyone;
    // The user meant by Another Coder.
    QString OtherUser;
    OleDate DateBefore;
    OleDate DateAfter;
    OleDate DateBetweenBefore;
    OleDate DateBetweenAfter;

    friend bool operator==(const QueryDefinition&, const QueryDefinition&) = default;
};

} // namespace qm::query
