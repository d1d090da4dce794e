// SPDX-License-Identifier: MIT
// The rules of the Edit Active Query dialog: which of its controls are enabled and shown for
// the find kind, window, bound kind and user filter that its controls hold.
#pragma once

#include "query/QueryDefinition.h"

#include <vector>

namespace qm::query {

struct ControlState
{
    int Id;
    bool Enabled;
    bool Shown;

    friend bool operator==(const ControlState&, const ControlState&) = default;
};

// One state for every control the rules govern, by control id of dialog 141. The regular
// expression box, "and Before", "days" and the summary are governed by none.
std::vector<ControlState>
QueryControlRules(FindKind findKind, DateWindow window, BoundKind boundKind, UserKind userKind);

} // namespace qm::query
