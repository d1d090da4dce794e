// SPDX-License-Identifier: MIT
// Root may write to any file whatever its mode; for as long as this lives, the calling thread
// gives up that privilege, so that the modes decide for it as they do for anyone else.
#pragma once

#include <linux/capability.h>

namespace qm::test {

class WriteOverrideDropped
{
public:
    WriteOverrideDropped();
    ~WriteOverrideDropped();
    WriteOverrideDropped(const WriteOverrideDropped&) = delete;
    WriteOverrideDropped& operator=(const WriteOverrideDropped&) = delete;

private:
    __user_cap_header_struct m_Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_Saved[2]{};
    bool m_Dropped = false;
};

} // namespace qm::test
