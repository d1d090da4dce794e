// SPDX-License-Identifier: MIT
// Fixes the "now" of new queries for as long as it lives.
#pragma once

#include "query/QueryClock.h"

namespace qm::test {

class FixedQueryClock
{
public:
    explicit FixedQueryClock(const OleDate& now)
    {
        query::QueryClock::SetSource([now] { return now; });
    }
    ~FixedQueryClock() { query::QueryClock::SetSource({}); }
    FixedQueryClock(const FixedQueryClock&) = delete;
    FixedQueryClock& operator=(const FixedQueryClock&) = delete;
};

} // namespace qm::test
