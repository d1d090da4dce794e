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
// empty date text included), and nothing is reported.
void LoadQuery(QueryDefinition& definition, const SettingsStore& store);
// Writes all fifteen values, strings untrimmed.
void StoreQuery(const QueryDefinition& definition, SettingsStore& store);

// The day count in fixed point with six decimals and "." whatever the locale: 38790.645833.
QString FormatDateText(const OleDate& date);
// No value for an empty text; otherwise the day count read as atof reads it (leading white
// space skipped, the longest numeric prefix, 0.0 when there is none), with status valid.
std::optional<OleDate> ParseDateText(const QString& text);

} // namespace qm::query
