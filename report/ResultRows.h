// SPDX-License-Identifier: MIT
// ResultRows: turns each accepted version into a result row (its record; the results make its
// cell texts), appends it to the host's results and keeps the count text up to date.
#pragma once

#include "results/ActionKind.h"
#include "results/VersionRecord.h"
#include "sourcesafe/SourceSafeVersion.h"

#include <QString>

namespace qm::report {

// The rows the report makes are the results store's.
using results::ActionKind;
using results::VersionRecord;

class ReportHost;

class ResultRows
{
public:
    explicit ResultRows(ReportHost& host);

    // Adds the row of one version of the file at path (as the walk reached it); a version dated
    // 1899-12-30 00:00 or earlier gives none.
    void AddResultRow(const QString& path, const sourcesafe::SourceSafeVersion& version, ActionKind kind);

    // The record of a row: for a DeletedItem only its name and path.
    static VersionRecord MakeRecord(const QString& path, const sourcesafe::SourceSafeVersion& version, ActionKind kind);
    // "Files Found: %d".
    static QString FoundText(int rowCount);

private:
    // A file's "$/" path with its two parts, the Name and Path columns.
    struct SplitPath
    {
        QString Whole;
        QString Name;
        QString Folder;
    };
    static SplitPath Split(const QString& path);
    static VersionRecord
    MakeRecord(const SplitPath& path, const sourcesafe::SourceSafeVersion& version, ActionKind kind);

    ReportHost& m_Host;
    // The last row's path: the rows of one file share its texts rather than each holding a copy.
    SplitPath m_LastPath;
};

} // namespace qm::report
