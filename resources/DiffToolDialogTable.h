// SPDX-License-Identifier: MIT
// The Configure Difference Tool dialog's template 147 and the ids of its controls.
#pragma once

#include "resources/DialogTemplate.h"

namespace qm::resources {

inline constexpr int DiffToolDialogId = 147;

inline constexpr int IdDiffToolOk = 1;
inline constexpr int IdDiffToolCancel = 2;
inline constexpr int IdDiffToolLine = 1048;
inline constexpr int IdToolPath = 1067;
inline constexpr int IdToolCommandLine = 1068;
// Ours: the built-in viewer instead of an outside tool.
inline constexpr int IdDiffToolBuiltInViewer = 1069;

// Dialog 147: 249 x 103 dialog units, "Tahoma" 8 point, caption "Configure Difference Tool".
const DialogTemplate& DiffToolDialogTemplate();

} // namespace qm::resources
