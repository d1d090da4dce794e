// SPDX-License-Identifier: MIT
#include "results/FolderCopy.h"

#include "common/FileReplacement.h"
#include "common/FittingName.h"
#include "common/FolderHandle.h"
#include "tools/LocalNames.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

namespace qm::results {

// Writes the fetched version of each row into a chosen folder and tallies what became of every
// row. CopyRows takes a row through the name check, the deletion check, the fetch, the descent
// through its project folders and the replacement of the file; the first stage that fails adds to
// one counter, and the loop goes on with the next row. CountWriteFailure splits failed writes into
// links and other errors. Message turns the finished counters into text, so it is meant for the
// outcome CopyRows returned. The fetch and the file calls are held by reference and must outlive
// the object.
FolderCopy::FolderCopy(const tools::VersionFetch& fetch, QString folder, bool retainStructure, FileCalls& calls)
    : m_Fetch(fetch), m_Folder(std::move(folder)), m_RetainStructure(retainStructure), m_Calls(calls)
{
    // A lone "/" stays, since the loop stops at one character: "/tmp/out//" becomes "/tmp/out" and
    // "///" becomes "/".
    while (m_Folder.size() > 1 && m_Folder.endsWith(QLatin1Char('/')))
        m_Folder.chop(1);
}

static void CountWriteFailure(CopyOutcome& outcome, const FileFailure& failure)
{
    // A link has its own counter and its own sentence in Message, so it neither adds to
    // WriteFailed nor becomes the failure quoted there.
    if (failure.What == FileFailure::Kind::Link) {
        ++outcome.LinkInWay;
        return;
    }
    ++outcome.WriteFailed;
    if (!outcome.FirstWriteFailure)
        outcome.FirstWriteFailure = failure;
}

CopyOutcome FolderCopy::CopyRows(const std::vector<CopyRow>& rows, const std::function<bool(int done)>& progress) const
{
    CopyOutcome outcome;
    outcome.Rows = static_cast<int>(rows.size());
    const FolderHandle chosen = FolderHandle::Open(m_Folder, m_Calls);
    // Flattening: which file (its "$/" path) each destination last received.
    QHash<QString, QString> writtenBy;
    for (int done = 0; done < outcome.Rows; ++done) {
        // Asked before the row is touched, so the current row counts as not reached: stopped at
        // done = 3 of 10, NotReached is 7. This return also skips the final progress call.
        if (progress && !progress(done)) {
            outcome.NotReached = outcome.Rows - done;
            return outcome;
        }
        const CopyRow& row = rows[static_cast<std::size_t>(done)];
        // Names are checked before anything is fetched or written, because they become parts of a
        // local path. A deleted row with a bad name counts only in BadNames.
        const std::optional<QStringList> folders = tools::ProjectFolders(row.Path);
        if (!folders || !tools::IsLocalName(row.Name)) {
            ++outcome.BadNames;
            continue;
        }
        if (!row.VersionNumber) {
            ++outcome.Deleted;
            continue;
        }
        // The fetch comes before the descent into the project folders, so a row whose fetch fails
        // touches none of them. An empty file is still a value and goes on to be written.
        const std::optional<QByteArray> content = m_Fetch.ReadVersion(row.Name, row.Path, *row.VersionNumber);
        if (!content) {
            ++outcome.FetchFailed;
            continue;
        }
        bool shortened = false;
        std::optional<FolderHandle> level;
        if (m_RetainStructure) {
            for (const QString& folder : *folders) {
                // This may refer to the handle inside level, which the assignment below replaces
                // once Subfolder has returned, so above is not to be used after that. The name
                // limit is asked of each level in turn.
                const FolderHandle& above = level ? *level : chosen;
                const QString fitting = FittingName(folder, QString(), above.NameLimit());
                shortened = shortened || fitting != folder;
                level = above.Subfolder(fitting);
            }
        }
        const FolderHandle& here = level ? *level : chosen;
        const QString name = FittingName(row.Name, QString(), here.NameLimit());
        shortened = shortened || name != row.Name;
        FileReplacement copy(here, name);
        // Commit runs only after a successful Write. A row that fails here is not counted in
        // Shortened either, even if its name was cut.
        if (!copy.Write(*content) || !copy.Commit()) {
            CountWriteFailure(outcome, copy.Failure());
            continue;
        }
        ++outcome.Copied;
        if (shortened)
            ++outcome.Shortened;
        // The key is the destination after any shortening. Another version of the same file does
        // not count as a replacement, but a different file does: x.c from projects a, b and a
        // again gives Replaced = 2.
        if (!m_RetainStructure) {
            const QString file = row.Path + QLatin1Char('/') + row.Name;
            const auto previous = writtenBy.constFind(copy.Path());
            if (previous != writtenBy.constEnd() && previous.value() != file)
                ++outcome.Replaced;
            writtenBy.insert(copy.Path(), file);
        }
    }
    // The answer is ignored here, as there is no row left to stop.
    if (progress)
        progress(outcome.Rows);
    return outcome;
}

static QString RowsText(int count)
{
    return count == 1 ? QCoreApplication::translate("FolderCopy", "1 row")
                      : QCoreApplication::translate("FolderCopy", "%1 rows").arg(count);
}

QString CopyOutcome::Message() const
{
    QStringList lines;
    if (BadNames > 0)
        lines << QCoreApplication::translate(
                     "FolderCopy",
                     "%1 not copied: the file or project name is not one this computer can use as a "
                     "file name (\"..\", \".\", an empty name, or a name holding \"/\", \"\\\" or a "
                     "NUL character).")
                     .arg(RowsText(BadNames));
    if (Deleted > 0)
        lines << QCoreApplication::translate("FolderCopy",
                                             "%1 not copied: the file is deleted, so it has no version to fetch.")
                     .arg(RowsText(Deleted));
    if (FetchFailed > 0)
        lines << QCoreApplication::translate("FolderCopy",
                                             "%1 not copied: the version could not be fetched from SourceSafe.")
                     .arg(RowsText(FetchFailed));
    // The failure is tested along with the count because it is dereferenced below.
    if (WriteFailed > 0 && FirstWriteFailure)
        lines << QCoreApplication::translate(
                     "FolderCopy", "%1 not copied: the file could not be written to the folder (%2\"%3\": %4).")
                     .arg(RowsText(WriteFailed),
                          WriteFailed == 1 ? QString() : QCoreApplication::translate("FolderCopy", "the first, "),
                          FirstWriteFailure->Path,
                          FirstWriteFailure->Reason());
    if (LinkInWay > 0)
        lines << QCoreApplication::translate(
                     "FolderCopy",
                     "%1 not copied: a symbolic link stands where the file or one of its folders would go; "
                     "it is not followed, so that nothing outside the folder is written.")
                     .arg(RowsText(LinkInWay));
    if (NotReached > 0)
        lines << QCoreApplication::translate("FolderCopy", "%1 not copied: the copy was cancelled.")
                     .arg(RowsText(NotReached));
    if (Replaced > 0)
        lines << QCoreApplication::translate(
                     "FolderCopy",
                     "%1 copied over a file of the same name that another row had copied before, "
                     "which is lost from the folder.")
                     .arg(RowsText(Replaced));
    if (Shortened > 0)
        lines << QCoreApplication::translate(
                     "FolderCopy",
                     "%1 copied under a shorter name: the file or project name is longer than the "
                     "folder's file system takes, so its start is kept, with a mark and its extension.")
                     .arg(RowsText(Shortened));
    if (lines.isEmpty())
        return {};
    // Added last, since the total is wanted only when some other line follows it: "3 of 5 rows
    // copied."
    lines.prepend(QCoreApplication::translate("FolderCopy", "%1 of %2 copied.").arg(Copied).arg(RowsText(Rows)));
    return lines.join(QStringLiteral("\n\n"));
}

} // namespace qm::results
