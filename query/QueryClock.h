// SPDX-License-Identifier: MIT
// The clock that gives a new query its "now"; tests put a fixed clock in its place.
#pragma once

#include "common/OleDate.h"

#include <functional>

namespace qm::query {

class QueryClock
{
public:
    using Source = std::function<OleDate()>;

    // The local date and time to the second, from the source in place.
    static OleDate Now();
    // Puts a source in place; an empty one restores the system clock.
    static void SetSource(Source source);
};

} // namespace qm::query
