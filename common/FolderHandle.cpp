// SPDX-License-Identifier: MIT
#include "common/FolderHandle.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <utility>

namespace qm {

// Opens folders as descriptors and makes or opens subfolders relative to them, with a failure kept
// in the returned handle. Open gives the first handle and Subfolder works from its parent's
// descriptor, so an early failure is carried down the chain. A handle owns its descriptor, -1
// meaning none, and closes it through the FileCalls it was given, which must outlive it.
static constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

FolderHandle::FolderHandle(FileCalls& calls, QString path, int descriptor, FileFailure failure)
    : m_Calls(&calls), m_Path(std::move(path)), m_Descriptor(descriptor), m_Failure(std::move(failure))
{
}

// The source is left with -1, so that its destructor does not close the descriptor now owned here.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_Calls(other.m_Calls), m_Path(std::move(other.m_Path)), m_Descriptor(std::exchange(other.m_Descriptor, -1)),
      m_Failure(std::move(other.m_Failure))
{
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    // Without this test a self-move would close the descriptor and then keep its stale number.
    if (this != &other) {
        // Closed before m_Calls is replaced, since the descriptor belongs to the old FileCalls.
        if (m_Descriptor >= 0)
            m_Calls->Close(m_Descriptor);
        m_Calls = other.m_Calls;
        m_Path = std::move(other.m_Path);
        m_Descriptor = std::exchange(other.m_Descriptor, -1);
        m_Failure = std::move(other.m_Failure);
    }
    return *this;
}

FolderHandle::~FolderHandle()
{
    if (m_Descriptor >= 0)
        m_Calls->Close(m_Descriptor);
}

// What an open that refused to follow a link, or found no folder, met there.
static FileFailure FailureAt(FileCalls& calls, int folder, const QByteArray& name, int error, const QString& path)
{
    struct stat status = {};
    // ENOTDIR also comes from a plain file, so the entry itself decides whether this was a link; a
    // link is reported as ELOOP whichever code came.
    if ((error == ELOOP || error == ENOTDIR || error == EMLINK) &&
        calls.StatAt(folder, name.constData(), status) == 0 && S_ISLNK(status.st_mode))
        return {FileFailure::Kind::Link, ELOOP, path};
    return {FileFailure::Kind::System, error, path};
}

FolderHandle FolderHandle::Open(const QString& path, FileCalls& calls, bool linkAtEnd)
{
    const QByteArray encoded = QFile::encodeName(path);
    const int descriptor = calls.OpenAt(AT_FDCWD, encoded.constData(), FolderFlags | (linkAtEnd ? 0 : O_NOFOLLOW), 0);
    if (descriptor >= 0)
        return FolderHandle(calls, path, descriptor, {});
    return FolderHandle(calls, path, -1, FailureAt(calls, AT_FDCWD, encoded, errno, path));
}

FolderHandle FolderHandle::Refused(const FileFailure& failure, FileCalls& calls)
{
    return FolderHandle(calls, failure.Path, -1, failure);
}

FolderHandle FolderHandle::Subfolder(const QString& name, mode_t rights) const
{
    const QString path = PathOf(name);
    // The path is the subfolder's, but the failure still names the folder that first failed.
    if (!IsOpen())
        return FolderHandle(*m_Calls, path, -1, m_Failure);
    const QByteArray encoded = QFile::encodeName(name);
    // EEXIST goes on to the open below, which accepts a folder and turns down a file or link.
    if (m_Calls->MakeFolderAt(m_Descriptor, encoded.constData(), rights) != 0 && errno != EEXIST)
        return FolderHandle(*m_Calls, path, -1, {FileFailure::Kind::System, errno, path});
    const int descriptor = m_Calls->OpenAt(m_Descriptor, encoded.constData(), FolderFlags | O_NOFOLLOW, 0);
    if (descriptor >= 0)
        return FolderHandle(*m_Calls, path, descriptor, {});
    return FolderHandle(*m_Calls, path, -1, FailureAt(*m_Calls, m_Descriptor, encoded, errno, path));
}

qsizetype FolderHandle::NameLimit() const
{
    const long limit = IsOpen() ? m_Calls->NameLimit(m_Descriptor) : -1;
    return limit > 0 ? static_cast<qsizetype>(limit) : 255;
}

QString FolderHandle::PathOf(const QString& name) const
{
    // The root already ends in a slash: "/" and "etc" give "/etc".
    return m_Path.endsWith(QLatin1Char('/')) ? m_Path + name : m_Path + QLatin1Char('/') + name;
}

} // namespace qm
