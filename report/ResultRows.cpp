// SPDX-License-Identifier: MIT
#include "report/ResultRows.h"

#include "report/ReportHost.h"
#include "report/VersionMatching.h"

#include <QCoreApplication>

namespace qm::report {

// Each accepted version passes through AddResultRow, which drops undated ones, splits the path,
// builds the record and hands it to the host. The split of the last path is kept in m_LastPath, so
// consecutive rows of one file reuse its texts. A new count goes out only after the host has taken
// the row.
ResultRows::ResultRows(ReportHost& host) : m_Host(host) {}

ResultRows::SplitPath ResultRows::Split(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "$/A/b.c" gives the name "b.c" and the folder "$/A". Without a slash the index is -1, so
    // mid(0) makes the whole text the name and the folder stays empty.
    return {path, path.mid(slash + 1), slash < 0 ? QString() : path.left(slash)};
}

VersionRecord ResultRows::MakeRecord(const QString& path, const sourcesafe::SourceSafeVersion& version, ActionKind kind)
{
    return MakeRecord(Split(path), version, kind);
}

VersionRecord
ResultRows::MakeRecord(const SplitPath& path, const sourcesafe::SourceSafeVersion& version, ActionKind kind)
{
    VersionRecord record;
    record.Name = path.Name;
    record.Path = path.Folder;
    record.Kind = kind;
    // The remaining fields keep the defaults of VersionRecord.
    if (kind == ActionKind::DeletedItem)
        return record;
    record.User = version.User;
    record.VersionNumber = version.VersionNumber;
    // The whole day, so that two versions of one day sort as equal.
    record.Date = version.Date.DatePart();
    record.Moment = version.Date;
    record.Comment = VersionCommentText(version);
    record.Label = version.Label;
    return record;
}

QString ResultRows::FoundText(int rowCount)
{
    return QCoreApplication::translate("ResultRows", "Files Found: %1").arg(rowCount);
}

void ResultRows::AddResultRow(const QString& path, const sourcesafe::SourceSafeVersion& version, ActionKind kind)
{
    // Written as a negation so that a NaN date is turned away too.
    if (!(version.Date.Days() > 0.0))
        return;
    if (path != m_LastPath.Whole)
        m_LastPath = Split(path);
    const VersionRecord record = MakeRecord(m_LastPath, version, kind);
    // A negative result means no row was added, so the count has not changed.
    if (m_Host.AppendRow(record) < 0)
        return;
    // The host shows the count at its own pace; a row only changes it.
    if (m_Host.ShowsCount())
        m_Host.CountChanged(FoundText(m_Host.RowCount()));
}

} // namespace qm::report
