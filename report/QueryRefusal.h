// SPDX-License-Identifier: MIT
// QueryRefusal: why a report refuses its query without a word, before any label is looked up
// (no text to match, a date bound of 0.0, a window or find kind it does not know).
#pragma once

#include "query/ReportQuery.h"

#include <QString>

namespace qm::report {

enum class QueryRefusal
{
    None,
    UnknownFindKind,
    EmptyMatchText,
    NoDateBound,
    UnknownWindow
};

// None when the run may go on; label bounds are still to be found then.
QueryRefusal RefusalOf(const query::ReportQuery& query);
// One line saying why, for those who cannot see that nothing happened (the command line).
QString RefusalReason(QueryRefusal refusal);

} // namespace qm::report
