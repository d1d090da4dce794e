// SPDX-License-Identifier: MIT
// FileReplacement: replacing one file of an open folder. The bytes go to a new temporary file
// beside it, every write, the sync to disk and the close checked; only then does it take the
// file's name, so that whatever fails on the way leaves the file there as it was.
#pragma once

#include "common/FileFailure.h"
#include "common/FolderHandle.h"

#include <QByteArrayView>
#include <QString>

namespace qm {

class FileReplacement
{
public:
    enum class Rights
    {
        // Those of the file replaced, or for a new file what the umask leaves.
        KeptFromReplaced,
        // What the umask leaves, except that the file is never writable by everyone.
        NewNotWritableByOthers
    };

    // Nothing is written when a link, a folder or anything but a file has the name: Failure says so.
    FileReplacement(const FolderHandle& folder, QString name, Rights rights = Rights::KeptFromReplaced);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Removes the temporary file unless the replacement was committed.
    ~FileReplacement();

    // Appends the bytes; false once anything has failed.
    bool Write(QByteArrayView bytes);
    // Syncs and closes the temporary file, then gives it the name; false when anything failed.
    bool Commit();

    bool Failed() const { return m_Failed; }
    const FileFailure& Failure() const { return m_Failure; }
    // The file's path, for messages.
    QString Path() const { return m_Folder.PathOf(m_Name); }

private:
    // Whether what has the name now may be replaced; remembers its rights.
    bool CheckReplaced();
    bool CreateTemporary(Rights rights);
    bool Fail(FileFailure::Kind what, int error);
    void Discard();

    const FolderHandle& m_Folder;
    QString m_Name;
    QByteArray m_EncodedName;
    QByteArray m_TemporaryName;
    int m_Descriptor = -1;
    mode_t m_ReplacedRights = 0;
    bool m_Replaces = false;
    bool m_Failed = false;
    bool m_Committed = false;
    FileFailure m_Failure;
};

// Writes all the bytes, again after a short write; 0, or the errno of the write that failed.
int WriteAll(FileCalls& calls, int file, QByteArrayView bytes);

} // namespace qm
