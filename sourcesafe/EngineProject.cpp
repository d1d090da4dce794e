// SPDX-License-Identifier: MIT
#include "sourcesafe/EngineProject.h"

#include "sourcesafe/EngineLabels.h"
#include "sourcesafe/ItemPaths.h"
#include "sourcesafe/engine/Database.h"
#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/SourceSafeError.h"

namespace qm::sourcesafe {

// Holds one project's children and answers lookups by name, so that a path can be followed one
// project at a time. Children and Find first call Refresh, which goes up to the root, compares
// file stamps and calls Read where something changed; Read rebuilds the list, the name index and
// the labels together. Subproject does not refresh, so its index must come from a Find or Children
// call with no newer read in between.
std::shared_ptr<EngineProject> EngineProject::Root(std::shared_ptr<engine::Database> database)
{
    EnginePlace place;
    place.Path = QStringLiteral("$/");
    place.Name = QStringLiteral("$");
    place.Physical = std::string(engine::format::RootPhysicalName);
    place.IsProject = true;
    return std::make_shared<EngineProject>(std::move(database), nullptr, std::move(place));
}

// The parent is held weakly because it owns this project through m_Subprojects; a strong pointer
// back would keep both alive forever.
EngineProject::EngineProject(std::shared_ptr<engine::Database> database,
                             const std::shared_ptr<EngineProject>& parent,
                             EnginePlace place)
    : m_Database(std::move(database)), m_Parent(parent), m_Place(std::move(place))
{
}

const std::vector<EnginePlace>& EngineProject::Children()
{
    Refresh();
    return m_Children;
}

std::optional<std::size_t> EngineProject::Find(const QString& name, bool deleted)
{
    Refresh();
    const auto found = m_ByName.constFind(name.toCaseFolded());
    if (found == m_ByName.cend())
        return std::nullopt;
    // With deleted false and only a deleted match, this returns the empty Live, so the name counts
    // as not found.
    if (found->Live || !deleted)
        return found->Live;
    return found->Deleted;
}

std::shared_ptr<EngineProject> EngineProject::Subproject(std::size_t index)
{
    // Files and damaged entries are refused here too, since Read leaves IsProject false for
    // damage.
    if (index >= m_Children.size() || !m_Children[index].IsProject)
        throw engine::SourceSafeError(engine::ErrorCode::NotFound, "no subproject at index " + std::to_string(index));
    std::shared_ptr<EngineProject>& subproject = m_Subprojects[index];
    if (!subproject)
        subproject = std::make_shared<EngineProject>(m_Database, shared_from_this(), m_Children[index]);
    return subproject;
}

void EngineProject::Refresh()
{
    const engine::Database::CallScope call(*m_Database);
    if (m_Read && m_CheckedCall == m_Database->CurrentCall())
        return;
    // The parent goes first, because Read takes its labels and the check below compares its
    // revision.
    const std::shared_ptr<EngineProject> parent = m_Parent.lock();
    if (parent)
        parent->Refresh();
    // Taken before the list is read: a change in between leaves the older stamp stored, so the
    // next check reads again.
    const engine::FileStamp stamp = m_Database->ItemStamp(m_Place.Physical);
    // If the parent was at revision 1 at the last read and is now at 2, this project is read again
    // even though its own stamp is unchanged.
    if (!m_Read || stamp != m_Stamp || (parent && parent->m_Revision != m_ParentRevision))
        Read(parent, stamp);
    // Set last, so that a check that throws is repeated by the next Refresh, even within the same
    // call.
    m_CheckedCall = m_Database->CurrentCall();
}

void EngineProject::Read(const std::shared_ptr<EngineProject>& parent, const engine::FileStamp& stamp)
{
    // The new state is built in locals and moved into the members after the loop, so a failure on
    // the way leaves the previous list in place.
    const engine::ChildList children = m_Database->Children(m_Place.Physical);
    // A parent read again hands its children new labels; a project whose parent is gone keeps
    // the labels it was reached with.
    std::shared_ptr<EngineLabels> above = parent ? parent->m_Labels : m_Place.Above;
    auto labels = std::make_shared<EngineLabels>(m_Database, above, m_Place.Physical);
    // The root's "$/" already ends in a slash and gives "$/a"; a project "$/a" needs one added to
    // give "$/a/b".
    const QString prefix = m_Place.Path.endsWith(QLatin1Char('/')) ? m_Place.Path : m_Place.Path + QLatin1Char('/');
    std::vector<EnginePlace> places;
    places.reserve(children->size());
    QHash<QString, NameMatch> byName;
    byName.reserve(static_cast<qsizetype>(children->size()));
    for (const engine::ChildItem& child : *children) {
        EnginePlace place;
        place.Name = QString::fromStdString(child.Name);
        place.Path = prefix + place.Name;
        place.Damage = child.Damage;
        // A project that lists one above it as its child would make every walk endless: that
        // entry is damaged, its neighbours are not.
        if (child.IsProject && labels->IsOnPath(child.Physical))
            place.Damage = engine::SourceSafeError(
                engine::ErrorCode::Corrupt, "project lists a project above it as its child", child.Physical);
        // Its path would name its parent, another item or nothing.
        if (!place.Damage && !IsPathPart(place.Name))
            place.Damage =
                engine::SourceSafeError(engine::ErrorCode::Corrupt, NotAPathPartMessage(place.Name).toStdString());
        // The root has depth 0 and its children 1, so the first depth refused is 257.
        place.Depth = m_Place.Depth + 1;
        if (!place.Damage && place.Depth > MaxPathDepth)
            place.Damage = engine::SourceSafeError(
                engine::ErrorCode::Corrupt, "the item lies deeper than a SourceSafe path can reach", child.Physical);
        // A damaged entry stays in the list, but without a physical name and not as a project, so
        // no lookup goes below it.
        if (!place.Damage) {
            place.Physical = child.Physical;
            place.IsProject = child.IsProject;
        }
        place.Deleted = m_Place.Deleted || child.Deleted;
        place.EntryDeleted = child.Deleted;
        place.Above = labels;
        // The first live and the first deleted child of each name are the ones a lookup finds;
        // a name that is no part of a path is never found by one ("." or ".." would match it).
        if (IsPathPart(place.Name)) {
            // For live children "Src" and "SRC" at 0 and 1, both names find index 0.
            NameMatch& match = byName[place.Name.toCaseFolded()];
            std::optional<std::size_t>& first = child.Deleted ? match.Deleted : match.Live;
            if (!first)
                first = places.size();
        }
        places.push_back(std::move(place));
    }
    m_Place.Above = std::move(above);
    m_Labels = std::move(labels);
    m_Children = std::move(places);
    m_ByName = std::move(byName);
    // The subprojects are kept by index into the old list, which may now mean other children.
    m_Subprojects.clear();
    m_Stamp = stamp;
    m_ParentRevision = parent ? parent->m_Revision : 0;
    ++m_Revision;
    m_Read = true;
}

} // namespace qm::sourcesafe
