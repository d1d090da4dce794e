// EngineLabels: the labels of the projects above an item on the path it was reached by, read
// once and shared by every item reached below the same project.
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

    // Every label entry of the project and the projects above it, newest first.
    const std::vector<Label>& Labels();
    // Whether the physical file is the project or one of the projects above it: a damaged
    // database can list such a project as a child, which would make the tree endless.
    bool IsOnPath(const std::string& physical) const;

private:
    // The project's own labels merged into those above it, which are read already.
    void ReadLabels();

    std::shared_ptr<engine::Database> m_Database;
    std::shared_ptr<EngineLabels> m_Above;
    std::string m_Project;
    std::optional<std::vector<Label>> m_Labels;
};

} // namespace qm::sourcesafe
