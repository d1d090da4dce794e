// SPDX-License-Identifier: MIT
// Databases on a network share: the report, the dump with hashes, the window and the
// expansion of "$/" through a file system that waits before every operation, as a share does
// (../shared/tools/slowfs.py, a FUSE passthrough run with /usr/bin/python3 and Debian's
// python3-fusepy, which also counts the operations), at 1, 5 and 20 ms, beside the same on the
// local disk:
//   qm_share_benchmark [SRCSAFE_INI...]   (default: medium, and a generated database)
// (It runs itself with --window SRCSAFE_INI for the window, so that the window's figure counts
// the start of a process.)
// Each line: the work, the delay, seconds, the operations the file system counted (getattr,
// open, read, readdir, distinct files opened) and, for the report and the dump, whether their
// output is the local one byte for byte.
#include "app/CQuillmarkDlg.h"
#include "app/UserPrompts.h"
#include "benchmarks/AllVersionsReport.h"
#include "common/SettingsStore.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LatencyMount.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

using namespace qm;

const QString User = QStringLiteral("Admin");

// A program's run: its time and its output.
struct ProgramRun
{
    double Seconds = 0;
    QByteArray Output;
};

ProgramRun RunProgram(const QString& program, const QStringList& arguments)
{
    QTemporaryDir scratch;
    const QString output = scratch.filePath(QStringLiteral("output"));
    QProcess process;
    process.setStandardOutputFile(output);
    process.setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.path());
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(-1);
    return {static_cast<double>(timer.nsecsElapsed()) / 1e9, test::ReadFile(output)};
}

// The database's folder where the programs saw it, in their output, stands for the local one.
QByteArray AsLocal(QByteArray output, const QString& seenAt, const QString& local)
{
    return output.replace(seenAt.toUtf8(), local.toUtf8());
}

// The window on the database (the last one open), in a process of its own: from the start of
// the process until the window shows the tree with the children of "$/"; then, once the kernel's
// cache of what the file system said has lapsed, "$/" collapsed and expanded again.
constexpr const char* WindowOption = "--window";

// In that process: shows the window, and writes "shown" once it does, then the expansion's
// seconds.
int ShowWindowAndExpand(const QString& ini)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("Quillmark.conf")), QSettings::IniFormat);
    SettingsStore store(settings);
    benchmarks::WriteAllVersionsSettings(store, ini, User);
    const app::UserPrompts::Script prompts;
    app::CQuillmarkDlg window(store, sourcesafe::CreateEngineSession);
    window.resize(1024, 768);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QApplication::processEvents();
    QTreeWidgetItem* root = window.Tree().topLevelItem(0);
    if (root == nullptr || root->childCount() == 0)
        return 1;
    std::printf("shown\n");
    std::fflush(stdout);
    constexpr int AttributeCacheMs = 1500; // FUSE keeps what getattr said for a second
    QTest::qWait(AttributeCacheMs);
    window.Tree().collapseItem(root);
    QElapsedTimer timer;
    timer.start();
    window.Tree().expandItem(root);
    QApplication::processEvents();
    const double expanded = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (root->childCount() == 0)
        return 1;
    std::printf("%.6f\n", expanded);
    return 0;
}

// The seconds until the window showed and those of the expansion.
std::pair<double, double> TimeWindow(const QString& ini)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    QTemporaryDir settings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(WindowOption), ini});
    while (!process.canReadLine() && process.waitForReadyRead(-1)) {
    }
    const double shown = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    process.waitForFinished(-1);
    const QList<QByteArray> lines = process.readAll().split('\n');
    if (process.exitCode() != 0 || lines.size() < 2 || lines[0] != "shown")
        throw std::runtime_error("the window does not show the tree of " + ini.toStdString());
    return {shown, lines[1].toDouble()};
}

