// SPDX-License-Identifier: MIT
// EnteredProjects: the projects a walk has entered, and whether it may enter one more. A walk
// never enters a project twice (SourceSafe shares files, never projects: one met again by another
// path is damage, and would make a project listed under many paths cost as much as all of them)
// nor deeper than any real path. What it passes over goes to the developers' trace.
#pragma once

#include "sourcesafe/SourceSafeItem.h"

#include <QString>

#include <cstddef>
#include <set>

namespace qm::report {

class EnteredProjects
{
public:
    // True when the project at path, depth projects below where the walk began, may be entered;
    // it then counts as entered.
    bool Enter(const sourcesafe::SourceSafeItem& project, const QString& path, std::size_t depth);

private:
    std::set<QString> m_Physical;
};

} // namespace qm::report
