// SPDX-License-Identifier: MIT
// WindowArguments: what the window's command line asks for: the srcsafe.ini of a database to
// open (what a file manager passes for the file opened), the help text or the version.
#pragma once

#include <QString>
#include <QStringList>

namespace qm::app {

struct WindowArguments
{
    enum class Request
    {
        OpenWindow,
        ShowHelp,
        ShowVersion,
        Refuse
    };

    // The exit status of arguments refused, as the command-line tools give it for bad usage.
    static constexpr int UsageStatus = 2;

    Request Asked = Request::OpenWindow;
    // The srcsafe.ini named, "" for none.
    QString DatabaseFile;
    // Why the arguments were refused, one line for standard error.
    QString Refusal;

    // The arguments after the program's name. Help or version asked anywhere wins over the rest,
    // so that they can be answered before Qt has taken its own options out.
    static WindowArguments Read(const QStringList& arguments);
    // The process's arguments as the system passed them, the program's name left out.
    static QStringList FromCommandLine(int argc, char** argv);
    static QString HelpText();
    static QString VersionText();
};

} // namespace qm::app
