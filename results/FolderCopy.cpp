/*
 * Copies versions of files, one per row, into a local folder and counts what became of each row.
 * CopyRows works through the rows in order: DestinationPath checks the names, the version is
 * fetched to a temporary file, and WriteCopy writes its content to the destination. A row that
 * fails is counted and skipped, and the rest go on. Copied, BadNames, Deleted, FetchFailed,
 * WriteFailed and NotReached therefore add up to Rows; Replaced is extra, counting rows already in
 * Copied. Message turns the counts into text.
 */
#include "results/FolderCopy.h"

#include "common/CreateFolderPath.h"
#include "tools/LocalNames.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>

namespace qm::results {

FolderCopy::FolderCopy(const tools::VersionFetch& fetch, QString folder, bool retainStructure)
    : m_Fetch(fetch), m_Folder(std::move(folder)), m_RetainStructure(retainStructure)
{
    // A lone "/" keeps its slash, so the root can be the folder; "/out//" becomes "/out".
    while (m_Folder.size() > 1 && m_Folder.endsWith(QLatin1Char('/')))
        m_Folder.chop(1);
}

std::optional<QString> FolderCopy::DestinationPath(const CopyRow& row) const
{
    const std::optional<QStringList> folders = tools::ProjectFolders(row.Path);
    if (!folders || !tools::IsLocalName(row.Name))
        return std::nullopt;
    // The root becomes an empty prefix, or the path would start with "//". With "/out", folders
    // App and Src and the name a.c, the result is "/out/App/Src/a.c", or "/out/a.c" when
    // flattening.
    QString path = m_Folder == QLatin1String("/") ? QString() : m_Folder;
    if (m_RetainStructure) {
        for (const QString& folder : *folders)
            path += QLatin1Char('/') + folder;
    }
    return path + QLatin1Char('/') + row.Name;
}

bool FolderCopy::WriteCopy(const QString& fetched, const QString& destination)
{
    QFile source(fetched);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile replaces the destination only on commit, so a failed read or write leaves an
    // earlier file there as it was.
    QSaveFile copy(destination);
    if (!copy.open(QIODevice::WriteOnly))
        return false;
    const QByteArray content = source.readAll();
    if (source.error() != QFileDevice::NoError || copy.write(content) != content.size())
        return false;
    return copy.commit();
}

CopyOutcome FolderCopy::CopyRows(const std::vector<CopyRow>& rows, const std::function<bool(int done)>& progress) const
{
    CopyOutcome outcome;
    outcome.Rows = static_cast<int>(rows.size());
    // Flattening: which file (its "$/" path) each destination last received.
    QHash<QString, QString> writtenBy;
    for (int done = 0; done < outcome.Rows; ++done) {
        if (progress && !progress(done)) {
            // The row at done has not been started: stopping at 3 of 10 leaves 7 not reached, and
            // earlier copies stay.
            outcome.NotReached = outcome.Rows - done;
            return outcome;
        }
        const CopyRow& row = rows[static_cast<std::size_t>(done)];
        const std::optional<QString> destination = DestinationPath(row);
        if (!destination) {
            ++outcome.BadNames;
            continue;
        }
        if (row.Version.trimmed().isEmpty()) {
            ++outcome.Deleted;
            continue;
        }
        const QString fetched = m_Fetch.FetchVersionToTemp(row.Name, row.Path, tools::VersionNumberOf(row.Version));
        if (fetched.isEmpty()) {
            ++outcome.FetchFailed;
            continue;
        }
        // A folder that cannot be made shows up below, when WriteCopy fails to open the
        // destination.
        CreateFolderPath(destination->left(destination->lastIndexOf(QLatin1Char('/'))));
        const bool written = WriteCopy(fetched, *destination);
        // Done before the result is looked at, so that the temporary file goes after a failed
        // write too.
        QFile::remove(fetched);
        if (!written) {
            ++outcome.WriteFailed;
            continue;
        }
        ++outcome.Copied;
        if (!m_RetainStructure) {
            const QString file = row.Path + QLatin1Char('/') + row.Name;
            const auto previous = writtenBy.constFind(*destination);
            // Another version of the same file is not counted. For $/A/x.c, $/B/x.c and $/A/x.c in
            // turn, the second and third each replace another file's copy, so Replaced is 2.
            if (previous != writtenBy.constEnd() && previous.value() != file)
                ++outcome.Replaced;
            writtenBy.insert(*destination, file);
        }
    }
    // The answer is ignored, as no row is left to stop.
    if (progress)
        progress(outcome.Rows);
    return outcome;
}

static QString RowsText(int count)
{
    return count == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(count);
}

QString CopyOutcome::Message() const
{
    QStringList lines;
    if (BadNames > 0)
        lines << QStringLiteral("%1 not copied: the file or project name is not one this computer can use as a "
                                "file name (\"..\", \".\", an empty name, or a name holding \"/\", \"\\\" or a "
                                "NUL character).")
                     .arg(RowsText(BadNames));
    if (Deleted > 0)
        lines << QStringLiteral("%1 not copied: the file is deleted, so it has no version to fetch.")
                     .arg(RowsText(Deleted));
    if (FetchFailed > 0)
        lines << QStringLiteral("%1 not copied: the version could not be fetched from SourceSafe.")
                     .arg(RowsText(FetchFailed));
    if (WriteFailed > 0)
        lines
            << QStringLiteral("%1 not copied: the file could not be written to the folder.").arg(RowsText(WriteFailed));
    if (NotReached > 0)
        lines << QStringLiteral("%1 not copied: the copy was cancelled.").arg(RowsText(NotReached));
    if (Replaced > 0)
        lines << QStringLiteral("%1 copied over a file of the same name that another row had copied before, "
                                "which is lost from the folder.")
                     .arg(RowsText(Replaced));
    // An empty message means nothing was skipped or replaced; this must be asked before the
    // summary line goes in front.
    if (lines.isEmpty())
        return {};
    lines.prepend(QStringLiteral("%1 of %2 copied.").arg(Copied).arg(RowsText(Rows)));
    return lines.join(QStringLiteral("\n\n"));
}

} // namespace qm::results
