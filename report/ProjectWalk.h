// SPDX-License-Identifier: MIT
// ProjectWalk: the walk over the children of the projects a walk enters, depth-first and
// pre-order. It keeps its own stack, so that no depth of projects can exhaust the thread's, and
// enters no project twice nor deeper than a path reaches (EnteredProjects). What it passes over
// goes to the developers' trace: a child whose name cannot be part of a path, and the rest of a
// project whose children cannot be read, after which the walk goes on in the enclosing project.
#pragma once

#include "report/EnteredProjects.h"
#include "sourcesafe/SourceSafeItem.h"
#include "sourcesafe/SourceSafeItems.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace qm::report {

class ProjectWalk
{
public:
    // When a project's child count is read: once as the project is entered, or again before
    // every child.
    enum class Counting
    {
        OnEntry,
        BeforeEveryChild
    };

    // includeDeleted: whether a project's deleted children are walked too.
    ProjectWalk(bool includeDeleted, Counting counting);

    // Puts the project's children first in the walk, before the rest of the enclosing project's.
    // False when the project may not be entered; one whose children cannot be read counts as
    // entered, with none.
    bool Enter(const sourcesafe::SourceSafeItem& project, const QString& path);
    // The path of the next child to visit; nothing when the walk is over.
    std::optional<QString> NextChild();

private:
    struct Project
    {
        QString Path;
        std::unique_ptr<sourcesafe::SourceSafeItems> Children;
        int Count = 0;
        int Next = 1;
    };

    // The projects entered and not finished, innermost last.
    std::vector<Project> m_Projects;
    EnteredProjects m_Entered;
    bool m_IncludeDeleted;
    Counting m_Counting;
};

} // namespace qm::report
