// quillmark-report: the command-line front of ReportCommand over the process's standard streams,
// the engine and the user's own settings (the stored active query).
#include "cli/CommandLine.h"
#include "cli/ReportCommand.h"
#include "common/CoreDumps.h"
#include "common/UserSettings.h"
#include "sourcesafe/EngineSession.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    qm::ForbidCoreDumps();
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    qm::cli::StandardStreams streams;

    const qm::UserSettings settings;
    qm::cli::ReportCommandContext context;
    context.CreateSession = qm::sourcesafe::CreateEngineSession;
    context.Settings = &settings.Store();
    context.AskPassword = qm::cli::AskPasswordOnTerminal;
    return qm::cli::RunReportCommand(arguments, streams.Input, streams.Out(), streams.Err(), context);
}
