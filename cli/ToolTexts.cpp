// SPDX-License-Identifier: MIT
// qm-tool-texts TOOL man|bash|zsh FILE: what is made at build time from a tool's own help and
// options, written to FILE: the sections of its manual page that help2man would reflow (for
// help2man's --include), or its bash or zsh completion.
#include "cli/AnnotateCommand.h"
#include "cli/Completions.h"
#include "cli/DumpCommand.h"
#include "cli/ReportCommand.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace qm::cli;
    if (argc != 4) {
        std::fputs("usage: qm-tool-texts quillmark-report|quillmark-dump|quillmark-annotate man|bash|zsh FILE\n",
                   stderr);
        return ExitUsage;
    }
    const QString tool = QString::fromLocal8Bit(argv[1]);
    const QString kind = QString::fromLocal8Bit(argv[2]);
    const HelpLayout* layout = nullptr;
    if (tool == QLatin1String("quillmark-report"))
        layout = &ReportHelp();
    else if (tool == QLatin1String("quillmark-dump"))
        layout = &DumpHelp();
    else if (tool == QLatin1String("quillmark-annotate"))
        layout = &AnnotateHelp();
    // quillmark-dump takes the database as its argument; the others, through --database.
    const bool fileArgument = tool == QLatin1String("quillmark-dump");
    QString text;
    if (layout != nullptr && kind == QLatin1String("man"))
        text = ComposeManSections(*layout);
    else if (layout != nullptr && kind == QLatin1String("bash"))
        text = BashCompletion(tool, *layout, fileArgument);
    else if (layout != nullptr && kind == QLatin1String("zsh"))
        text = ZshCompletion(tool, *layout, fileArgument);
    else {
        std::fprintf(stderr, "qm-tool-texts: no %s text of %s\n", argv[2], argv[1]);
        return ExitUsage;
    }
    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "qm-tool-texts: cannot write %s\n", argv[3]);
        return ExitNotWritten;
    }
    return ExitDone;
}
