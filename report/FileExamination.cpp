// SPDX-License-Identifier: MIT
#include "report/FileExamination.h"

#include "common/Text.h"
#include "report/ReportHost.h"
#include "report/ReportTrace.h"
#include "report/ResultRows.h"
#include "report/VersionMatching.h"
#include "report/WaitCursor.h"
#include "sourcesafe/FailureTrace.h"

namespace qm::report {

// What one examination knows; nothing is kept from one file to the next.
struct FileExamination::Examination
{
    const QString& Path;
    const query::ReportQuery& Query;
    bool Deleted;
    QString UserName;
    bool LabelFound = false;
};

FileExamination::FileExamination(ReportHost& host, ResultRows& rows) : m_Host(host), m_Rows(rows) {}

void FileExamination::ExamineFile(const sourcesafe::SourceSafeItem& file,
                                  const QString& path,
                                  const query::ReportQuery& query,
                                  bool deleted)
{
    WaitCursor wait(m_Host);
    try {
        // Versions are judged as they would be read one at a time: those above a failure first,
        // and the failure ends the examination only when the scan reaches it.
        const sourcesafe::VersionHistory history = file.ReadVersions();
        Examination examination{path, query, deleted, UserFilterName(m_Host, query)};
        const ActionWords words{m_Host.CreatedAction(), m_Host.CheckedInAction(), m_Host.LabeledAction()};
        for (const sourcesafe::SourceSafeVersion& version : history.Versions) {
            const ActionKind kind = deleted ? ActionKind::DeletedItem : ClassifyAction(version, words);
            if (ApplyRule(examination, version, kind))
                return;
            if (!m_Host.PumpMessages())
                return;
        }
        if (history.Failure)
            throw *history.Failure;
    } catch (const sourcesafe::SourceSafeError& failure) {
        // A file that cannot be read is passed over; the walk goes on.
        sourcesafe::TraceFailure(ReportTrace, path, failure);
    }
}

bool FileExamination::ApplyRule(Examination& examination, const sourcesafe::SourceSafeVersion& version, ActionKind kind)
{
    switch (examination.Query.FindFilter) {
    case query::FindKind::LastModified:
    case query::FindKind::AllVersions:
        return ApplyWindowRule(examination, version, kind);
    case query::FindKind::LabelsContaining:
        if (examination.Deleted)
            return false;
        // Once a label matched, the next version of an accepted kind is reported, whatever its
        // own label: a matching label version of kind Other hands over to the one below it.
        if (!examination.LabelFound)
            examination.LabelFound = LabelMatches(version, examination.Query);
        if (examination.LabelFound &&
            (kind == ActionKind::Created || kind == ActionKind::CheckedIn || kind == ActionKind::Labeled)) {
            m_Rows.AddResultRow(examination.Path, version, kind);
            return true;
        }
        return false;
    case query::FindKind::CommentsContaining:
        if (examination.Deleted)
            return false;
        if (ToUpperForMatching(Trim(VersionCommentText(version))).contains(examination.Query.MatchLabel)) {
            m_Rows.AddResultRow(examination.Path, version, kind);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool FileExamination::ApplyWindowRule(Examination& examination,
                                      const sourcesafe::SourceSafeVersion& version,
                                      ActionKind kind)
{
    const bool acceptable = kind == ActionKind::Created || kind == ActionKind::CheckedIn ||
                            (kind == ActionKind::DeletedItem && !m_Host.IgnoreDeleted());
    if (!acceptable)
        return false;
    if (!examination.UserName.isEmpty() && !SameTextIgnoringCase(examination.UserName, version.User))
        return false;
    bool stop = false;
    if (InDateWindow(version, examination.Query)) {
        m_Rows.AddResultRow(examination.Path, version, kind);
        stop = examination.Query.FindFilter == query::FindKind::LastModified;
    }
    // A deleted file is judged by its newest version of the wanted user alone.
    return stop || examination.Deleted;
}

} // namespace qm::report
