// SPDX-License-Identifier: MIT
#include "tools/VersionFetch.h"

#include "common/FileReplacement.h"
#include "common/FittingName.h"
#include "common/FolderHandle.h"
#include "common/Text.h"
#include "sourcesafe/FailureTrace.h"
#include "tools/LocalNames.h"
#include "tools/TemporaryRoot.h"

#include <QDir>
#include <QRegularExpression>

#include <exception>

namespace qm::tools {

// Reads file versions through the session and writes them into a folder tree below the private
// root. FetchVersionToTemp checks the names, gets the bytes from ReadVersion, then descends from
// the opened root one folder handle at a time and writes the file there. LocalCopyPath only asks
// the session where a working copy belongs. Standard exceptions from the session are traced and
// become empty results, while local write failures travel back in FetchedVersion. The FileCalls
// object is held by reference and must outlive this one.
VersionFetch::VersionFetch(std::shared_ptr<const sourcesafe::SourceSafeSession> session,
                           QString temporaryRoot,
                           FileCalls& calls)
    : m_Session(std::move(session)), m_Root(std::move(temporaryRoot)), m_Calls(calls)
{
}

static QString ItemPathOf(const QString& name, const QString& projectPath)
{
    // The root "$/" already ends in a slash and gets no second one: "$/" and "a.c" give "$/a.c",
    // "$/app" gives "$/app/a.c".
    QString path = TrimEnd(projectPath);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + name;
}

std::optional<QByteArray>
VersionFetch::ReadVersion(const QString& name, const QString& projectPath, int versionNumber) const
{
    if (!m_Session)
        return std::nullopt;
    try {
        const auto item = m_Session->GetItem(ItemPathOf(name, projectPath), false);
        return item->GetItemAtVersion(versionNumber)->ReadContent();
    } catch (const std::exception& failure) {
        sourcesafe::TraceFailure(sourcesafe::SourceSafeTrace,
                                 QStringLiteral("fetching version %1 of %2")
                                     .arg(QString::number(versionNumber), ItemPathOf(name, projectPath)),
                                 failure);
        return std::nullopt;
    }
}

FetchedVersion
VersionFetch::FetchVersionToTemp(const QString& name, const QString& projectPath, int versionNumber) const
{
    // For "$" the list is present but empty, which is valid: the file then lies directly in the
    // root.
    const std::optional<QStringList> folders = ProjectFolders(projectPath);
    if (!folders || !IsLocalName(name) || m_Root.isEmpty())
        return {};
    // Read first, so that a version that cannot be read leaves nothing made here.
    const std::optional<QByteArray> content = ReadVersion(name, projectPath, versionNumber);
    if (!content)
        return {};
    FetchedVersion fetched;
    FolderHandle folder = TemporaryRoot::Open(m_Root, m_Calls);
    for (const QString& level : *folders) {
        // The limit is asked of the folder the name goes into, so it is read again at each level.
        const QString fitting = FittingName(level, QString(), folder.NameLimit());
        fetched.Shortened = fetched.Shortened || fitting != level;
        folder = folder.Subfolder(fitting);
    }
    // Version 12 of "main.c" in "$/app/src" becomes app/src/main.c.12 below the root. The tail is
    // passed separately so that cutting a long name spares the version.
    const QString tail = QLatin1Char('.') + QString::number(versionNumber);
    const QString fileName = FittingName(name, tail, folder.NameLimit());
    fetched.Shortened = fetched.Shortened || fileName != name + tail;
    FileReplacement file(folder, fileName, FileReplacement::Rights::NewNotWritableByOthers);
    // The path is given out only once both steps succeed, so a caller never gets the path of a
    // file that was not committed.
    if (file.Write(*content) && file.Commit())
        fetched.Path = file.Path();
    else
        fetched.LocalFailure = file.Failure();
    return fetched;
}

bool IsLocalWorkingPath(const QString& path)
{
    // Refuses "C:/work" even where Qt counts it as absolute, while "/home/me/work" passes.
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    return !path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QLatin1Char('\\')) &&
           !driveLetter.match(path).hasMatch();
}

QString VersionFetch::LocalCopyPath(const QString& name, const QString& projectPath) const
{
    if (!m_Session)
        return {};
    try {
        const auto item = m_Session->GetItem(QStringLiteral("%1/%2").arg(projectPath, name), false);
        // A project is a folder, not a file with a working copy, so it gives "".
        if (item->ItemType() == sourcesafe::SourceSafeItem::Project)
            return {};
        const QString local = item->LocalPath();
        return IsLocalWorkingPath(local) ? local : QString();
    } catch (const std::exception& failure) {
        sourcesafe::TraceFailure(
            sourcesafe::SourceSafeTrace, QStringLiteral("the working copy of %1/%2").arg(projectPath, name), failure);
        return {};
    }
}

} // namespace qm::tools
