// SPDX-License-Identifier: MIT
// Loading and storing the active query in the settings section "Settings", one value per
// field under the field's name, dates as day counts written with six decimals.
#pragma once

#include "common/OleDate.h"
#include "common/SettingsStore.h"
#include "query/QueryDefinition.h"

#include <QString>

#include <optional>

namespace qm::query {

// Fills a definition that already holds its defaults; a missing value leaves the default (an
// empty date text included), and nothing is reported. A store that holds none of the query's
// values gives the first-start query instead (FirstStartQuery), so that a first report finds rows.
void LoadQuery(QueryDefinition& definition, const SettingsStore& store);
// The query of a store that holds none: the last version of every file, by anyone, after (and
// including) 1 January 1990. Stored as such when it is first stored.
QueryDefinition FirstStartQuery();
// Whether the store holds any of the query's fifteen values.
bool HoldsQuery(const SettingsStore& store);
// Writes all fifteen values, strings untrimmed.
void StoreQuery(const QueryDefinition& definition, SettingsStore& store);

// The day count in fixed point with six decimals and "." whatever the locale: 38790.645833.
QString FormatDateText(const OleDate& date);
// No value for an empty text; otherwise the day count read as atof reads it (leading white
// space skipped, the longest numeric prefix, 0.0 when there is none), with status valid.
std::optional<OleDate> ParseDateText(const QString& text);

} // namespace qm::query
