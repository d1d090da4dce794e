#include "sourcesafe/EngineLabels.h"

#include "sourcesafe/EngineVersion.h"
#include "sourcesafe/FailureTrace.h"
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

EngineLabels::~EngineLabels()
{
    // A deep tree's chain is released link by link here, not by each link's destructor in turn.
    std::shared_ptr<EngineLabels> above = std::move(m_Above);
    while (above && above.use_count() == 1)
        above = std::move(above->m_Above);
}

const std::vector<EngineLabels::Label>& EngineLabels::Labels()
{
    // From the top down, so that a deep tree costs no deep recursion.
    std::vector<EngineLabels*> unread;
    for (EngineLabels* project = this; project != nullptr && !project->m_Labels; project = project->m_Above.get())
        unread.push_back(project);
    for (auto project = unread.rbegin(); project != unread.rend(); ++project)
        (*project)->ReadLabels();
    return *m_Labels;
}

void EngineLabels::ReadLabels()
{
    std::vector<Label> labels;
    if (m_Above)
        labels = *m_Above->m_Labels;
    // A project whose history cannot be read gives no labels: its own history reports the
    // damage, and the items below it keep theirs.
    try {
        VersionConverter converter;
        const engine::VersionList versions = m_Database->Versions(m_Project);
        for (const engine::ItemVersion& version : *versions) {
            if (version.IsLabel())
                labels.push_back(Label{version.Time, converter.Convert(version, 0)});
        }
    } catch (const engine::SourceSafeError& failure) {
        TraceFailure(
            SourceSafeTrace, QStringLiteral("the labels of project ") + QString::fromStdString(m_Project), failure);
    }
    std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.Time > b.Time; });
    m_Labels = std::move(labels);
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
