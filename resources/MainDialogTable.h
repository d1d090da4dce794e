// SPDX-License-Identifier: MIT
// The main window's dialog template 102 and the ids of its controls.
#pragma once

#include "resources/DialogTemplate.h"

namespace qm::resources {

inline constexpr int MainDialogId = 102;

inline constexpr int IdDone = 1;
inline constexpr int IdCancel = 2;
inline constexpr int IdDatabases = 1000;
inline constexpr int IdProjectTree = 1001;
inline constexpr int IdBrowseDatabase = 1002;
inline constexpr int IdResultsList = 1003;
inline constexpr int IdReport = 1014;
inline constexpr int IdStop = 1015;
inline constexpr int IdPrint = 1016;
inline constexpr int IdStatusText = 1018;
inline constexpr int IdFoundText = 1034;
inline constexpr int IdCopyResults = 1035;
inline constexpr int IdBottomLine = 1044;
inline constexpr int IdQueryLine = 1045;
inline constexpr int IdColumnLine = 1048;
inline constexpr int IdUserName = 1049;
inline constexpr int IdPassword = 1050;
inline constexpr int IdEditQuery = 1051;
inline constexpr int IdActiveQueryLabel = 1054;
inline constexpr int IdQuerySummary = 1058;
inline constexpr int IdRecursive = 1059;
inline constexpr int IdIgnoreDeleted = 1060;
inline constexpr int IdDiffConfig = 1066;
inline constexpr int IdSizeGrip = 1069;
// The filter over the results list.
inline constexpr int IdResultsFilter = 1070;

// Dialog 102: 426 x 306 dialog units, "Tahoma" 8 point, caption "Quillmark 2.1".
const DialogTemplate& MainDialogTemplate();

} // namespace qm::resources
