// SPDX-License-Identifier: MIT
// quillmark-annotate: the command-line front of AnnotateCommand over the process's standard streams.
#include "cli/AnnotateCommand.h"
#include "cli/ToolMain.h"

int main(int argc, char** argv)
{
    using namespace qm::cli;
    return RunToolMain(argc, argv, [](const QStringList& arguments, StandardStreams& streams) {
        return RunAnnotate(arguments, streams.Input, streams.Out(), streams.Err(), AskPasswordOnTerminal);
    });
}
