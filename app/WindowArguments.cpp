// SPDX-License-Identifier: MIT
#include "app/WindowArguments.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace qm::app {

WindowArguments WindowArguments::Read(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    const bool understood = parser.parse(QStringList{QStringLiteral("quillmark")} + arguments);

    WindowArguments read;
    if (parser.isSet(help)) {
        read.Asked = Request::ShowHelp;
    } else if (parser.isSet(version)) {
        read.Asked = Request::ShowVersion;
    } else if (!understood) {
        read.Asked = Request::Refuse;
        read.Refusal = parser.errorText();
    } else if (parser.positionalArguments().size() > 1) {
        read.Asked = Request::Refuse;
        read.Refusal = QStringLiteral("one database at a time: name a single srcsafe.ini.");
    } else if (!parser.positionalArguments().isEmpty()) {
        read.DatabaseFile = parser.positionalArguments().constFirst();
        if (read.DatabaseFile.isEmpty()) {
            read.Asked = Request::Refuse;
            read.Refusal = QStringLiteral("the name of the srcsafe.ini is empty.");
        }
    }
    return read;
}

QStringList WindowArguments::FromCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

QString WindowArguments::HelpText()
{
    return QStringLiteral("Usage: quillmark [OPTION]... [SRCSAFE_INI]\n"
                          "Report on the file versions of a Microsoft Visual SourceSafe database in a window.\n"
                          "\n"
                          "With SRCSAFE_INI, opens that database: it joins the list of databases and is selected,\n"
                          "logged in with the user name last used and no password. Where the database needs a\n"
                          "password, type it and press Enter. Without it, the database last used opens.\n"
                          "\n"
                          "  -h, --help     print this help and exit\n"
                          "      --version  print the version and exit\n"
                          "\n"
                          "The options of every Qt program (-platform, -style, ...) are understood too.\n"
                          "\n"
                          "Exit status: 0 when the window was closed, 2 for arguments it does not understand.\n");
}

QString WindowArguments::VersionText()
{
    return QStringLiteral("quillmark (Quillmark) %1\n").arg(QLatin1String(QM_VERSION));
}

} // namespace qm::app
