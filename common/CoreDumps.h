// SPDX-License-Identifier: MIT
// CoreDumps: a process that holds a password must not leave it in a core file or let another
// process of the same user read its memory, so each of the programs turns both off first thing.
#pragma once

namespace qm {

// No core file (RLIMIT_CORE 0) and not dumpable (PR_SET_DUMPABLE 0, which also keeps other
// processes of the user from attaching to it or reading its memory through /proc).
void ForbidCoreDumps();

} // namespace qm
