// SPDX-License-Identifier: MIT
// ResultRow: one result row as the results store keeps it, numbers only: its texts are indices
// into the store's shared texts, and the cell texts are made when a cell is shown or written.
#pragma once

#include "common/OleDate.h"
#include "results/ActionKind.h"

#include <cstdint>

namespace qm::results {

struct ResultRow
{
    // The version's date and time of day as the database holds them; the Date column sorts by
    // its whole day.
    double Moment = 0.0;
    // Indices into the shared texts of the Name, Path, User, Label and Comment columns.
    std::uint32_t Name = 0;
    std::uint32_t Path = 0;
    std::uint32_t User = 0;
    std::uint32_t Label = 0;
    std::uint32_t Comment = 0;
    std::int32_t VersionNumber = 0;
    ActionKind Kind = ActionKind::Other;
    OleDate::Status MomentStatus = OleDate::Status::Valid;
};

} // namespace qm::results
