// SPDX-License-Identifier: MIT
#include "cli/ToolMain.h"

#include "common/CoreDumps.h"

#include <QCoreApplication>

namespace qm::cli {

int RunToolMain(int argc, char** argv, const ToolRun& run)
{
    ForbidCoreDumps();
    QCoreApplication application(argc, argv);
    // Qt's list needs the application object to exist and starts with the program's name, which
    // the run is not given.
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    StandardStreams streams;
    return run(arguments, streams);
}

} // namespace qm::cli
