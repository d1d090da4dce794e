// SPDX-License-Identifier: MIT
// Queries for the report's tests, written as a table row reads: a find kind, a user, a window.
#pragma once

#include "query/ReportQuery.h"

#include <QDateTime>
#include <QString>

namespace qm::test {

// "2006-03-01" or "2006-03-01 14:02:00" as a local date-time; "" as 0.0.
inline OleDate At(const QString& text)
{
    if (text.isEmpty())
        return OleDate();
    QDateTime dateTime = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return OleDate::FromDateAndTime(dateTime.date(), dateTime.time());
}

// A window bounded by dates: After when only after is given, Before when only before, else Between.
inline query::ReportQuery DateQuery(query::FindKind findFilter, const QString& after, const QString& before)
{
    query::ReportQuery query;
    query.FindFilter = findFilter;
    query.TypeFilter = query::BoundKind::Date;
    query.DateFilter = before.isEmpty()  ? query::DateWindow::After
                       : after.isEmpty() ? query::DateWindow::Before
                                         : query::DateWindow::Between;
    query.AfterDate = At(after);
    query.BeforeDate = At(before);
    return query;
}

// A window bounded by labels, chosen as DateQuery chooses it.
inline query::ReportQuery
LabelQuery(query::FindKind findFilter, const QString& after, const QString& before, query::DateWindow dateFilter)
{
    query::ReportQuery query;
    query.FindFilter = findFilter;
    query.TypeFilter = query::BoundKind::Label;
    query.DateFilter = dateFilter;
    query.AfterLabel = after;
    query.BeforeLabel = before;
    return query;
}

inline query::ReportQuery MatchQuery(query::FindKind findFilter, const QString& match)
{
    query::ReportQuery query;
    query.FindFilter = findFilter;
    query.MatchLabel = match;
    return query;
}

inline query::ReportQuery
ByUser(query::ReportQuery query, query::UserKind userFilter, const QString& otherUser = QString())
{
    query.UserFilter = userFilter;
    query.OtherUser = otherUser;
    return query;
}

} // namespace qm::test
