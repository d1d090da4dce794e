// SPDX-License-Identifier: MIT
// EngineLabels: the labels of the projects above an item on the path it was reached by, read
// once and shared by every item reached below the same project. Each project keeps its own
// labels only; a Cursor merges them with those of the projects above as an item's history is
// read, so that labels on a project high up cost nothing again for each project below it.
#pragma once

#include "sourcesafe/SourceSafeVersion.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {
class Database;
}

namespace qm::sourcesafe {

class EngineLabels
{
public:
    // project: the physical name of the nearest project above; above: the labels of the projects
    // above that one (null for the root).
    EngineLabels(std::shared_ptr<engine::Database> database, std::shared_ptr<EngineLabels> above, std::string project);
    ~EngineLabels();
    EngineLabels(const EngineLabels&) = delete;
    EngineLabels& operator=(const EngineLabels&) = delete;

    // A label entry in the API's form, made once and shared by the histories of every item below.
    struct Label
    {
        std::int64_t Time = 0; // as the engine reads it
        SourceSafeVersion Version;
    };

    // Every label entry of the project and the projects above it, newest first; at the same
    // time, those of a project higher up first, and each project's in the order of its history.
    class Cursor
    {
    public:
        explicit Cursor(EngineLabels& labels);
        // The next label entry; null after the last.
        const Label* Peek() const { return m_Heads.empty() ? nullptr : &Head(m_Heads.front()); }
        void Pop();

    private:
        struct Place
        {
            const std::vector<Label>* Labels;
            std::size_t Next;
            std::size_t Height; // from the top: the higher up, the sooner at the same time
        };
        static const Label& Head(const Place& place) { return (*place.Labels)[place.Next]; }
        // Whether a comes after b in the merged order, as the heap orders its places.
        static bool After(const Place& a, const Place& b);

        std::vector<Place> m_Heads; // a heap of the lists not yet at their end
    };
    // Whether the physical file is the project or one of the projects above it: a damaged
    // database can list such a project as a child, which would make the tree endless.
    bool IsOnPath(const std::string& physical) const;

    // The project's own labels, newest first; read at their first use.
    const std::vector<Label>& Own();
    // The own labels of the project and of those above it that have any, the root's first;
    // shared with the project above where the project has none.
    using LabelLists = std::vector<const std::vector<Label>*>;
    const LabelLists& Lists();

private:
    std::shared_ptr<engine::Database> m_Database;
    std::shared_ptr<EngineLabels> m_Above;
    std::string m_Project;
    std::optional<std::vector<Label>> m_Own;
    std::shared_ptr<const LabelLists> m_Lists;
};

} // namespace qm::sourcesafe
