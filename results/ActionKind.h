// SPDX-License-Identifier: MIT
// ActionKind: what a version of a file did, as the report classifies it; also the row's image.
#pragma once

namespace qm::results {

enum class ActionKind : int
{
    Other = -1,
    Created = 0,
    CheckedIn = 1,
    Labeled = 2,
    // Any version of a file that was reached only as a deleted item.
    DeletedItem = 3
};

} // namespace qm::results
