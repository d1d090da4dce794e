// SPDX-License-Identifier: MIT
#include "report/EnteredProjects.h"

#include "report/ReportTrace.h"
#include "sourcesafe/FailureTrace.h"
#include "sourcesafe/ItemPaths.h"

namespace qm::report {

// Turns down a project that lies too deep or was met before; the depth is tested first, so a
// project refused for it is not recorded and may still be entered by a shorter path.
bool EnteredProjects::Enter(const sourcesafe::SourceSafeItem& project, const QString& path, std::size_t depth)
{
    if (depth >= static_cast<std::size_t>(sourcesafe::MaxPathDepth)) {
        sourcesafe::TracePassedOver(ReportTrace, path, QStringLiteral("the project lies deeper than a path can reach"));
        return false;
    }
    // An empty physical name cannot tell projects apart, so such a project is neither recorded nor
    // refused as a repeat.
    const QString physical = project.PhysicalName();
    if (!physical.isEmpty() && !m_Physical.insert(physical).second) {
        sourcesafe::TracePassedOver(
            ReportTrace, path, QStringLiteral("the project %1 was entered already by another path").arg(physical));
        return false;
    }
    return true;
}

} // namespace qm::report
