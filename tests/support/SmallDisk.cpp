// SPDX-License-Identifier: MIT
#include "tests/support/SmallDisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace qm::test {

// Mounts a size-limited tmpfs over the temporary folder and takes it off again at the end. A
// refused mount does not throw but leaves a reason for the test to skip.
SmallDisk::SmallDisk(int kilobytes)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount(
            "tmpfs", QFile::encodeName(m_Dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) ==
        0)
        m_Mounted = true;
    else
        m_SkipReason = QStringLiteral("a small tmpfs for a full disk could not be mounted (%1); this test needs the "
                                      "right to mount, as CI has running as root")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH lets the unmount succeed while a file is still open there. It runs before m_Dir
    // is destroyed and removes the folder.
    if (m_Mounted)
        ::umount2(QFile::encodeName(m_Dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::Fill() const
{
    QFile filler(m_Dir.filePath(QStringLiteral("filler")));
    // Unbuffered, so that each write meets the full disk itself and ends the loop below.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
}

} // namespace qm::test
