// SPDX-License-Identifier: MIT
// AnnotateCommand: quillmark-annotate, which prints one version of a file line by line, each
// line with the version, user and date of the check-in that last changed it, as the window's
// annotate view shows it.
#pragma once

#include "cli/ExitStatus.h"
#include "cli/HelpText.h"

#include <QIODevice>
#include <QStringList>

#include <functional>

namespace qm::cli {

// The --help text's parts, its options in the order the parser takes them.
const HelpLayout& AnnotateHelp();

// arguments: without the program name. askPassword asks on a terminal; empty when there is none.
// Returns an ExitStatus: ExitDone, the lines printed; ExitRefused, the file could not be annotated
// (the database could not be opened, no such file or version, a binary version or one that
// cannot be rebuilt; one line on standard error); ExitUsage; ExitNotWritten, an output that took
// nothing.
int RunAnnotate(const QStringList& arguments,
                QIODevice& input,
                QIODevice& output,
                QIODevice& error,
                const std::function<QString()>& askPassword = {});

} // namespace qm::cli
