// SPDX-License-Identifier: MIT
// What a report was asked and where it ran: the context that the shareable forms (JSON, HTML)
// carry beside the rows.
#pragma once

#include "query/QueryDefinition.h"

#include <QString>

namespace qm::results {

struct ReportDescription
{
    QString Summary;
    query::QueryDefinition Query;
    // The srcsafe.ini of the database and the "$/" project the report walked.
    QString DatabasePath;
    QString ProjectPath;
    // The logged-in user, whom "by me" means.
    QString UserName;
    bool Recursive = true;
    bool IgnoreDeleted = true;
};

} // namespace qm::results
