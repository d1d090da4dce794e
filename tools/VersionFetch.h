// VersionFetch: fetching versions of result rows from the session that produced the rows, into
// a private temporary folder, and finding the rows' working copies.
#pragma once

#include "sourcesafe/SourceSafeSession.h"

#include <QString>

#include <memory>

namespace qm::tools {

class VersionFetch
{
public:
    // The session may be null (no report has run): every fetch then fails. It is held for as long
    // as this object lives, whatever happens to the window's own connection meanwhile.
    VersionFetch(std::shared_ptr<const sourcesafe::SourceSafeSession> session, QString temporaryRoot);

    // Fetches one version of a file (name and project path as the Name and Path columns show
    // them) to ROOT/PROJECT FOLDERS/NAME.VERSION and returns that path; "" on any failure,
    // including a name or project level that is no local name. A version fetched before is
    // replaced.
    QString FetchVersionToTemp(const QString& name, const QString& projectPath, int versionNumber) const;

    // Where the user's working folder puts the file on this computer; "" when it has none here
    // (no working folder set, or one that is a Windows path). Whether a file is there is not tested.
    QString LocalCopyPath(const QString& name, const QString& projectPath) const;

    const QString& TemporaryRootPath() const { return m_Root; }
    // The local path FetchVersionToTemp writes to; "" for names that cannot be local.
    QString TemporaryFilePath(const QString& name, const QString& projectPath, int versionNumber) const;

private:
    std::shared_ptr<const sourcesafe::SourceSafeSession> m_Session;
    QString m_Root;
};

// The version number a Ver column text reads as: its leading digits; 0 for none (a deleted file).
int VersionNumberOf(const QString& text);

// Whether a working folder path names a place on this computer: absolute here, and neither a
// drive letter nor a backslash in it.
bool IsLocalWorkingPath(const QString& path);

} // namespace qm::tools
