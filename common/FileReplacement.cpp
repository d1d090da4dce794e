// SPDX-License-Identifier: MIT
#include "common/FileReplacement.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <utility>

namespace qm {

int WriteAll(FileCalls& calls, int file, QByteArrayView bytes)
{
    const char* at = bytes.data();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = calls.Write(file, at, left);
        if (written < 0) {
            // Interrupted before anything was taken: at and left are unchanged, so the same bytes
            // are offered again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A file that takes nothing and says no reason: nothing more will go in.
        if (written == 0)
            return EIO;
        // After a short write the rest is offered: of 10 bytes with 4 taken, at moves on by 4 and
        // left becomes 6.
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

// A failure here is kept, not thrown: Write and Commit then answer false, and Failure tells why.
// The folder is held by reference, so it must outlive this object.
FileReplacement::FileReplacement(const FolderHandle& folder, QString name, Rights rights)
    : m_Folder(folder), m_Name(std::move(name)), m_EncodedName(QFile::encodeName(m_Name))
{
    if (!m_Folder.IsOpen()) {
        m_Failed = true;
        m_Failure = m_Folder.Failure();
        return;
    }
    // The check comes first, so that a refused name leaves no temporary behind and the replaced
    // file's rights are known when the new one is made.
    if (CheckReplaced())
        CreateTemporary(rights);
}

FileReplacement::~FileReplacement()
{
    if (!m_Committed)
        Discard();
}

// Callers pass errno by value, so the calls Discard makes cannot overwrite the reason. The answer
// is always false, which lets a caller return it directly.
bool FileReplacement::Fail(FileFailure::Kind what, int error)
{
    m_Failed = true;
    m_Failure = {what, error, Path()};
    Discard();
    return false;
}

// Both members are reset, so a second run does nothing: after Fail, the destructor comes here
// again.
void FileReplacement::Discard()
{
    if (m_Descriptor >= 0)
        m_Folder.Calls().Close(m_Descriptor);
    m_Descriptor = -1;
    if (!m_TemporaryName.isEmpty())
        m_Folder.Calls().RemoveAt(m_Folder.Descriptor(), m_TemporaryName.constData());
    m_TemporaryName.clear();
}

bool FileReplacement::CheckReplaced()
{
    struct stat status = {};
    // No entry of that name means a new file: m_Replaces stays false, and the rights come from the
    // umask.
    if (m_Folder.Calls().StatAt(m_Folder.Descriptor(), m_EncodedName.constData(), status) != 0) {
        if (errno == ENOENT)
            return true;
        return Fail(FileFailure::Kind::System, errno);
    }
    if (S_ISLNK(status.st_mode))
        return Fail(FileFailure::Kind::Link, ELOOP);
    if (S_ISDIR(status.st_mode))
        return Fail(FileFailure::Kind::System, EISDIR);
    if (!S_ISREG(status.st_mode))
        return Fail(FileFailure::Kind::NotAFile, 0);
    m_Replaces = true;
    // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644
    // becomes 0644.
    m_ReplacedRights = status.st_mode & 07777;
    return true;
}

bool FileReplacement::CreateTemporary(Rights rights)
{
    FileCalls& calls = m_Folder.Calls();
    // A short name of its own, so that a name near the file system's limit still has a temporary.
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Only a name already taken leads to another try. O_EXCL makes the open fail on an existing
    // file instead of reusing it, and after 100 taken names the replacement fails with EEXIST.
    for (int attempt = 0; attempt < 100 && m_Descriptor < 0; ++attempt) {
        QByteArray name(".quillmark-");
        for (int i = 0; i < 8; ++i)
            name += Letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof Letters - 1))];
        m_Descriptor = calls.OpenAt(
            m_Folder.Descriptor(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // The name is remembered only once the file is ours, so Discard cannot remove a file that
        // someone else made.
        if (m_Descriptor >= 0)
            m_TemporaryName = name;
        else if (errno != EEXIST)
            return Fail(FileFailure::Kind::System, errno);
    }
    if (m_Descriptor < 0)
        return Fail(FileFailure::Kind::System, EEXIST);

    mode_t wanted = m_ReplacedRights;
    if (rights == Rights::NewNotWritableByOthers || !m_Replaces) {
        struct stat status = {};
        if (calls.StatOpen(m_Descriptor, status) != 0)
            return Fail(FileFailure::Kind::System, errno);
        // The mode read back is 0666 less the umask. With umask 0002 it is 0664 and nothing needs
        // changing; with umask 0, NewNotWritableByOthers turns 0666 into 0664.
        wanted = status.st_mode & 07777;
        if (rights == Rights::NewNotWritableByOthers)
            wanted &= ~static_cast<mode_t>(S_IWOTH);
        if (wanted == (status.st_mode & 07777))
            return true;
    }
    // fchmod is not subject to the umask, so a replaced file's 0666 is kept even where the umask
    // is 0022.
    if (calls.ChangeMode(m_Descriptor, wanted) != 0)
        return Fail(FileFailure::Kind::System, errno);
    return true;
}

bool FileReplacement::Write(QByteArrayView bytes)
{
    if (m_Failed || m_Committed)
        return false;
    const int error = WriteAll(m_Folder.Calls(), m_Descriptor, bytes);
    return error == 0 || Fail(FileFailure::Kind::System, error);
}

bool FileReplacement::Commit()
{
    if (m_Failed || m_Committed)
        return false;
    FileCalls& calls = m_Folder.Calls();
    // The bytes are on disk before the name moves: a full disk can first say so at the sync or
    // the close, and the old file must still be there then.
    if (calls.Sync(m_Descriptor) != 0)
        return Fail(FileFailure::Kind::System, errno);
    // The descriptor is given up before the close is judged. Discard must not close it again after
    // a failure, since the number may by then belong to another file.
    const int descriptor = std::exchange(m_Descriptor, -1);
    if (calls.Close(descriptor) != 0)
        return Fail(FileFailure::Kind::System, errno);
    // Looked at again: what has the name may have changed while the bytes were written.
    m_Replaces = false;
    // On false, Fail has already removed the temporary and stored the reason.
    if (!CheckReplaced())
        return false;
    // The rename stays within one folder and swaps the name in one step, so a reader finds either
    // the old file or the complete new one.
    if (calls.RenameAt(m_Folder.Descriptor(), m_TemporaryName.constData(), m_EncodedName.constData()) != 0)
        return Fail(FileFailure::Kind::System, errno);
    m_TemporaryName.clear();
    m_Committed = true;
    return true;
}

} // namespace qm
