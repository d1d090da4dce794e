// quillmark-report: the command-line front of ReportCommand over the process's standard streams,
// the engine and the user's own settings (the stored active query).
#include "cli/ReportCommand.h"
#include "sourcesafe/EngineSession.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QFile input;
    QFile output;
    QFile error;
    input.open(stdin, QIODevice::ReadOnly);
    output.open(stdout, QIODevice::WriteOnly);
    error.open(stderr, QIODevice::WriteOnly);

    const std::unique_ptr<QSettings> settings = qm::SettingsStore::OpenUserSettings();
    const qm::SettingsStore store(*settings);
    qm::cli::ReportCommandContext context;
    context.CreateSession = qm::sourcesafe::CreateEngineSession;
    context.Settings = &store;
    return qm::cli::RunReportCommand(arguments, input, output, error, context);
}
