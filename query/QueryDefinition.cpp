// SPDX-License-Identifier: MIT
#include "query/QueryDefinition.h"

#include "query/QueryClock.h"

namespace qm::query {

// Reads the clock once and passes the moment on, so the four dates are equal in a new definition.
QueryDefinition::QueryDefinition() : QueryDefinition(QueryClock::Now()) {}

QueryDefinition::QueryDefinition(const OleDate& now)
    : DateBefore(now), DateAfter(now), DateBetweenBefore(now), DateBetweenAfter(now)
{
}

} // namespace qm::query
