// SPDX-License-Identifier: MIT
// ItemVersion: one entry of an item's own history as the engine hands it out, texts in UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::engine {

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

using VersionList = std::shared_ptr<const std::vector<ItemVersion>>;

} // namespace qm::engine
