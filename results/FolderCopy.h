// SPDX-License-Identifier: MIT
// FolderCopy: copying the versions of result rows into a folder, keeping the project structure
// below it or putting every file side by side, and the account of what could not be copied.
#pragma once

#include "common/FileCalls.h"
#include "common/FileFailure.h"
#include "tools/VersionFetch.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qm::results {

// What names a row's version: its file's name and project, and its version number (nothing for
// a deleted file's row).
struct CopyRow
{
    QString Name;
    QString Path;
    std::optional<int> VersionNumber;
};

struct CopyOutcome
{
    int Rows = 0;
    int Copied = 0;
    // A name or project level that cannot be a local name ("..", "a/b", an empty level).
    int BadNames = 0;
    // Rows of deleted files, which have no version to fetch.
    int Deleted = 0;
    int FetchFailed = 0;
    int WriteFailed = 0;
    // A symbolic link where the file or one of its folders would go, which is not followed.
    int LinkInWay = 0;
    // Copied under a name cut to what the folder's file system takes.
    int Shortened = 0;
    // The first write that failed: which file or folder, and the system's reason.
    std::optional<FileFailure> FirstWriteFailure;
    // Flattening: copies that replaced the copy of another file of the same name.
    int Replaced = 0;
    // Rows not reached because the user cancelled.
    int NotReached = 0;

    // What the user is told at the end; "" when every row was copied as it is named and nothing
    // replaced.
    QString Message() const;
};

class FolderCopy
{
public:
    // Fetches through the given fetch, into the chosen folder.
    FolderCopy(const tools::VersionFetch& fetch,
               QString folder,
               bool retainStructure,
               FileCalls& calls = FileCalls::System());

    // Copies every row in order to FOLDER/PROJECT FOLDERS/NAME, or FOLDER/NAME when flattening or
    // for a file of the root project, each replacing what its destination held, so that of several
    // rows with one destination the last one's version stays. A row counts as copied once its
    // bytes are on disk. The folders are made and the files replaced relative to the open chosen
    // folder, never through a link; a name longer than the file system takes is cut, keeping its
    // extension. Before each row, and once after the last, progress is told how many rows are
    // done; when it answers false the copy stops there.
    CopyOutcome CopyRows(const std::vector<CopyRow>& rows, const std::function<bool(int done)>& progress = {}) const;

private:
    const tools::VersionFetch& m_Fetch;
    QString m_Folder;
    bool m_RetainStructure;
    FileCalls& m_Calls;
};

} // namespace qm::results
