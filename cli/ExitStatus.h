// SPDX-License-Identifier: MIT
// ExitStatus: the exit statuses every command-line tool shares, so that a script reads one table
// whichever tool it runs; each tool's --help lists the rows it can end with.
#pragma once

#include "cli/HelpText.h"

#include <initializer_list>

namespace qm::cli {

enum ExitStatus
{
    // Everything asked for was read and written.
    ExitDone = 0,
    // The database could not be opened (missing, unreadable, the log-in refused), or what was
    // asked of it was refused (the query, the project, a label bound).
    ExitRefused = 1,
    // The command line itself is wrong.
    ExitUsage = 2,
    // Written whole, but some items of the database are damaged and marked so.
    ExitDamaged = 3,
    // The output could not be written.
    ExitNotWritten = 4
};

// The "Exit status:" table of a tool's --help: the given statuses, each with its meaning.
HelpTable ExitStatusTable(std::initializer_list<ExitStatus> statuses);

} // namespace qm::cli
