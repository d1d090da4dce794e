// SPDX-License-Identifier: MIT
// FolderHandle: a folder held open, below which folders are made and files replaced by name,
// relative to the open folder, so that no link planted on the way can lead a write elsewhere.
#pragma once

#include "common/FileCalls.h"
#include "common/FileFailure.h"

#include <QString>

namespace qm {

class FolderHandle
{
public:
    // Opens the folder at the path. Links in the path are followed, the user having named it;
    // with linkAtEnd false the folder itself must not be one.
    static FolderHandle Open(const QString& path, FileCalls& calls = FileCalls::System(), bool linkAtEnd = true);

    // A folder that is not open, for the reason given.
    static FolderHandle Refused(const FileFailure& failure, FileCalls& calls = FileCalls::System());

    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle();

    bool IsOpen() const { return m_Descriptor >= 0; }
    // Why the folder is not open.
    const FileFailure& Failure() const { return m_Failure; }

    // The folder of that name inside this one, made with the rights (less the umask) when it is
    // missing. A link of that name is not followed: the folder returned is then not open and its
    // failure says so. A folder that is not open gives its own failure on.
    FolderHandle Subfolder(const QString& name, mode_t rights = 0777) const;

    // The longest name in bytes this folder takes; 255 when the system does not say.
    qsizetype NameLimit() const;
    // The path of a name in this folder, for messages.
    QString PathOf(const QString& name) const;

    const QString& Path() const { return m_Path; }
    int Descriptor() const { return m_Descriptor; }
    FileCalls& Calls() const { return *m_Calls; }

private:
    FolderHandle(FileCalls& calls, QString path, int descriptor, FileFailure failure);

    FileCalls* m_Calls;
    QString m_Path;
    int m_Descriptor;
    FileFailure m_Failure;
};

} // namespace qm
