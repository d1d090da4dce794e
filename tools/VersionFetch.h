// SPDX-License-Identifier: MIT
// VersionFetch: fetching versions of result rows from the session that produced the rows, into
// a private temporary folder, and finding the rows' working copies.
#pragma once

#include "common/FileCalls.h"
#include "common/FileFailure.h"
#include "sourcesafe/SourceSafeSession.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace qm::tools {

struct FetchedVersion
{
    // Where the version now lies; "" when it was not fetched.
    QString Path;
    // Set when the version was read but could not be written here: which file or folder, and why.
    // Unset on success and when the version could not be read from SourceSafe.
    std::optional<FileFailure> LocalFailure;
    // A name of the path was cut to what the file system takes.
    bool Shortened = false;
};

class VersionFetch
{
public:
    // The session may be null (no report has run): every fetch then fails. It is held for as long
    // as this object lives, whatever happens to the window's own connection meanwhile.
    VersionFetch(std::shared_ptr<const sourcesafe::SourceSafeSession> session,
                 QString temporaryRoot,
                 FileCalls& calls = FileCalls::System());

    // Fetches one version of a file (name and project path as the Name and Path columns show
    // them) to ROOT/PROJECT FOLDERS/NAME.VERSION. Nothing is fetched for a name or project level
    // that is no local name. A version fetched before is replaced by a new file. The folders are
    // made and the file written relative to the open root, never through a link below it; a name
    // longer than the file system takes is cut, keeping its extension and the version.
    FetchedVersion FetchVersionToTemp(const QString& name, const QString& projectPath, int versionNumber) const;

    // The bytes of one version; nothing when it cannot be read.
    std::optional<QByteArray> ReadVersion(const QString& name, const QString& projectPath, int versionNumber) const;

    // Where the user's working folder puts the file on this computer; "" when it has none here
    // (no working folder set, or one that is a Windows path). Whether a file is there is not tested.
    QString LocalCopyPath(const QString& name, const QString& projectPath) const;

private:
    std::shared_ptr<const sourcesafe::SourceSafeSession> m_Session;
    QString m_Root;
    FileCalls& m_Calls;
};

// Whether a working folder path names a place on this computer: absolute here, and neither a
// drive letter nor a backslash in it.
bool IsLocalWorkingPath(const QString& path);

} // namespace qm::tools
