// SPDX-License-Identifier: MIT
// LatencyMount: a folder seen through a file system that waits before every operation, as a
// network share does, and counts the operations (../shared/tools/slowfs.py, a read-only FUSE
// passthrough run with /usr/bin/python3 and Debian's python3-fusepy), while it lives. For the
// tests of reads on a share and the share benchmark; where /dev/fuse, the script, its Python or
// fusermount3 are missing, or a mount is refused, Unavailable says so.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <map>

namespace qm::test {

// The threads of this process now: a walk on a share reads ahead on threads of its own, which
// are gone once it ends.
std::size_t ProcessThreads();

class LatencyMount
{
public:
    // Why no folder can be mounted here; empty when one can.
    static QString Unavailable();

    // Mounts source with that delay per operation; throws std::runtime_error when it does not
    // mount.
    LatencyMount(const QString& source, int delayMs);
    ~LatencyMount();
    LatencyMount(const LatencyMount&) = delete;
    LatencyMount& operator=(const LatencyMount&) = delete;

    // Where the source is seen.
    QString Point() const { return m_Point; }
    // Unmounts; the operations counted, by name ("getattr", "open", "read", "readdir", and
    // "distinct_open" for the files opened).
    std::map<QString, long> Unmount();

private:
    QTemporaryDir m_Scratch;
    QString m_Point;
    QString m_Counts;
    QProcess m_FileSystem;
};

} // namespace qm::test
