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
    // Each bound shows its label edit or its picker, never neither: a stored kind that is
    // neither shows the label edits, disabled, until a kind is chosen.
    const bool labelsShown = !dates;
    const bool after = windowUsed && window == DateWindow::After;
    const bool before = windowUsed && window == DateWindow::Before;
    const bool between = windowUsed && window == DateWindow::Between;
    return {
        {IdAfter, windowUsed, true},
        {IdBefore, windowUsed, true},
        {IdBetween, windowUsed, true},
        {IdAfterType, after, true},
        {IdAfterLabel, after && labels, labelsShown},
        {IdAfterDate, after && dates, dates},
        {IdBeforeType, before, true},
        {IdBeforeLabel, before && labels, labelsShown},
        {IdBeforeDate, before && dates, dates},
        {IdBetweenType, between, true},
        {IdBetweenAfterLabel, between && labels, labelsShown},
        {IdBetweenBeforeLabel, between && labels, labelsShown},
        {IdBetweenAfterDate, between && dates, dates},
        {IdBetweenBeforeDate, between && dates, dates},
        {IdBy, userUsed, true},
        {IdOtherUser, userUsed && userKind == UserKind::AnotherCoder, true},
        {IdMatch, !userUsed, true},
    };
}

} // namespace qm::query
