// SPDX-License-Identifier: MIT
// quillmark-report: the command-line front of ReportCommand over the process's standard streams,
// the engine and the user's own settings (the stored active query).
#include "cli/ReportCommand.h"
#include "cli/ToolMain.h"
#include "common/UserSettings.h"
#include "sourcesafe/EngineSession.h"

int main(int argc, char** argv)
{
    using namespace qm::cli;
    return RunToolMain(argc, argv, [](const QStringList& arguments, StandardStreams& streams) {
        const qm::UserSettings settings;
        ReportCommandContext context;
        context.CreateSession = qm::sourcesafe::CreateEngineSession;
        context.Settings = &settings.Store();
        context.AskPassword = AskPasswordOnTerminal;
        return RunReportCommand(arguments, streams.Input, streams.Out(), streams.Err(), context);
    });
}
