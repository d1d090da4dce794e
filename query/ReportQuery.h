// SPDX-License-Identifier: MIT
// ReportQuery: the snapshot of the active query that one report owns for its run.
#pragma once

#include "common/OleDate.h"
#include "query/QueryDefinition.h"

#include <QString>

namespace qm::query {

struct ReportQuery
{
    BoundKind TypeFilter = BoundKind::Label;
    UserKind UserFilter = UserKind::Anyone;
    DateWindow DateFilter = DateWindow::After;
    FindKind FindFilter = FindKind::LastModified;
    // The upper date bound, at 00:00 of its day; 1899-12-30 00:00 when the window has none.
    OleDate BeforeDate;
    // The lower date bound, at 00:00 of its day.
    OleDate AfterDate;
    QString BeforeLabel;
    QString AfterLabel;
    QString OtherUser;
    QString MatchLabel;
    int RegExp = 0;

    friend bool operator==(const ReportQuery&, const ReportQuery&) = default;
};

// The snapshot of a definition: the window's bounds by calendar day (both the label and the
// date of each bound, whatever TypeFilter holds), the texts trimmed. A LastDays window becomes
// the date window after the first of its days, reckoned from QueryClock.
ReportQuery MakeReportQuery(const QueryDefinition& definition);

} // namespace qm::query
