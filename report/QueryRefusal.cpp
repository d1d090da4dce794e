// SPDX-License-Identifier: MIT
#include "report/QueryRefusal.h"

namespace qm::report {

// Judges a query by its own fields, without touching the database, and puts the reason for a
// refusal into words. The find kind decides which fields count: last and all depend on the window
// and its bounds, label and comment on the match text alone. A date of 0.0 stands for a bound that
// was not set.
static bool HasDate(const OleDate& date)
{
    return date.Days() != 0.0;
}

QueryRefusal RefusalOf(const query::ReportQuery& query)
{
    switch (query.FindFilter) {
    case query::FindKind::LastModified:
    case query::FindKind::AllVersions:
        switch (query.DateFilter) {
        case query::DateWindow::After:
            // Label bounds pass whatever the dates hold, because the label search overwrites those
            // dates later.
            return query.TypeFilter == query::BoundKind::Label || HasDate(query.AfterDate) ? QueryRefusal::None
                                                                                           : QueryRefusal::NoDateBound;
        case query::DateWindow::Before:
            return query.TypeFilter == query::BoundKind::Label || HasDate(query.BeforeDate) ? QueryRefusal::None
                                                                                            : QueryRefusal::NoDateBound;
        case query::DateWindow::Between:
            // Both dates are needed: an AfterDate of 38000.0 with a BeforeDate of 0.0 is refused.
            return query.TypeFilter == query::BoundKind::Label ||
                           (HasDate(query.AfterDate) && HasDate(query.BeforeDate))
                       ? QueryRefusal::None
                       : QueryRefusal::NoDateBound;
        case query::DateWindow::AnyDate:
            return QueryRefusal::None;
        default:
            return QueryRefusal::UnknownWindow;
        }
    case query::FindKind::LabelsContaining:
    case query::FindKind::CommentsContaining:
        // Every comment contains the empty text, so it would match them all.
        return query.MatchLabel.isEmpty() ? QueryRefusal::EmptyMatchText : QueryRefusal::None;
    default:
        return QueryRefusal::UnknownFindKind;
    }
}

QString RefusalReason(QueryRefusal refusal)
{
    switch (refusal) {
    case QueryRefusal::None:
        return QString();
    case QueryRefusal::UnknownFindKind:
        return QStringLiteral("the query's find kind is none of last, all, label and comment");
    case QueryRefusal::EmptyMatchText:
        return QStringLiteral("the query has no text to match");
    case QueryRefusal::NoDateBound:
        return QStringLiteral("a date bound of the query's window is empty");
    case QueryRefusal::UnknownWindow:
        return QStringLiteral("the query has no window (after, before or between)");
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return QString();
}

} // namespace qm::report
