// ItemVersion and ChildItem: what the engine hands out about an item, its texts in UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace qm::engine {

// One entry of an item's own history.
struct ItemVersion
{
    std::uint16_t VersionNumber = 0;
    std::uint16_t ActionCode = 0;
    std::int64_t Time = 0; // seconds since 1970 as the writer's wall clock showed them
    std::string User;
    std::string Action;
    std::string Comment;
    std::string Label;
    std::string LabelComment;

    bool IsLabel() const { return ActionCode == 0; }
};

// One entry of a project's child list.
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
