#include "sourcesafe/EngineLabels.h"

#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>

namespace qm::sourcesafe {

EngineLabels::EngineLabels(std::shared_ptr<engine::Database> database,
                           std::shared_ptr<EngineLabels> above,
                           std::string project)
    : m_Database(std::move(database)), m_Above(std::move(above)), m_Project(std::move(project))
{
}

const std::vector<engine::ItemVersion>& EngineLabels::Labels()
{
    if (m_Labels)
        return *m_Labels;
    std::vector<engine::ItemVersion> labels;
    if (m_Above)
        labels = m_Above->Labels();
    // A project whose history cannot be read gives no labels: its own history reports the
    // damage, and the items below it keep theirs.
    try {
        for (const engine::ItemVersion& version : *m_Database->Versions(m_Project)) {
            if (version.IsLabel())
                labels.push_back(version);
        }
    } catch (const engine::SourceSafeError&) {
    }
    std::stable_sort(labels.begin(), labels.end(), [](const engine::ItemVersion& a, const engine::ItemVersion& b) {
        return a.Time > b.Time;
    });
    m_Labels = std::move(labels);
    return *m_Labels;
}

bool EngineLabels::IsOnPath(const std::string& physical) const
{
    for (const EngineLabels* project = this; project != nullptr; project = project->m_Above.get()) {
        if (project->m_Project == physical)
            return true;
    }
    return false;
}

} // namespace qm::sourcesafe
