// SPDX-License-Identifier: MIT
#include "tests/support/LatencyMount.h"

#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <stdexcept>

namespace qm::test {

// Runs a FUSE script as a child process over a source folder and collects the counts it leaves
// behind. The constructor starts the process and polls until mountpoint confirms the mount, or
// kills it and throws. Unmount detaches the folder, waits for the process to end and then parses
// the counts file.
static const QString Python = QStringLiteral("/usr/bin/python3");

// Linux lists each thread of a process as a folder under /proc/self/task.
std::size_t ProcessThreads()
{
    return static_cast<std::size_t>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Why nothing mounts here, found once: the device, the script and its Python, the tools, and a
// mount of an empty folder (a container may refuse it).
static QString FindWhyUnavailable()
{
    if (!QFile::exists(QStringLiteral("/dev/fuse")))
        return QStringLiteral("/dev/fuse is absent");
    if (!QFile::exists(QStringLiteral(QM_SLOWFS_SCRIPT)))
        return QStringLiteral(QM_SLOWFS_SCRIPT " is absent (../shared)");
    for (const char* tool : {"fusermount3", "mountpoint"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
    }
    // A Python that cannot be started also gives a nonzero result, so it ends up here too.
    if (QProcess::execute(Python, {QStringLiteral("-c"), QStringLiteral("import fusepy")}) != 0)
        return QStringLiteral("python3-fusepy is not installed");
    try {
        const QTemporaryDir empty;
        // Declared after the empty folder so that it is unmounted before that folder is removed.
        LatencyMount probe(empty.path(), 0);
    } catch (const std::runtime_error& failure) {
        return QString::fromStdString(failure.what());
    }
    return {};
}

QString LatencyMount::Unavailable()
{
    // The trial mount runs on the first call alone; later calls return the stored answer.
    static const QString why = FindWhyUnavailable();
    return why;
}

LatencyMount::LatencyMount(const QString& source, int delayMs)
    : m_Point(m_Scratch.filePath(QStringLiteral("mnt"))), m_Counts(m_Scratch.filePath(QStringLiteral("counts")))
{
    QDir().mkpath(m_Point);
    m_FileSystem.setStandardOutputFile(QProcess::nullDevice());
    m_FileSystem.setStandardErrorFile(QProcess::nullDevice());
    m_FileSystem.start(Python, {QStringLiteral(QM_SLOWFS_SCRIPT), source, m_Point, QString::number(delayMs), m_Counts});
    // 200 rounds of 25 ms allow about five seconds, plus the time the checks take.
    for (int wait = 0; wait < 200 && m_FileSystem.state() != QProcess::NotRunning; ++wait) {
        if (QProcess::execute(QStringLiteral("mountpoint"), {QStringLiteral("-q"), m_Point}) == 0)
            return;
        QThread::msleep(25);
    }
    // The destructor does not run when a constructor throws, so the process is ended here.
    m_FileSystem.kill();
    m_FileSystem.waitForFinished();
    throw std::runtime_error("the latency file system did not mount on " + m_Point.toStdString());
}

LatencyMount::~LatencyMount()
{
    // Runs before the members are destroyed, so the scratch folder is not removed with the mount
    // still inside it.
    Unmount();
}

std::map<QString, long> LatencyMount::Unmount()
{
    std::map<QString, long> counts;
    // A second call, such as the destructor's after an explicit one, ends here with an empty map.
    if (m_FileSystem.state() == QProcess::NotRunning)
        return counts;
    QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), m_Point});
    if (!m_FileSystem.waitForFinished(10000)) {
        // Busy still: the mount goes once nothing holds it, and the file system with it.
        QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), m_Point});
        m_FileSystem.kill();
        m_FileSystem.waitForFinished();
    }
    // Lines other than a name, one space and a number are skipped, as is the empty piece after the
    // last newline.
    for (const QByteArray& line : ReadFile(m_Counts).split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            counts[QString::fromLatin1(parts[0])] = parts[1].toLong();
    }
    return counts;
}

} // namespace qm::test
