// FolderCopy: copying the versions of result rows into a folder, keeping the project structure
// below it or putting every file side by side, and the account of what could not be copied.
#pragma once

#include "tools/VersionFetch.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qm::results {

// The three cell texts of a row that name its version.
struct CopyRow
{
    QString Name;
    QString Path;
    QString Version;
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
    // Flattening: copies that replaced the copy of another file of the same name.
    int Replaced = 0;
    // Rows not reached because the user cancelled.
    int NotReached = 0;

    // What the user is told at the end; "" when every row was copied and nothing replaced.
    QString Message() const;
};

class FolderCopy
{
public:
    // Fetches through the given fetch, into the chosen folder.
    FolderCopy(const tools::VersionFetch& fetch, QString folder, bool retainStructure);

    // Where a row's file goes: FOLDER/PROJECT FOLDERS/NAME, or FOLDER/NAME when flattening or for
    // a file of the root project. Nothing for a row whose name or project cannot be local.
    std::optional<QString> DestinationPath(const CopyRow& row) const;

    // Copies every row in order, each replacing what its destination held, so that of several rows
    // with one destination the last one's version stays. Before each row, and once after the last,
    // progress is told how many rows are done; when it answers false the copy stops there.
    CopyOutcome CopyRows(const std::vector<CopyRow>& rows, const std::function<bool(int done)>& progress = {}) const;

private:
    // Replaces the destination with the fetched file's bytes through a temporary file beside it.
    static bool WriteCopy(const QString& fetched, const QString& destination);

    const tools::VersionFetch& m_Fetch;
    QString m_Folder;
    bool m_RetainStructure;
};

} // namespace qm::results
