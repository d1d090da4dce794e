// SPDX-License-Identifier: MIT
#include "report/ProjectWalk.h"

#include "report/ReportTrace.h"
#include "sourcesafe/FailureTrace.h"
#include "sourcesafe/ItemPaths.h"
#include "sourcesafe/SourceSafeSession.h"

namespace qm::report {

ProjectWalk::ProjectWalk(bool includeDeleted, Counting counting)
    : m_IncludeDeleted(includeDeleted), m_Counting(counting)
{
}

bool ProjectWalk::Enter(const sourcesafe::SourceSafeItem& project, const QString& path)
{
    if (!m_Entered.Enter(project, path, m_Projects.size()))
        return false;
    try {
        Project children;
        children.Path = path;
        children.Children = project.GetChildren(m_IncludeDeleted);
        if (m_Counting == Counting::OnEntry)
            children.Count = children.Children->Count();
        m_Projects.push_back(std::move(children));
    } catch (const sourcesafe::SourceSafeError& failure) {
        // This project's walk ends before it began; the walk goes on in the enclosing project.
        sourcesafe::TraceFailure(ReportTrace, path, failure);
    }
    return true;
}

std::optional<QString> ProjectWalk::NextChild()
{
    while (!m_Projects.empty()) {
        Project& project = m_Projects.back();
        try {
            const int count = m_Counting == Counting::OnEntry ? project.Count : project.Children->Count();
            if (project.Next > count) {
                m_Projects.pop_back();
                continue;
            }
            const sourcesafe::SourceSafeItem& child = project.Children->ChildAt(project.Next++);
            // Its path would name its parent, another item or nothing: the child is passed over.
            if (!sourcesafe::IsPathPart(child.Name())) {
                sourcesafe::TracePassedOver(
                    ReportTrace, child.ItemPath(), sourcesafe::NotAPathPartMessage(child.Name()));
                continue;
            }
            return child.ItemPath();
        } catch (const sourcesafe::SourceSafeError& failure) {
            // The rest of this project is passed over; the walk goes on in the enclosing project.
            sourcesafe::TraceFailure(
                ReportTrace, QStringLiteral("child %1 of %2").arg(project.Next - 1).arg(project.Path), failure);
            m_Projects.pop_back();
        }
    }
    return std::nullopt;
}

} // namespace qm::report
