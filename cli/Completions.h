// SPDX-License-Identifier: MIT
// Completions: a tool's bash and zsh completion made from its parser's own options, so that the
// shells offer exactly what the tool takes. An option whose value is a choice ("last|all") has
// its words offered; one whose value names a file (FILE, SRCSAFE_INI) has files offered.
#pragma once

#include "cli/HelpText.h"

#include <QString>

namespace qm::cli {

// The words of a value that is a choice: "anyone|me|NAME" gives anyone and me; none otherwise.
QStringList ValueChoices(const QCommandLineOption& option);
// Whether the option's value, or the tool's argument (fileArgument), names a file.
bool ValueIsFile(const QString& valueName);

// The script for bash-completion's completions folder. fileArgument: the tool takes a file as
// its argument (quillmark-dump's SRCSAFE_INI).
QString BashCompletion(const QString& program, const HelpLayout& layout, bool fileArgument);
// The script for zsh's completion functions (_PROGRAM).
QString ZshCompletion(const QString& program, const HelpLayout& layout, bool fileArgument);

} // namespace qm::cli
