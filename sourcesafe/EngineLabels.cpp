// SPDX-License-Identifier: MIT
#include "sourcesafe/EngineLabels.h"

#include "sourcesafe/EngineVersion.h"
#include "sourcesafe/FailureTrace.h"
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/SourceSafeError.h"

#include <algorithm>

namespace qm::sourcesafe {

// Gathers the label entries of a chain of projects, each linked to the one above, and hands them
// out as one sequence from newest to oldest. Each project reads its own labels once, and a list of
// pointers to such label lists is built from the root down. A cursor merges those lists with a
// heap, one head per list. The cursor and the lists point into the projects' own storage, so the
// chain must outlive them.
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
    // Moving the next link out first leaves the released one with nothing above, so its destructor
    // does not recurse. The walk stops at a link that is still shared.
    while (above && above.use_count() == 1)
        above = std::move(above->m_Above);
}

const std::vector<EngineLabels::Label>& EngineLabels::Own()
{
    if (m_Own)
        return *m_Own;
    std::vector<Label> labels;
    // A project whose history cannot be read gives no labels: its own history reports the
    // damage, and the items below it keep theirs.
    try {
        VersionConverter converter;
        const engine::VersionList versions = m_Database->Versions(m_Project);
        for (const engine::ItemVersion& version : *versions) {
            // Converted with version number 0, as a label gets its number from the item whose
            // history it is merged into.
            if (version.IsLabel())
                labels.push_back(Label{version.Time, converter.Convert(version, 0)});
        }
    } catch (const engine::SourceSafeError& failure) {
        TraceFailure(
            SourceSafeTrace, QStringLiteral("the labels of project ") + QString::fromStdString(m_Project), failure);
    }
    std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.Time > b.Time; });
    labels.shrink_to_fit();
    // Kept even when empty, so a failed read is not repeated. Once set it is not changed, which
    // keeps the pointers in the lists valid.
    m_Own = std::move(labels);
    return *m_Own;
}

const EngineLabels::LabelLists& EngineLabels::Lists()
{
    // From the top down, so that a deep tree costs no deep recursion.
    std::vector<EngineLabels*> unread;
    // Stops at the first project that already has its list; those above it have theirs too.
    for (EngineLabels* project = this; project != nullptr && !project->m_Lists; project = project->m_Above.get())
        unread.push_back(project);
    for (auto at = unread.rbegin(); at != unread.rend(); ++at) {
        EngineLabels& project = **at;
        const std::shared_ptr<const LabelLists> above =
            project.m_Above ? project.m_Above->m_Lists : std::make_shared<const LabelLists>();
        const std::vector<Label>& own = project.Own();
        // With labels on root R and on B but none on A between them, R has the list R, A shares
        // that same list, and B gets R, B. Leaving out empty lists also means a cursor's heads are
        // valid from the start.
        if (own.empty()) {
            project.m_Lists = above;
            continue;
        }
        auto lists = std::make_shared<LabelLists>(*above);
        lists->push_back(&own);
        project.m_Lists = std::move(lists);
    }
    return *m_Lists;
}

EngineLabels::Cursor::Cursor(EngineLabels& labels)
{
    const LabelLists& lists = labels.Lists();
    m_Heads.reserve(lists.size());
    for (std::size_t height = 0; height < lists.size(); ++height)
        m_Heads.push_back(Place{lists[height], 0, height});
    std::make_heap(m_Heads.begin(), m_Heads.end(), After);
}

bool EngineLabels::Cursor::After(const Place& a, const Place& b)
{
    const std::int64_t timeA = Head(a).Time;
    const std::int64_t timeB = Head(b).Time;
    // The standard heap keeps the greatest element in front, so the older label counts as the
    // lesser; at equal times the greater height does.
    return timeA != timeB ? timeA < timeB : a.Height > b.Height;
}

// Needs a cursor that is not at its end. The front list moves to the back, steps to its next label
// and re-enters the heap, or leaves it when used up.
void EngineLabels::Cursor::Pop()
{
    std::pop_heap(m_Heads.begin(), m_Heads.end(), After);
    Place& place = m_Heads.back();
    if (++place.Next == place.Labels->size())
        m_Heads.pop_back();
    else
        std::push_heap(m_Heads.begin(), m_Heads.end(), After);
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
