// SPDX-License-Identifier: MIT
// WaitCursor: shows the host's wait cursor for as long as it lives, however the scope is left.
#pragma once

#include "report/ReportHost.h"

namespace qm::report {

class WaitCursor
{
public:
    explicit WaitCursor(ReportHost& host) : m_Host(host) { m_Host.BeginWaitCursor(); }
    ~WaitCursor() { m_Host.EndWaitCursor(); }

    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    ReportHost& m_Host;
};

} // namespace qm::report
