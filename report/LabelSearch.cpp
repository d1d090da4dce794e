// SPDX-License-Identifier: MIT
#include "report/LabelSearch.h"

#include "report/ProjectWalk.h"
#include "report/ReportHost.h"
#include "report/ReportTrace.h"
#include "report/VersionMatching.h"
#include "report/WaitCursor.h"
#include "sourcesafe/FailureTrace.h"

#include <QCoreApplication>

#include <optional>

namespace qm::report {

// Turns the labels that bound a query's window into dates and writes them into the query itself.
// Each label gets a walk of its own: the starting path is searched first, then the children the
// walk hands out, until one yields a date or the walk runs out. A date of 0.0 means not found
// throughout, so the search goes on past it and a bound that keeps it stops the report.
static bool Found(const OleDate& date)
{
    return date.Days() != 0.0;
}

static QString NotFoundMessage(const QString& label)
{
    return QCoreApplication::translate("LabelSearch", "The label '%1' could not be found in the selected project")
        .arg(label);
}

LabelSearch::LabelSearch(ReportHost& host, const sourcesafe::SourceSafeSession& session)
    : m_Host(host), m_Session(session)
{
}

LabelBounds LabelSearch::ResolveLabelBounds(query::ReportQuery& query, const QString& projectPath)
{
    LabelBounds bounds;
    switch (query.DateFilter) {
    case query::DateWindow::After:
        query.AfterDate = FindLabel(projectPath, query.AfterLabel, LabelChoice::Oldest);
        bounds.MayRun = Found(query.AfterDate);
        if (!bounds.MayRun)
            bounds.Message = NotFoundMessage(query.AfterLabel);
        break;
    case query::DateWindow::Before:
        query.BeforeDate = FindLabel(projectPath, query.BeforeLabel, LabelChoice::Newest);
        bounds.MayRun = Found(query.BeforeDate);
        if (!bounds.MayRun)
            bounds.Message = NotFoundMessage(query.BeforeLabel);
        break;
    // With the first label applied on days 10 and 20 of one file and the second on days 30 and 40
    // of another, the window runs from 20 to 30.
    case query::DateWindow::Between: {
        query.AfterDate = FindLabel(projectPath, query.AfterLabel, LabelChoice::Newest);
        // Searched even when the first label was missing, so that the message can name both.
        query.BeforeDate = FindLabel(projectPath, query.BeforeLabel, LabelChoice::Oldest);
        const bool afterFound = Found(query.AfterDate);
        const bool beforeFound = Found(query.BeforeDate);
        bounds.MayRun = afterFound && beforeFound;
        if (!afterFound && !beforeFound)
            bounds.Message =
                QCoreApplication::translate(
                    "LabelSearch", "Neither the label '%1' nor the label '%2' could be found in the selected project")
                    .arg(query.BeforeLabel, query.AfterLabel);
        else if (!beforeFound)
            bounds.Message = NotFoundMessage(query.BeforeLabel);
        else if (!afterFound)
            bounds.Message = NotFoundMessage(query.AfterLabel);
        break;
    }
    // There is no bound to look up here: MayRun stays false and the message empty.
    default:
        break;
    }
    return bounds;
}

OleDate LabelSearch::FindLabel(const QString& path, const QString& label, LabelChoice choice)
{
    WaitCursor wait(m_Host);
    ProjectWalk walk(false, ProjectWalk::Counting::BeforeEveryChild);
    OleDate date = SearchItem(path, label, choice, walk);
    // The first file with the label decides; later files are not compared with it, even if theirs
    // is older or newer.
    while (!Found(date)) {
        const std::optional<QString> child = walk.NextChild();
        if (!child)
            break;
        date = SearchItem(*child, label, choice, walk);
    }
    return date;
}

OleDate LabelSearch::SearchItem(const QString& path, const QString& label, LabelChoice choice, ProjectWalk& walk)
{
    WaitCursor wait(m_Host);
    // The text says project also when the path is a file's.
    m_Host.StatusChanged(
        QCoreApplication::translate("LabelSearch", "Looking for label '%1' in project '%2'").arg(label, path));

    OleDate date;
    try {
        const auto item = m_Session.GetItem(path, false);
        if (!m_Host.PumpMessages())
            return date;
        if (item->ItemType() == sourcesafe::SourceSafeItem::Project) {
            // Entering only lines up the children; the date returned is still the not-found one,
            // which makes FindLabel ask the walk for the first of them. A project that is refused
            // adds none.
            walk.Enter(*item, path);
            return date;
        }
        // Versions come newest first. If versions 9 and 4 carry the label, Newest returns at 9,
        // while Oldest notes 9, reads on and ends with the date of 4.
        for (const sourcesafe::SourceSafeVersion& version : item->GetVersions()) {
            if (!version.Label.isEmpty() && SameTextIgnoringCase(version.Label, label)) {
                date = version.Date;
                if (choice == LabelChoice::Newest)
                    return date;
            }
            // A stop during an Oldest search returns the match noted so far, which need not be the
            // oldest.
            if (!m_Host.PumpMessages())
                return date;
        }
    } catch (const sourcesafe::SourceSafeError& failure) {
        // The search of this item ends with what it found so far; the enclosing one goes on.
        sourcesafe::TraceFailure(ReportTrace, path, failure);
    }
    return date;
}

} // namespace qm::report
