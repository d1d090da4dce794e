// SPDX-License-Identifier: MIT
#include "query/ReportQuery.h"

#include "common/Text.h"
#include "query/QueryClock.h"

#include <QTime>

#include <algorithm>

namespace qm::query {

// A date bound counts by calendar day, so the snapshot keeps only the day.
static OleDate StartOfDay(const OleDate& date)
{
    return OleDate::FromDateAndTime(date.Date(), QTime(0, 0));
}

ReportQuery MakeReportQuery(const QueryDefinition& definition)
{
    ReportQuery query;
    query.TypeFilter = definition.TypeFilter;
    query.UserFilter = definition.UserFilter;
    query.DateFilter = definition.DateFilter;
    query.FindFilter = definition.FindFilter;
    switch (definition.DateFilter) {
    case DateWindow::After:
        query.AfterDate = StartOfDay(definition.DateAfter);
        query.AfterLabel = Trim(definition.AfterLabel);
        break;
    case DateWindow::Before:
        query.BeforeDate = StartOfDay(definition.DateBefore);
        query.BeforeLabel = Trim(definition.BeforeLabel);
        break;
    case DateWindow::Between:
        query.BeforeDate = StartOfDay(definition.DateBetweenBefore);
        query.AfterDate = StartOfDay(definition.DateBetweenAfter);
        query.BeforeLabel = Trim(definition.BetweenLabelBefore);
        query.AfterLabel = Trim(definition.BetweenLabelAfter);
        break;
    default:
        break;
    }
    if (definition.TypeFilter == BoundKind::LastDays) {
        // Whole local days back from the report's own start, today being the first of them; the
        // report then sees an ordinary date window from the first day's midnight on.
        const int days = std::max(definition.WithinDays, 1);
        query.TypeFilter = BoundKind::Date;
        query.DateFilter = DateWindow::After;
        query.AfterDate = OleDate::FromDateAndTime(QueryClock::Now().Date().addDays(1 - days), QTime(0, 0));
        query.BeforeDate = OleDate();
        query.AfterLabel.clear();
        query.BeforeLabel.clear();
    }
    query.MatchLabel = Trim(definition.MatchLabel);
    query.OtherUser = Trim(definition.OtherUser);
    query.RegExp = definition.RegExp;
    return query;
}

} // namespace qm::query
