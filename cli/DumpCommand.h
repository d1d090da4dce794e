// DumpCommand: quillmark-dump, which prints what the engine reads from a database (users, the
// tree, every version, optionally content hashes) as one JSON document.
#pragma once

#include "cli/HelpText.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

namespace qm::cli {

// Exit statuses: all read; some items damaged (each carries an "error"); refused (bad
// arguments, log-in refused, database unreadable).
enum DumpStatus
{
    DumpOk = 0,
    DumpDamaged = 1,
    DumpRefused = 2
};

// The options quillmark-dump takes, described, with the paragraphs of its --help.
const HelpLayout& DumpHelp();

// arguments: without the program name. askPassword asks on a terminal; empty when there is none.
int RunDump(const QStringList& arguments,
            QIODevice& input,
            QIODevice& output,
            QIODevice& error,
            const std::function<QString()>& askPassword = {});

} // namespace qm::cli
