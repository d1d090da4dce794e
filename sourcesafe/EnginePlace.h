// SPDX-License-Identifier: MIT
// EnginePlace: where an item of an engine session is, as reached by one "$/" path.
#pragma once

#include "sourcesafe/engine/SourceSafeError.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace qm::sourcesafe {

class EngineLabels;

struct EnginePlace
{
    QString Path;
    QString Name;
    std::string Physical;
    bool IsProject = false;
    bool Deleted = false;      // the item or a project above it on this path
    bool EntryDeleted = false; // the item itself, in its parent's list
    int Depth = 0;             // of projects above the item on this path
    // The labels of the projects above the item on this path; null for the root.
    std::shared_ptr<EngineLabels> Above;
    // Why the item's entry in its parent cannot be read; every read of the item fails with it.
    std::optional<engine::SourceSafeError> Damage;
};

} // namespace qm::sourcesafe
