// SPDX-License-Identifier: MIT
#include "tests/support/WriteOverrideDropped.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace qm::test {

// Takes two capabilities out of the thread's effective set and puts the saved sets back at the
// end; it does nothing when the user is not root.
WriteOverrideDropped::WriteOverrideDropped()
{
    if (geteuid() != 0)
        return;
    if (syscall(SYS_capget, &m_Header, m_Saved) != 0)
        return;
    __user_cap_data_struct reduced[2] = {m_Saved[0], m_Saved[1]};
    // Both capability numbers are below 32, so their bits are in the first word; the permitted set
    // stays whole, so the destructor can raise them again.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_FOWNER));
    m_Dropped = syscall(SYS_capset, &m_Header, reduced) == 0;
}

WriteOverrideDropped::~WriteOverrideDropped()
{
    if (m_Dropped)
        syscall(SYS_capset, &m_Header, m_Saved);
}

} // namespace qm::test
