// SPDX-License-Identifier: MIT
// Fuzz target over the layers above the engine: a small database written from the input (as the
// database target writes it) goes through quillmark-dump with content hashes, an all-versions
// report and a label search, in-process. Each must end with one of its exit statuses, and a dump
// that read anything must be one JSON document; a crash, a hang or a sanitizer's report is a fault.
#include "cli/DumpCommand.h"
#include "cli/InMemoryRun.h"
#include "fuzz/FuzzedDatabase.h"
#include "sourcesafe/EngineSession.h"

#include <QJsonDocument>
#include <QLocale>

#include <cstdint>
#include <cstdlib>

namespace {

// Admin's empty password, for --password-stdin.
const QByteArray Password("\n");

int Report(const QString& ini, const QString& after)
{
    qm::cli::ReportCommandContext context;
    context.CreateSession = qm::sourcesafe::CreateEngineSession;
    context.Locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return qm::cli::RunReportInMemory({QStringLiteral("--database"),
                                       ini,
                                       QStringLiteral("--password-stdin"),
                                       QStringLiteral("--find"),
                                       QStringLiteral("all"),
                                       QStringLiteral("--include-deleted"),
                                       QStringLiteral("--after"),
                                       after},
                                      context,
                                      Password)
        .Status;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString ini = QString::fromStdString(qm::fuzz::WriteFuzzedDatabase(data, size).string());
    const qm::cli::InMemoryRun dump =
        qm::cli::RunDumpInMemory({QStringLiteral("--password-stdin"), QStringLiteral("--hashes"), ini}, Password);
    const int dumped = dump.Status;
    if (dumped != qm::cli::ExitDone && dumped != qm::cli::ExitRefused && dumped != qm::cli::ExitDamaged)
        std::abort();
    if (dumped != qm::cli::ExitRefused && !QJsonDocument::fromJson(dump.Output).isObject())
        std::abort();
    for (const QString& after : {QStringLiteral("1990-01-01"), QStringLiteral("label:Build 1")}) {
        const int reported = Report(ini, after);
        if (reported != qm::cli::ExitDone && reported != qm::cli::ExitRefused)
            std::abort();
    }
    return 0;
}
