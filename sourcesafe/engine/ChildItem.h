// SPDX-License-Identifier: MIT
// ChildItem: one entry of a project's child list as the engine hands it out, its name in UTF-8.
#pragma once

#include "sourcesafe/engine/SourceSafeError.h"

#include <optional>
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
    // Why the entry could not be read; none for a sound one. A damaged entry has a made-up name and
    // no physical file, so that it costs its neighbours nothing and still shows its error.
    std::optional<SourceSafeError> Damage;
};

} // namespace qm::engine
