// SPDX-License-Identifier: MIT
// quillmark-dump: the command-line front of DumpCommand over the process's standard streams.
#include "cli/DumpCommand.h"
#include "cli/ToolMain.h"

int main(int argc, char** argv)
{
    using namespace qm::cli;
    return RunToolMain(argc, argv, [](const QStringList& arguments, StandardStreams& streams) {
        return RunDump(arguments, streams.Input, streams.Out(), streams.Err(), AskPasswordOnTerminal);
    });
}
