// SPDX-License-Identifier: MIT
#include "query/QueryClock.h"

#include <utility>

namespace qm::query {

// A function-local static is built on first use, so Now and SetSource can be called even while
// other static objects are being initialised.
static QueryClock::Source& CurrentSource()
{
    static QueryClock::Source source;
    return source;
}

OleDate QueryClock::Now()
{
    const Source& source = CurrentSource();
    return source ? source() : OleDate::CurrentDateTime();
}

void QueryClock::SetSource(Source source)
{
    CurrentSource() = std::move(source);
}

} // namespace qm::query
