// ChildItem: one entry of a project's child list as the engine hands it out, its name in UTF-8.
#pragma once

#include <string>

namespace qm::engine {

struct ChildItem
{
    std::string Name;
    std::string Physical;
    bool IsProject = false;
    bool Deleted = false;
    bool Shared = false;
    bool Binary = false;
    int PinnedVersion = 0;
};

} // namespace qm::engine
