// SPDX-License-Identifier: MIT
// ForbidCoreDumps, in a child process so that the test program itself stays dumpable.
#include "common/CoreDumps.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qm::test {
namespace {

// A forked child calls ForbidCoreDumps, reads back its core limits and its dumpable flag, and
// hands both answers to the parent as bits of its exit status, because a failed expectation inside
// the child would not reach the parent's result.
TEST(CoreDumpsTest, ForbiddenMeansNoCoreFileAndNotDumpable)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ForbidCoreDumps();
        rlimit core{};
        const bool noCore = ::getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur == 0 && core.rlim_max == 0;
        const bool notDumpable = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
        ::_exit((noCore ? 0 : 1) | (notDumpable ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Bit 1 is the core limit and bit 2 the dumpable flag, so 3 means that both failed.
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "a core file is still allowed";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "the process is still dumpable";
}

} // namespace
} // namespace qm::test
