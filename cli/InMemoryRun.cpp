// SPDX-License-Identifier: MIT
#include "cli/InMemoryRun.h"

#include "cli/DumpCommand.h"

#include <QBuffer>

namespace qm::cli {

// Runs the command over three memory buffers and collects what it leaves there. The buffers are
// opened before the call because a closed QIODevice refuses reads and writes; a command that
// throws yields no InMemoryRun at all.
InMemoryRun RunInMemory(const CommandBody& command, const QByteArray& input)
{
    QBuffer in;
    in.setData(input);
    QBuffer out;
    QBuffer err;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    InMemoryRun run;
    run.Status = command(in, out, err);
    run.Output = out.data();
    run.Errors = err.data();
    return run;
}

InMemoryRun
RunReportInMemory(const QStringList& arguments, const ReportCommandContext& context, const QByteArray& input)
{
    // Capturing by reference is enough here, because RunInMemory calls the command and finishes
    // with it before returning.
    return RunInMemory([&](QIODevice& in,
                           QIODevice& out,
                           QIODevice& err) { return RunReportCommand(arguments, in, out, err, context); },
                       input);
}

InMemoryRun RunDumpInMemory(const QStringList& arguments, const QByteArray& input)
{
    return RunInMemory([&](QIODevice& in, QIODevice& out, QIODevice& err) { return RunDump(arguments, in, out, err); },
                       input);
}

} // namespace qm::cli
