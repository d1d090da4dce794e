/*
 * Turns the labels of a query's window into dates by walking the project tree with a stack of its
 * own. ResolveLabelBounds calls FindLabel for each bound the window uses; FindLabel loops over the
 * stack and hands each child's path to SearchItem, which either reads a file's history or pushes a
 * project for the loop to go through. A date of 0.0 days means not found throughout, and the first
 * other date ends the walk.
 */
#include "report/LabelSearch.h"

#include "report/EnteredProjects.h"
#include "report/ReportHost.h"
#include "report/ReportTrace.h"
#include "report/VersionMatching.h"
#include "report/WaitCursor.h"
#include "sourcesafe/FailureTrace.h"
#include "sourcesafe/ItemPaths.h"
#include "sourcesafe/SourceSafeItems.h"

#include <memory>
#include <vector>

namespace qm::report {

static bool Found(const OleDate& date)
{
    return date.Days() != 0.0;
}

static QString NotFoundMessage(const QString& label)
{
    return QStringLiteral("The label '%1' could not be found in the selected project").arg(label);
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
    case query::DateWindow::Between: {
        // With one file carrying the after label on days 10 and 20 and the before label on days 30
        // and 40, this window runs from 20 to 30. After alone would start at 10, and Before alone
        // would end at 40.
        query.AfterDate = FindLabel(projectPath, query.AfterLabel, LabelChoice::Newest);
        // Searched even when the after label is missing, so that the message can name both.
        query.BeforeDate = FindLabel(projectPath, query.BeforeLabel, LabelChoice::Oldest);
        const bool afterFound = Found(query.AfterDate);
        const bool beforeFound = Found(query.BeforeDate);
        bounds.MayRun = afterFound && beforeFound;
        if (!afterFound && !beforeFound)
            bounds.Message =
                QStringLiteral("Neither the label '%1' nor the label '%2' could be found in the selected project")
                    .arg(query.BeforeLabel, query.AfterLabel);
        else if (!beforeFound)
            bounds.Message = NotFoundMessage(query.BeforeLabel);
        else if (!afterFound)
            bounds.Message = NotFoundMessage(query.AfterLabel);
        break;
    }
    // MayRun stays false and the message empty, so the run ends without telling the user anything.
    default:
        break;
    }
    return bounds;
}

// The projects whose children are being searched, innermost last, and every project entered.
struct LabelSearch::Search
{
    struct Project
    {
        QString Path;
        std::unique_ptr<sourcesafe::SourceSafeItems> Children;
        // Children are numbered from 1: a project with two children is finished when Next reaches
        // 3.
        int Next = 1;
    };
    std::vector<Project> Projects;
    EnteredProjects Entered;
};

OleDate LabelSearch::FindLabel(const QString& path, const QString& label, LabelChoice choice)
{
    WaitCursor wait(m_Host);
    // Made anew for each label, so the second search of a Between window can enter the projects
    // the first one entered.
    Search search;
    OleDate date = SearchItem(path, label, choice, search);
    while (!Found(date) && !search.Projects.empty()) {
        Search::Project& project = search.Projects.back();
        QString childPath;
        try {
            // The count is read again before every child.
            if (project.Next > project.Children->Count()) {
                search.Projects.pop_back();
                continue;
            }
            // Next moves on before ChildAt runs, so a child passed over below is not met again,
            // and when ChildAt throws, its number is Next - 1 in the trace.
            const sourcesafe::SourceSafeItem& child = project.Children->ChildAt(project.Next++);
            // Its path would name its parent, another item or nothing: the child is passed over.
            if (!sourcesafe::IsPathPart(child.Name())) {
                sourcesafe::TracePassedOver(
                    ReportTrace, child.ItemPath(), sourcesafe::NotAPathPartMessage(child.Name()));
                continue;
            }
            childPath = child.ItemPath();
        } catch (const sourcesafe::SourceSafeError& failure) {
            // The search of this project ends; the enclosing one goes on.
            sourcesafe::TraceFailure(
                ReportTrace, QStringLiteral("child %1 of %2").arg(project.Next - 1).arg(project.Path), failure);
            search.Projects.pop_back();
            continue;
        }
        // This call can push onto Projects, which may move its elements and leave the project
        // reference dangling; nothing may use that reference afterwards.
        date = SearchItem(childPath, label, choice, search);
    }
    return date;
}

OleDate LabelSearch::SearchItem(const QString& path, const QString& label, LabelChoice choice, Search& search)
{
    WaitCursor wait(m_Host);
    // The text says project also when the path is a file's.
    m_Host.StatusChanged(QStringLiteral("Looking for label '%1' in project '%2'").arg(label, path));

    OleDate date;
    try {
        const auto item = m_Session.GetItem(path, false);
        if (!m_Host.PumpMessages())
            return date;
        if (item->ItemType() == sourcesafe::SourceSafeItem::Project) {
            // The stack's size before the push is the depth: 0 for the project the search began
            // with, 1 for a project directly below it.
            if (!search.Entered.Enter(*item, path, search.Projects.size()))
                return date;
            // Pushed only once its children were obtained: if GetChildren throws, the stack is
            // unchanged and the loop goes on with the enclosing project.
            Search::Project project;
            project.Path = path;
            project.Children = item->GetChildren(false);
            search.Projects.push_back(std::move(project));
            return date;
        }
        for (const sourcesafe::SourceSafeVersion& version : item->GetVersions()) {
            if (!version.Label.isEmpty() && SameTextIgnoringCase(version.Label, label)) {
                // Versions come newest first, so Newest returns at the first match while Oldest
                // overwrites the date until the history ends: matches on days 20 and then 10 leave
                // 10.
                date = version.Date;
                if (choice == LabelChoice::Newest)
                    return date;
            }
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
