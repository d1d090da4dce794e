// quillmark-annotate: the command-line front of AnnotateCommand over the process's standard streams.
#include "cli/AnnotateCommand.h"
#include "cli/CommandLine.h"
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
    return qm::cli::RunAnnotate(arguments, streams.Input, streams.Out(), streams.Err(), qm::cli::AskPasswordOnTerminal);
}
