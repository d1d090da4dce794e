// SPDX-License-Identifier: MIT
// quillmark-dump against the engine's own read and against SHA-256 alone, each figure beside its
// goal; and, where py-vss is at hand, tool to tool against py-vss's dump of the same database:
//   qm_dump_benchmark SRCSAFE_INI [ROUNDS]
// The engine's read is qm_read_database_benchmark's, run as a process. SHA-256's own cost is
// that of hashing as many bytes as the versions' contents hold, in this process. py-vss runs when
// PYVSS_SRC names its sources (through QM_PEER_DUMP, by default ../shared/peer/dump_pyvss.py).
// QM_DUMP names another quillmark-dump to time, an older build's for one.
#include "benchmarks/Sha256Cost.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

struct Run
{
    double Milliseconds = 0;
    QByteArray Output;
};

// The program's time from start to end, its standard output kept only when asked for.
Run Timed(const QString& program, const QStringList& arguments, bool keepOutput = false)
{
    QTemporaryDir settings;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!keepOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed: " + process.readAllStandardError().toStdString());
    Run run{static_cast<double>(timer.nsecsElapsed()) / 1e6, {}};
    if (keepOutput)
        run.Output = process.readAllStandardOutput();
    return run;
}

double Figure(const QByteArray& output, const QString& pattern)
{
    const QRegularExpressionMatch match =
        QRegularExpression(pattern, QRegularExpression::MultilineOption).match(QString::fromUtf8(output));
    if (!match.hasMatch())
        throw std::runtime_error("no figure for " + pattern.toStdString());
    return match.captured(1).toDouble();
}

const char* Verdict(bool met)
{
    return met ? "met" : "NOT met";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: qm_dump_benchmark SRCSAFE_INI [ROUNDS]\n");
        return 2;
    }
    const QString ini = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    try {
        const Run read = Timed(
            QStringLiteral(QM_READ_DATABASE_BENCHMARK), {ini, QStringLiteral("Admin"), QStringLiteral("1")}, true);
        const double metadata = Figure(read.Output, QStringLiteral("^metadata\\s+([0-9.]+) ms"));
        const double contentBytes = Figure(read.Output, QStringLiteral("contents \\(([0-9.]+) MB\\)")) * 1e6;
        const double versions = Figure(read.Output, QStringLiteral("items, ([0-9]+) versions"));
        const QString dump = qEnvironmentVariable("QM_DUMP", QStringLiteral(QM_DUMP_PROGRAM));
        const QStringList plainArguments{QStringLiteral("--password-stdin"), ini};
        const QStringList hashArguments{QStringLiteral("--password-stdin"), QStringLiteral("--hashes"), ini};
        // The fastest of the rounds, the two forms taking turns, so that neither gets a cold disk.
        double plain = 0, hashes = 0;
        for (int round = 0; round < rounds; ++round) {
            const double plainRound = Timed(dump, plainArguments).Milliseconds;
            const double hashRound = Timed(dump, hashArguments).Milliseconds;
            plain = round == 0 ? plainRound : std::min(plain, plainRound);
            hashes = round == 0 ? hashRound : std::min(hashes, hashRound);
        }
        const double sha = qm::benchmarks::Sha256Milliseconds(contentBytes);

        std::printf(
            "database        %s: %.0f versions, %.0f MB of contents\n", qPrintable(ini), versions, contentBytes / 1e6);
        std::printf("engine read     metadata %.0f ms (qm_read_database_benchmark)\n", metadata);
        std::printf("dump            plain %.0f ms, with --hashes %.0f ms (fastest of %d)\n", plain, hashes, rounds);
        std::printf("  plain/metadata    %6.2f  (at most 2: %s)\n", plain / metadata, Verdict(plain <= 2 * metadata));
        std::printf("  --hashes - plain  %6.0f ms  (SHA-256 alone %.0f ms; at most that + 20%% = %.0f ms: %s)\n",
                    hashes - plain,
                    sha,
                    1.2 * sha,
                    Verdict(hashes - plain <= 1.2 * sha));

        const QString pyvss = qEnvironmentVariable("PYVSS_SRC");
        if (pyvss.isEmpty()) {
            std::printf("py-vss          not run (PYVSS_SRC is not set)\n");
            return 0;
        }
        const QString peer = qEnvironmentVariable("QM_PEER_DUMP", QStringLiteral(QM_PEER_DUMP));
        QTemporaryDir scratch;
        const Run other = Timed(QStringLiteral("/usr/bin/python3"),
                                {peer,
                                 QFileInfo(ini).absolutePath(),
                                 QStringLiteral("generated"),
                                 QStringLiteral("cp1252"),
                                 scratch.filePath(QStringLiteral("peer.json"))});
        std::printf("py-vss          %.0f ms (dump_pyvss.py, contents hashed)\n", other.Milliseconds);
        std::printf("  py-vss/--hashes   %6.1f  (at least 20: %s)\n",
                    other.Milliseconds / hashes,
                    Verdict(other.Milliseconds >= 20 * hashes));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "qm_dump_benchmark: %s\n", failure.what());
        return 1;
    }
    return 0;
}
