// SPDX-License-Identifier: MIT
// DiffTool: the difference tool as this platform finds and starts it: the default tool, whether
// a configured path names a program, and the arguments built from its command line.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qm::tools {

// The command line used when none is stored: both files, each one argument.
inline const QString DefaultCommandLine = QStringLiteral("\"%1\" \"%2\"");

// The tools looked for on PATH when none is stored, in this order.
inline const QStringList DefaultToolCandidates = {
    QStringLiteral("meld"),
    QStringLiteral("kdiff3"),
    QStringLiteral("kompare"),
    QStringLiteral("diffuse"),
    QStringLiteral("tkdiff"),
};

// The program a name or path starts: an executable file at that path, or of that name on PATH
// ("meld"), as QStandardPaths::findExecutable finds it; "" for a path that names nothing, a
// folder or a file without the execute right.
using ExecutableLookup = std::function<QString(const QString& program)>;
QString FindExecutable(const QString& program);

// The full path of the first candidate the lookup finds; "" when it finds none.
QString FindDefaultDiffTool(const ExecutableLookup& lookup = FindExecutable);

// The tool's arguments: the command line split into arguments at white space, where double quotes
// group an argument and three of them stand for one quote (nothing is expanded), then "%1" and "%2" inside each
// argument replaced by the two paths in one pass, so that a path holding "%2" is not replaced again. Each path stays
// inside the argument it was put in, whatever characters it holds.
QStringList DiffArguments(const QString& commandLine, const QString& firstPath, const QString& secondPath);

} // namespace qm::tools
