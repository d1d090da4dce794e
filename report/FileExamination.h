// SPDX-License-Identifier: MIT
// FileExamination: reads one file's versions, newest first, and adds a row for each version
// that the query's find kind accepts.
#pragma once

#include "query/ReportQuery.h"
#include "results/ActionKind.h"
#include "sourcesafe/SourceSafeItem.h"

#include <QString>

namespace qm::report {

// What a version did is the results row's own type.
using results::ActionKind;

class ReportHost;
class ResultRows;

class FileExamination
{
public:
    FileExamination(ReportHost& host, ResultRows& rows);

    // deleted: the file was reached only as a deleted item. A failure of SourceSafe ends the
    // examination silently; the rows added before it stay.
    void ExamineFile(const sourcesafe::SourceSafeItem& file,
                     const QString& path,
                     const query::ReportQuery& query,
                     bool deleted);

private:
    struct Examination;

    // Applies the find kind's rule to one version; returns whether the scan of the file stops.
    bool ApplyRule(Examination& examination, const sourcesafe::SourceSafeVersion& version, ActionKind kind);
    bool ApplyWindowRule(Examination& examination, const sourcesafe::SourceSafeVersion& version, ActionKind kind);

    ReportHost& m_Host;
    ResultRows& m_Rows;
};

} // namespace qm::report
