// SPDX-License-Identifier: MIT
#include "tools/ExplorerLaunch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace qm::tools {

// Works out how to start a configured explorer program, and starts it. StartFor gives the program,
// arguments and environment, or nothing if it cannot be run; Launch takes that result, and WhyNot
// words the reason when there is none. The lookup passed in is used to find wine.
ExplorerLaunch::ExplorerLaunch(ExecutableLookup lookup) : m_Lookup(std::move(lookup)) {}

bool ExplorerLaunch::IsWindowsProgram(const QString& path)
{
    // A Windows program starts with the "MZ" of its DOS header.
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

std::optional<ExplorerStart> ExplorerLaunch::StartFor(const QString& explorerPath, const ExplorerLogin& login) const
{
    ExplorerStart start;
    const QFileInfo program(explorerPath);
    // The execute right decides first: a Windows program that has it is started directly, without
    // wine.
    if (program.isFile() && program.isExecutable()) {
        start.Program = program.absoluteFilePath();
    } else if (IsWindowsProgram(explorerPath)) {
        start.Program = m_Lookup(QStringLiteral("wine"));
        if (start.Program.isEmpty())
            return std::nullopt;
        start.Arguments.append(program.absoluteFilePath());
    } else {
        return std::nullopt;
    }
    // The project is one argument as it is: no quotes are needed where no shell splits.
    start.Environment = QProcessEnvironment::systemEnvironment();
    // SSDIR names the folder that holds the database file: "/srv/vss/srcsafe.ini" gives
    // "/srv/vss".
    start.Environment.insert(QStringLiteral("SSDIR"), QFileInfo(login.DatabasePath).absolutePath());
    if (!login.ProjectPath.isEmpty()) {
        start.Arguments << QStringLiteral("-p") + login.ProjectPath << QStringLiteral("-y") + login.UserName;
        // The password travels in the environment, not among the arguments. Without a project,
        // neither user nor password is passed.
        start.Environment.insert(QStringLiteral("SSPWD"), login.Password);
    }
    return start;
}

QString ExplorerLaunch::WhyNot(const QString& explorerPath) const
{
    // Meant for a path StartFor has refused; for a Windows program, a failed search for wine is
    // the only cause.
    if (IsWindowsProgram(explorerPath))
        return QCoreApplication::translate("ExplorerLaunch",
                                           "'%1' is a Windows program, and wine, which would run it, is not installed.")
            .arg(explorerPath);
    return QCoreApplication::translate("ExplorerLaunch", "'%1' is not a program that can be started on this computer.")
        .arg(explorerPath);
}

bool ExplorerLaunch::Launch(const ExplorerStart& start)
{
    QProcess process;
    process.setProgram(start.Program);
    process.setArguments(start.Arguments);
    process.setProcessEnvironment(start.Environment);
    // The started program runs on after this object is gone; the result only tells whether it
    // started.
    return process.startDetached();
}

} // namespace qm::tools
