// SPDX-License-Identifier: MIT
// DumpCommand: quillmark-dump, which prints what the engine reads from a database (users, the
// tree, every version, optionally content hashes) as one JSON document.
#pragma once

#include "cli/ExitStatus.h"
#include "cli/HelpText.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

namespace qm::cli {

// The options quillmark-dump takes, described, with the paragraphs of its --help.
const HelpLayout& DumpHelp();

// arguments: without the program name; returns an ExitStatus. askPassword asks on a terminal; empty when there is none.
int RunDump(const QStringList& arguments,
            QIODevice& input,
            QIODevice& output,
            QIODevice& error,
            const std::function<QString()>& askPassword = {});

} // namespace qm::cli
