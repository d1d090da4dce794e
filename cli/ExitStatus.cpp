// SPDX-License-Identifier: MIT
#include "cli/ExitStatus.h"

namespace qm::cli {

// Makes the "Exit status:" table of a tool's help. ExitStatusTable turns each status it is given
// into a row of its number and the sentence MeaningOf has for it, so the tools that list a status
// share one wording.
static QString MeaningOf(ExitStatus status)
{
    switch (status) {
    case ExitDone:
        return QStringLiteral("done: everything asked for was read and written (a report that found no rows "
                              "among them)");
    case ExitRefused:
        return QStringLiteral("the database or the query was refused: the database is missing or cannot be read, "
                              "the log-in was refused, the project or a label bound was not found, or the query "
                              "was refused (one line on standard error says why)");
    case ExitUsage:
        return QStringLiteral("bad usage: an unknown option, a missing or malformed value, an unknown --encoding");
    case ExitDamaged:
        return QStringLiteral("done, but some items of the database are damaged: each carries an \"error\"");
    case ExitNotWritten:
        return QStringLiteral("the output could not be written (standard output closed or full, or --output "
                              "not writable)");
    }
    // Reached only for a value outside the enum. With no default case, compilers can warn when a
    // new status lacks its sentence.
    return QString();
}

HelpTable ExitStatusTable(std::initializer_list<ExitStatus> statuses)
{
    HelpTable table{QStringLiteral("Exit status:"), {}};
    // Rows keep the order given: {ExitDone, ExitDamaged} gives "0", then "3".
    for (const ExitStatus status : statuses)
        table.Rows.push_back({QString::number(static_cast<int>(status)), MeaningOf(status)});
    return table;
}

} // namespace qm::cli
