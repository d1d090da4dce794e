// SPDX-License-Identifier: MIT
#include "query/QueryControlRules.h"

#include "resources/EditQueryDialogTable.h"

namespace qm::query {

using namespace resources::EditQueryDialog;

std::vector<ControlState>
QueryControlRules(FindKind findKind, DateWindow window, BoundKind boundKind, UserKind userKind)
{
    // A label search ignores both the user and the window; a comment search ignores the user
    // but keeps the window's controls usable, since their values stay stored for kinds 0 and 1.
    const bool windowUsed = findKind != FindKind::LabelsContaining;
    const bool userUsed = findKind != FindKind::LabelsContaining && findKind != FindKind::CommentsContaining;
    const bool labels = boundKind == BoundKind::Label;
    const bool dates = boundKind == BoundKind::Date;
    // The last days take the place of the window's bounds, which stay stored as they were.
    const bool lastDays = boundKind == BoundKind::LastDays;
    // Each bound shows its label edit or its picker, never neither: the last days count back in
    // dates and show the pickers, disabled; a stored kind that is none of the three shows the
    // label edits, disabled, until a kind is chosen.
    const bool datesShown = dates || lastDays;
    const bool labelsShown = !datesShown;
    const bool after = windowUsed && !lastDays && window == DateWindow::After;
    const bool before = windowUsed && !lastDays && window == DateWindow::Before;
    const bool between = windowUsed && !lastDays && window == DateWindow::Between;
    return {
        {IdAfter, windowUsed, true},
        {IdBefore, windowUsed, true},
        {IdBetween, windowUsed, true},
        {IdLastDays, windowUsed, true},
        {IdWithinDays, windowUsed && lastDays, true},
        {IdAfterType, after, true},
        {IdAfterLabel, after && labels, labelsShown},
        {IdAfterDate, after && dates, datesShown},
        {IdBeforeType, before, true},
        {IdBeforeLabel, before && labels, labelsShown},
        {IdBeforeDate, before && dates, datesShown},
        {IdBetweenType, between, true},
        {IdBetweenAfterLabel, between && labels, labelsShown},
        {IdBetweenBeforeLabel, between && labels, labelsShown},
        {IdBetweenAfterDate, between && dates, datesShown},
        {IdBetweenBeforeDate, between && dates, datesShown},
        {IdBy, userUsed, true},
        {IdOtherUser, userUsed && userKind == UserKind::AnotherCoder, true},
        {IdMatch, !userUsed, true},
    };
}

} // namespace qm::query
