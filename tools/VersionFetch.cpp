/*
 * Turns a result row's name, project path and version number into files on this computer. A fetch
 * first works out a target path under the temporary root, then looks the item up in the session,
 * prepares the folders and writes the version there. Working copies are found through the same
 * session, but nothing is written for them. Failures, exceptions derived from std::exception
 * included, reach the caller as an empty string.
 */
#include "tools/VersionFetch.h"

#include "common/CreateFolderPath.h"
#include "common/Text.h"
#include "tools/LocalNames.h"
#include "tools/TemporaryRoot.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <exception>

namespace qm::tools {

VersionFetch::VersionFetch(std::shared_ptr<const sourcesafe::SourceSafeSession> session, QString temporaryRoot)
    : m_Session(std::move(session)), m_Root(std::move(temporaryRoot))
{
}

static QString ItemPathOf(const QString& name, const QString& projectPath)
{
    // The slash is added only where missing: "$/A" and "b.c" give "$/A/b.c", while "$/" gives
    // "$/b.c" and not "$//b.c".
    QString path = TrimEnd(projectPath);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + name;
}

QString VersionFetch::TemporaryFilePath(const QString& name, const QString& projectPath, int versionNumber) const
{
    const std::optional<QStringList> folders = ProjectFolders(projectPath);
    // With an empty root the path would start at "/", the top of the file system.
    if (!folders || !IsLocalName(name) || m_Root.isEmpty())
        return {};
    QString path = m_Root;
    for (const QString& folder : *folders)
        path += QLatin1Char('/') + folder;
    // The number goes last, so versions 3 and 12 of "a.txt" lie side by side as "a.txt.3" and
    // "a.txt.12".
    return path + QLatin1Char('/') + name + QLatin1Char('.') + QString::number(versionNumber);
}

QString VersionFetch::FetchVersionToTemp(const QString& name, const QString& projectPath, int versionNumber) const
{
    const QString file = TemporaryFilePath(name, projectPath, versionNumber);
    if (file.isEmpty() || !m_Session)
        return {};
    try {
        // Both lookups come before any change on disk, so a throw here creates no folders.
        const auto item = m_Session->GetItem(ItemPathOf(name, projectPath), false);
        const auto version = item->GetItemAtVersion(versionNumber);
        if (!TemporaryRoot::Prepare(m_Root) || !CreateFolderPath(file.left(file.lastIndexOf(QLatin1Char('/')))))
            return {};
        // A new file each time: never one left read-only, or linked elsewhere, by a tool.
        if (QFile::exists(file) && !QFile::remove(file))
            return {};
        version->FetchFile(file);
        // The user's umask decides the rights, except that it is never writable by everyone.
        const QFile::Permissions rights = QFile::permissions(file);
        if ((rights & QFile::WriteOther) != 0)
            QFile::setPermissions(file, rights & ~QFile::WriteOther);
        return file;
    } catch (const std::exception&) {
        // A fetch that throws midway must not leave a partial file that looks complete.
        QFile::remove(file);
        return {};
    }
}

int VersionNumberOf(const QString& text)
{
    // Nine digits at most, so that a damaged text cannot overflow the number.
    qsizetype digits = 0;
    // Ten nines are cut to 999999999, which still fits a 32-bit int; "12x" gives 12.
    while (digits < text.size() && digits < 9 && text[digits] >= QLatin1Char('0') && text[digits] <= QLatin1Char('9'))
        ++digits;
    return text.left(digits).toInt();
}

bool IsLocalWorkingPath(const QString& path)
{
    // Needed besides the absolute test because Qt on Windows counts "C:/work" as absolute.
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
        if (item->ItemType() == sourcesafe::SourceSafeItem::Project)
            return {};
        const QString local = item->LocalPath();
        return IsLocalWorkingPath(local) ? local : QString();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace qm::tools