void Print(const char* work, int delay, double seconds, const std::map<QString, long>& counts, const char* note = "")
{
    const auto count = [&](const char* name) {
        const auto found = counts.find(QString::fromLatin1(name));
        return found == counts.end() ? 0L : found->second;
    };
    if (delay < 0)
        std::printf("%-24s %6s %8.2f s\n", work, "local", seconds);
    else if (counts.empty())
        std::printf("%-24s %3d ms %8.2f s\n", work, delay, seconds);
    else
        std::printf("%-24s %3d ms %8.2f s  %6ld getattr %6ld open %6ld read %4ld readdir %6ld files%s\n",
                    work,
                    delay,
                    seconds,
                    count("getattr"),
                    count("open"),
                    count("read"),
                    count("readdir"),
                    count("distinct_open"),
                    note);
    std::fflush(stdout);
}

void Measure(const QString& ini)
{
    const QFileInfo info(ini);
    const QString folder = info.absolutePath();
    std::printf("%s\n", qPrintable(folder));
    std::map<QString, QByteArray> localOutputs;
    for (const int delay : {-1, 1, 5, 20}) {
        // A program's run, at the delay or locally; its output against the local one.
        const auto run = [&](const char* name,
                             const QString& program,
                             const std::function<QStringList(const QString&)>& arguments) {
            if (delay < 0) {
                const ProgramRun local = RunProgram(program, arguments(ini));
                localOutputs[QString::fromLatin1(name)] = local.Output;
                Print(name, delay, local.Seconds, {});
                return;
            }
            test::LatencyMount mount(folder, delay);
            const ProgramRun slow = RunProgram(program, arguments(mount.Point() + QLatin1Char('/') + info.fileName()));
            const bool same = AsLocal(slow.Output, mount.Point(), folder) == localOutputs[QString::fromLatin1(name)];
            Print(name, delay, slow.Seconds, mount.Unmount(), same ? "  same output" : "  OUTPUT DIFFERS");
        };
        run("all-versions report", QStringLiteral(QM_REPORT_PROGRAM), [](const QString& path) {
            return benchmarks::AllVersionsArguments(path, User);
        });
        run("quillmark-dump --hashes", QStringLiteral(QM_DUMP_PROGRAM), [](const QString& path) {
            return QStringList{QStringLiteral("--hashes"), QStringLiteral("--user"), User, path};
        });
        std::pair<double, double> window;
        std::map<QString, long> counts;
        if (delay < 0) {
            window = TimeWindow(ini);
        } else {
            test::LatencyMount mount(folder, delay);
            window = TimeWindow(mount.Point() + QLatin1Char('/') + info.fileName());
            counts = mount.Unmount();
        }
        Print("window shown", delay, window.first, counts, "  (with the expansion)");
        Print("expanding $/", delay, window.second, {});
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == WindowOption)
        return ShowWindowAndExpand(QString::fromLocal8Bit(argv[2]));
    if (const QString missing = test::LatencyMount::Unavailable(); !missing.isEmpty()) {
        std::fprintf(stderr, "needs the latency file system: %s\n", qPrintable(missing));
        return 77;
    }
    QStringList inis;
    for (int n = 1; n < argc; ++n)
        inis.append(QString::fromLocal8Bit(argv[n]));
    std::optional<QTemporaryDir> generated;
    if (inis.isEmpty()) {
        inis.append(QStringLiteral(QM_BENCHMARK_DEFAULT_INI));
        generated.emplace();
        const QString root = generated->filePath(QStringLiteral("db"));
        QProcess::execute(QStringLiteral(QM_WRITE_DATABASE_PROGRAM),
                          {QStringLiteral("--generate"),
                           QStringLiteral("--projects"),
                           QStringLiteral("100"),
                           QStringLiteral("--files"),
                           QStringLiteral("2000"),
                           QStringLiteral("--versions"),
                           QStringLiteral("20000"),
                           QStringLiteral("--labels"),
                           QStringLiteral("20"),
                           root});
        inis.append(root + QStringLiteral("/srcsafe.ini"));
    }
    try {
        for (const QString& ini : inis)
            Measure(ini);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
