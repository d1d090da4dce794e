// SPDX-License-Identifier: MIT
#include "app/CQuillmarkApp.h"
#include "app/WindowArguments.h"
#include "common/CoreDumps.h"

#include <cstdio>

int main(int argc, char** argv)
{
    qm::ForbidCoreDumps();
    using qm::app::WindowArguments;
    // Help and version are answered before the application starts, so that they need no display.
    const WindowArguments early = WindowArguments::Read(WindowArguments::FromCommandLine(argc, argv));
    if (early.Asked == WindowArguments::Request::ShowHelp || early.Asked == WindowArguments::Request::ShowVersion) {
        const QString text = early.Asked == WindowArguments::Request::ShowHelp ? WindowArguments::HelpText()
                                                                               : WindowArguments::VersionText();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }

    qm::app::CQuillmarkApp application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const WindowArguments asked = WindowArguments::Read(arguments);
    if (asked.Asked == WindowArguments::Request::Refuse) {
        std::fprintf(stderr,
                     "quillmark: %s\nTry 'quillmark --help' for more information.\n",
                     asked.Refusal.toLocal8Bit().constData());
        return WindowArguments::UsageStatus;
    }
    return application.Run(asked.DatabaseFile);
}
