// SPDX-License-Identifier: MIT
#include "tools/DiffTool.h"

#include <QProcess>
#include <QStandardPaths>

namespace qm::tools {

// Finds the program to compare with and builds its arguments. FindDefaultDiffTool tries the
// candidates in order through a lookup, by default FindExecutable, and stops at the first hit.
// DiffArguments splits the command line before any path goes in, so spaces in a path cannot split
// it.
QString FindExecutable(const QString& program)
{
    return program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
}

QString FindDefaultDiffTool(const ExecutableLookup& lookup)
{
    for (const QString& candidate : DefaultToolCandidates) {
        const QString found = lookup(candidate);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

static QString ReplacePlaceholders(const QString& argument, const QString& firstPath, const QString& secondPath)
{
    QString result;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        // Any other "%" is copied as it is, including one at the end, as in "100%".
        if (argument[i] == QLatin1Char('%') && i + 1 < argument.size()) {
            const QChar next = argument[i + 1];
            if (next == QLatin1Char('1') || next == QLatin1Char('2')) {
                result += next == QLatin1Char('1') ? firstPath : secondPath;
                // Steps over the digit as well: "-L=%1" with "/a/b" gives "-L=/a/b".
                ++i;
                continue;
            }
        }
        result += argument[i];
    }
    return result;
}

QStringList DiffArguments(const QString& commandLine, const QString& firstPath, const QString& secondPath)
{
    QStringList arguments;
    for (const QString& argument : QProcess::splitCommand(commandLine))
        arguments.append(ReplacePlaceholders(argument, firstPath, secondPath));
    return arguments;
}

} // namespace qm::tools
