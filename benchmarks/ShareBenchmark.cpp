// Databases on a network share: the report, the dump with hashes, the window's tree and the
// expansion of "$/" through a file system that waits before every operation, as a share does
// (../shared/tools/slowfs.py, a FUSE passthrough run with /usr/bin/python3 and Debian's
// python3-fusepy, which also counts the operations), at 1, 5 and 20 ms, beside the same on the
// local disk:
//   qm_share_benchmark [SRCSAFE_INI...]   (default: medium, and a generated database)
// Each line: the work, the delay, seconds, and the operations the file system counted (getattr,
// open, read, distinct files opened).
#include "benchmarks/AllVersionsReport.h"
#include "sourcesafe/EngineSession.h"
#include "sourcesafe/ProjectTree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeWidgetItem>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

using namespace qm;

const QString User = QStringLiteral("Admin");

// A folder seen through the latency file system while it lives; its counts at unmount.
class SlowMount
{
public:
    SlowMount(const QString& source, int delayMs) : m_Counts(m_Scratch.filePath(QStringLiteral("counts")))
    {
        m_Point = m_Scratch.filePath(QStringLiteral("mnt"));
        QDir().mkpath(m_Point);
        m_Fs.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        m_Fs.setStandardErrorFile(QProcess::nullDevice());
        m_Fs.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(QM_SLOWFS_SCRIPT), source, m_Point, QString::number(delayMs), m_Counts});
        for (int wait = 0; wait < 100; ++wait) {
            if (QProcess::execute(QStringLiteral("mountpoint"), {QStringLiteral("-q"), m_Point}) == 0)
                return;
            QThread::msleep(50);
        }
        throw std::runtime_error("the latency file system did not mount");
    }
    ~SlowMount() { Unmount(); }

    QString Point() const { return m_Point; }

    // Unmounts; the operations counted, by name.
    std::map<QString, long> Unmount()
    {
        std::map<QString, long> counts;
        if (m_Fs.state() == QProcess::NotRunning)
            return counts;
        QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), m_Point});
        m_Fs.waitForFinished(10000);
        QFile file(m_Counts);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QList<QByteArray> parts = line.split(' ');
                if (parts.size() == 2)
                    counts[QString::fromLatin1(parts[0])] = parts[1].toLong();
            }
        }
        return counts;
    }

private:
    QTemporaryDir m_Scratch;
    QString m_Point;
    QString m_Counts;
    QProcess m_Fs;
};

double RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QTemporaryDir settings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(-1);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The tree opened on the database (the window shows it), then "$/" collapsed and expanded again.
std::pair<double, double> OpenAndExpandTree(const QString& ini)
{
    sourcesafe::ProjectTree tree(sourcesafe::CreateEngineSession);
    tree.resize(300, 600);
    tree.show();
    (void)QTest::qWaitForWindowExposed(&tree);
    QElapsedTimer timer;
    timer.start();
    if (!tree.ConnectDatabase(ini, User, QString()))
        throw std::runtime_error("the tree cannot open " + ini.toStdString());
    QApplication::processEvents();
    const double open = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    QTreeWidgetItem* root = tree.topLevelItem(0);
    tree.collapseItem(root);
    timer.restart();
    tree.expandItem(root);
    QApplication::processEvents();
    return {open, static_cast<double>(timer.nsecsElapsed()) / 1e9};
}

void Print(const char* work, int delay, double seconds, const std::map<QString, long>& counts)
{
    const auto count = [&](const char* name) {
        const auto found = counts.find(QString::fromLatin1(name));
        return found == counts.end() ? 0L : found->second;
    };
    if (delay < 0)
        std::printf("%-24s %6s %8.2f s\n", work, "local", seconds);
    else
        std::printf("%-24s %3d ms %8.2f s  %6ld getattr %6ld open %6ld read %6ld files\n",
                    work,
                    delay,
                    seconds,
                    count("getattr"),
                    count("open"),
                    count("read"),
                    count("distinct_open"));
    std::fflush(stdout);
}

void Measure(const QString& ini)
{
    const QFileInfo info(ini);
    const QString folder = info.absolutePath();
    std::printf("%s\n", qPrintable(folder));
    for (const int delay : {-1, 1, 5, 20}) {
        const auto at = [&](const std::function<double(const QString&)>& work, const char* name) {
            if (delay < 0) {
                Print(name, delay, work(ini), {});
                return;
            }
            SlowMount mount(folder, delay);
            const double seconds = work(mount.Point() + QLatin1Char('/') + info.fileName());
            Print(name, delay, seconds, mount.Unmount());
        };
        at(
            [](const QString& path) {
                return RunProgram(QStringLiteral(QM_REPORT_PROGRAM), benchmarks::AllVersionsArguments(path, User));
            },
            "all-versions report");
        at(
            [](const QString& path) {
                return RunProgram(QStringLiteral(QM_DUMP_PROGRAM),
                                  {QStringLiteral("--hashes"), QStringLiteral("--user"), User, path});
            },
            "quillmark-dump --hashes");
        double expand = 0;
        at(
            [&](const QString& path) {
                const auto [open, expanded] = OpenAndExpandTree(path);
                expand = expanded;
                return open;
            },
            "tree shown (open)");
        Print("expanding $/", delay, expand, {});
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!QFile::exists(QStringLiteral("/dev/fuse")) || !QFile::exists(QStringLiteral(QM_SLOWFS_SCRIPT))) {
        std::fprintf(stderr, "needs /dev/fuse and %s (python3-fusepy, fuse3)\n", QM_SLOWFS_SCRIPT);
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
