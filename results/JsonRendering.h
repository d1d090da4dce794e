// SPDX-License-Identifier: MIT
// A report as one JSON document for scripts: the query (its summary and its fields), where the
// report ran, its options and the rows with typed fields. The layout is stable; a field is only
// ever added, never renamed or retyped, and "format" names the layout's version.
//
// {
//   "format": "quillmark-report/1",
//   "database": "/path/srcsafe.ini",   "project": "$/App",   "user": "Admin",
//   "options": {"recursive": true, "ignoreDeleted": true, "sortColumn": "name", "sortAscending": true},
//   "query": {"summary": "...", "find": "last|all|label|comment", "match": "...",
//             "by": "anyone|me|user", "byUser": "...", "window": "after|before|between|null",
//             "bounds": "date|label", "after": "...|null", "before": "...|null"},
//   "rows": [{"name": "...", "path": "$/App", "version": 3, "label": "...", "user": "...",
//             "date": "2006-03-20T14:03:22", "comment": "...",
//             "action": "created|checked in|labeled|deleted|other", "deleted": false}]
// }
//
// Dates are ISO 8601 in the database's local time, without a zone. A bound is a date of that form
// or a label's text, as "bounds" says. A deleted row has no version, user or date: they are null.
#pragma once

#include "results/ReportDescription.h"
#include "results/ResultsStore.h"

#include <QByteArray>
#include <QIODevice>

#include <vector>

namespace qm::results {

// The given rows of the store (indices in row order, top to bottom), indented, UTF-8, LF line
// ends as JSON tools expect; the layout, the member order and the escapes QJsonDocument's.
void WriteJson(const ReportDescription& description,
               const ResultsStore& store,
               const std::vector<int>& rows,
               QIODevice& output);
QByteArray RenderJson(const ReportDescription& description, const ResultsStore& store, const std::vector<int>& rows);

// "2006-03-20T14:03:22", or an empty text when the date is not valid.
QString IsoDateTimeText(const OleDate& date);

} // namespace qm::results
