// SPDX-License-Identifier: MIT
#include "cli/OutputCheck.h"

#include "cli/CommandLine.h"

#include <QFileDevice>

namespace qm::cli {

bool OutputReached(QIODevice& output, QIODevice& error, const char* program)
{
    // The cast gives null for a device such as QBuffer, which has nothing further to push out.
    auto* file = qobject_cast<QFileDevice*>(&output);
    if (file == nullptr)
        return true;
    // The error is asked for as well, since a flush with nothing left to write can succeed after
    // an earlier write failed.
    if (file->flush() && file->error() == QFileDevice::NoError)
        return true;
    WriteErrorLine(error, program, QStringLiteral("cannot write the output: %1").arg(file->errorString()));
    return false;
}

} // namespace qm::cli
