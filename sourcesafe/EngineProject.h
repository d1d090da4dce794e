// SPDX-License-Identifier: MIT
// EngineProject: a project of an engine session as reached by one "$/" path, kept for the
// session's life: the places of its children with an index by name, the labels they inherit, and
// the subprojects reached through it. It is read again only when its own file or the file of a
// project above it has changed, and it looks at those files at most once per database call, so
// that looking an item up costs the depth of its path, not the size of the projects on the way.
#pragma once

#include "sourcesafe/EnginePlace.h"
#include "sourcesafe/engine/FileStore.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qm::engine {
class Database;
}

namespace qm::sourcesafe {

class EngineProject : public std::enable_shared_from_this<EngineProject>
{
public:
    // The root project "$/" of a database.
    static std::shared_ptr<EngineProject> Root(std::shared_ptr<engine::Database> database);
    // A project reached as a child of parent at place.
    EngineProject(std::shared_ptr<engine::Database> database,
                  const std::shared_ptr<EngineProject>& parent,
                  EnginePlace place);

    const EnginePlace& Place() const { return m_Place; }
    // These bring the project up to date with its files first, and throw what the database
    // throws when it cannot be read.
    // The places of the children, deleted ones included, in the database's order.
    const std::vector<EnginePlace>& Children();
    // The index in Children() of the child of that name, whatever its case: a live one before a
    // deleted one, deleted ones only when asked for.
    std::optional<std::size_t> Find(const QString& name, bool deleted);
    // The subproject at an index of Children(), the same one for every lookup until this
    // project changes.
    std::shared_ptr<EngineProject> Subproject(std::size_t index);

private:
    struct NameMatch
    {
        std::optional<std::size_t> Live;
        std::optional<std::size_t> Deleted;
    };

    void Refresh();
    void Read(const std::shared_ptr<EngineProject>& parent, const engine::FileStamp& stamp);

    std::shared_ptr<engine::Database> m_Database;
    // Null for the root; expires when this project was dropped by a parent that is gone too.
    std::weak_ptr<EngineProject> m_Parent;
    EnginePlace m_Place;
    bool m_Read = false;
    std::uint64_t m_CheckedCall = 0;
    engine::FileStamp m_Stamp;
    // The labels of this project and those above it, which its children inherit.
    std::shared_ptr<EngineLabels> m_Labels;
    std::uint64_t m_Revision = 0;       // counts the reads of this project
    std::uint64_t m_ParentRevision = 0; // the parent's, when this one was read
    std::vector<EnginePlace> m_Children;
    QHash<QString, NameMatch> m_ByName; // by case-folded name
    std::unordered_map<std::size_t, std::shared_ptr<EngineProject>> m_Subprojects;
};

} // namespace qm::sourcesafe
