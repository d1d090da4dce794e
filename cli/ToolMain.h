// SPDX-License-Identifier: MIT
// ToolMain: how each command-line tool starts. Core files are forbidden before anything is read,
// since a tool may hold a password; then come the application, the arguments without the
// program's name and the process's standard streams, which the tool's own run is given.
#pragma once

#include "cli/CommandLine.h"

#include <QStringList>

#include <functional>

namespace qm::cli {

using ToolRun = std::function<int(const QStringList& arguments, StandardStreams& streams)>;

// Returns the run's exit status.
int RunToolMain(int argc, char** argv, const ToolRun& run);

} // namespace qm::cli
