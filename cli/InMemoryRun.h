// SPDX-License-Identifier: MIT
// InMemoryRun: quillmark-report or quillmark-dump run in-process, standard input given as bytes
// and what it prints kept in memory, as the tests, the benchmarks and the fuzz targets run them.
#pragma once

#include "cli/ReportCommand.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringList>

#include <functional>

namespace qm::cli {

struct InMemoryRun
{
    int Status = -1;
    QByteArray Output;
    QByteArray Errors;
};

// A command over standard input, standard output and standard error.
using CommandBody = std::function<int(QIODevice& input, QIODevice& output, QIODevice& error)>;

InMemoryRun RunInMemory(const CommandBody& command, const QByteArray& input = QByteArray());
InMemoryRun RunReportInMemory(const QStringList& arguments,
                              const ReportCommandContext& context,
                              const QByteArray& input = QByteArray());
InMemoryRun RunDumpInMemory(const QStringList& arguments, const QByteArray& input = QByteArray());

} // namespace qm::cli
