// quillmark-dump: the command-line front of DumpCommand over the process's standard streams.
#include "cli/CommandLine.h"
#include "cli/DumpCommand.h"
#include "common/CoreDumps.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    qm::ForbidCoreDumps();
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    qm::cli::StandardStreams streams;
    return qm::cli::RunDump(arguments, streams.Input, streams.Out(), streams.Err(), qm::cli::AskPasswordOnTerminal);
}
