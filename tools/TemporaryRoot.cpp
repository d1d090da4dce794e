// SPDX-License-Identifier: MIT
#include "tools/TemporaryRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::tools {

// Keeps one folder that only this user can enter. Prepare works by path: it makes the folder if
// needed, checks its kind and owner, and corrects its rights. Open then opens it and checks the
// owner again on the descriptor, because the path could have come to name another folder in
// between.
static constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QString TemporaryRoot::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quillmark");
}

static bool IsOwnFolder(const QFileInfo& info)
{
    if (info.isSymLink() || !info.isDir())
        return false;
    return info.ownerId() == ::geteuid();
}

bool TemporaryRoot::Prepare(const QString& path)
{
    if (path.isEmpty())
        return false;
    // exists() follows links, so a link to nothing reports false; the extra isSymLink() test keeps
    // it from being created through, and IsOwnFolder refuses it below.
    const QFileInfo info(path);
    // The folders above are the user's ordinary ones; only the root itself is kept private.
    if (!info.exists() && !info.isSymLink()) {
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        // Made with its rights at once, so that it is never open to others, not even briefly.
        if (!QDir().mkdir(path, OwnerOnly) && !QFileInfo(path).isDir())
            return false;
    }
    // Looked at afresh, since info describes the state before mkdir; this also checks a folder
    // that another process made first.
    const QFileInfo made(path);
    if (!IsOwnFolder(made))
        return false;
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions rights = made.permissions();
    // Rights of 0755 are narrowed to 0700, and 0500 gains the missing owner write bit.
    if ((rights & others) != 0 || (rights & OwnerOnly) != OwnerOnly)
        return QFile::setPermissions(path, OwnerOnly);
    return true;
}

FolderHandle TemporaryRoot::Open(const QString& path, FileCalls& calls)
{
    const bool prepared = Prepare(path);
    FolderHandle root = FolderHandle::Open(path, calls, false);
    if (!root.IsOpen())
        return root;
    struct stat status = {};
    // A failed Prepare is reported here as EPERM; a failed open has already returned its own
    // handle.
    if (!prepared || calls.StatOpen(root.Descriptor(), status) != 0 || status.st_uid != ::geteuid())
        return FolderHandle::Refused({FileFailure::Kind::System, EPERM, path}, calls);
    return root;
}

} // namespace qm::tools
