// SPDX-License-Identifier: MIT
// LabelSearch: finds the dates at which the labels of a query's window were applied, searching
// the selected project and every subproject, and says which labels could not be found.
#pragma once

#include "common/OleDate.h"
#include "query/ReportQuery.h"
#include "sourcesafe/SourceSafeSession.h"

#include <QString>

namespace qm::report {

class ProjectWalk;
class ReportHost;

// Which application of a label counts when one file's history carries it more than once.
enum class LabelChoice
{
    Newest,
    Oldest
};

struct LabelBounds
{
    bool MayRun = false;
    // What the report shows when a label is missing; empty when there is nothing to say.
    QString Message;
};

class LabelSearch
{
public:
    LabelSearch(ReportHost& host, const sourcesafe::SourceSafeSession& session);

    // Replaces the query's AfterDate and BeforeDate by the dates of its labels. A single bound
    // takes the application that widens the window, the two bounds of Between those that narrow it.
    LabelBounds ResolveLabelBounds(query::ReportQuery& query, const QString& projectPath);

    // The date of the label in the first file, depth-first from path, whose history carries it
    // (compared as a whole text, ignoring case); 0.0 when it is not found, when the search fails
    // or when it is stopped first. Deleted items and projects' own histories are not searched.
    OleDate FindLabel(const QString& path, const QString& label, LabelChoice choice);

private:
    // One item of the search looked up by its path: a file's history is searched, a project
    // entered.
    OleDate SearchItem(const QString& path, const QString& label, LabelChoice choice, ProjectWalk& walk);

    ReportHost& m_Host;
    const sourcesafe::SourceSafeSession& m_Session;
};

} // namespace qm::report
