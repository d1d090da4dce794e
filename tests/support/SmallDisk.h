// SPDX-License-Identifier: MIT
// SmallDisk: a tmpfs of a few kilobytes mounted on a temporary folder for as long as this lives,
// so that a test meets a disk that really is full. Mounting needs the right to (CI runs as root);
// where it is refused, SkipReason says why and the test skips.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace qm::test {

class SmallDisk
{
public:
    explicit SmallDisk(int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const { return m_Mounted; }
    // Why no disk could be mounted, for the skip message.
    const QString& SkipReason() const { return m_SkipReason; }
    QString Path() const { return m_Dir.path(); }
    // Fills the disk up with one file, so that nothing more fits.
    void Fill() const;

private:
    QTemporaryDir m_Dir;
    bool m_Mounted = false;
    QString m_SkipReason;
};

} // namespace qm::test
