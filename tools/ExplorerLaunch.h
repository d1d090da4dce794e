// SPDX-License-Identifier: MIT
// ExplorerLaunch: how SourceSafe Explorer is started on this platform, opened on a project of the
// database the results came from and logged in as the window's user.
#pragma once

#include "tools/DiffTool.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace qm::tools {

struct ExplorerStart
{
    QString Program;
    QStringList Arguments;
    // The child's environment: SSDIR names the database; SSPWD carries the password with the
    // log-in, which is never put among the arguments, where every user of the machine can read it.
    QProcessEnvironment Environment;
};

struct ExplorerLogin
{
    // The Path column of the first selected row; "" starts Explorer without arguments.
    QString ProjectPath;
    QString UserName;
    QString Password;
    // The srcsafe.ini of the database the rows came from.
    QString DatabasePath;
};

class ExplorerLaunch
{
public:
    // The lookup finds "wine" for a Windows program that cannot run by itself.
    explicit ExplorerLaunch(ExecutableLookup lookup = FindExecutable);

    // How the program at the path starts: by itself when it is executable here, through wine
    // when it is a Windows program and wine is found; nothing otherwise.
    std::optional<ExplorerStart> StartFor(const QString& explorerPath, const ExplorerLogin& login) const;
    // Why StartFor gives nothing for the path, for the user.
    QString WhyNot(const QString& explorerPath) const;

    // Starts it detached, without a shell; whether it could be started.
    static bool Launch(const ExplorerStart& start);

    static bool IsWindowsProgram(const QString& path);

private:
    ExecutableLookup m_Lookup;
};

} // namespace qm::tools
