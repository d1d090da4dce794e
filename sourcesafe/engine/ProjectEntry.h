// SPDX-License-Identifier: MIT
// ProjectEntry: one JP record of a project's data file, a child in that project.
#pragma once

#include "sourcesafe/engine/Format.h"
#include "sourcesafe/engine/RecordReader.h"
#include "sourcesafe/engine/SourceSafeError.h"
#include "sourcesafe/engine/SsName.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

struct ProjectEntry
{
    format::ItemKind Kind = format::ItemKind::File;
    std::uint16_t Flags = 0;
    SsName Name; // the child's name in this project
    std::int16_t PinnedVersion = 0;
    std::string Physical;
    // Why the record could not be read; none for a sound entry. A damaged entry has no other field.
    std::optional<SourceSafeError> Damage;

    bool IsProject() const { return Kind == format::ItemKind::Project; }
    bool IsDeleted() const { return (Flags & format::EntryFlag::Deleted) != 0; }

    // Every JP record of a project data file, in file order (deleted children included). A record
    // that cannot be read is a damaged entry of its own and the list goes on behind it.
    static std::vector<ProjectEntry> ReadAll(const RecordReader& file);
};

} // namespace qm::engine
