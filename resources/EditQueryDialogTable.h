// SPDX-License-Identifier: MIT
// The Edit Active Query dialog's template 141 and the ids of its controls.
#pragma once

#include "resources/DialogTemplate.h"

namespace qm::resources {

// Goes into the template's Id; it is separate from the control ids below.
inline constexpr int EditQueryDialogId = 141;

namespace EditQueryDialog {
// The nested namespace keeps short names such as IdOk apart from the ids other dialogs put in
// qm::resources. 1 and 2 are the Windows values IDOK and IDCANCEL.
inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;
inline constexpr int IdFindLabel = 1045;
inline constexpr int IdFind = 1055;
inline constexpr int IdMatch = 1041;
inline constexpr int IdRegExp = 1062;
inline constexpr int IdBy = 1039;
inline constexpr int IdOtherUser = 1040;
inline constexpr int IdWindowLine = 1047;
// The numbers do not follow template order: After is 1005 but is listed ahead of Before, 1004. Do
// not derive order from them.
inline constexpr int IdAfter = 1005;
inline constexpr int IdBefore = 1004;
inline constexpr int IdBetween = 1006;
inline constexpr int IdAfterType = 1008;
inline constexpr int IdAfterLabel = 1011;
inline constexpr int IdAfterDate = 1020;
inline constexpr int IdBeforeType = 1007;
inline constexpr int IdBeforeLabel = 1010;
inline constexpr int IdBeforeDate = 1021;
inline constexpr int IdBetweenType = 1009;
inline constexpr int IdBetweenAfterLabel = 1012;
inline constexpr int IdBetweenAfterDate = 1022;
inline constexpr int IdAndBefore = 1046;
inline constexpr int IdBetweenBeforeLabel = 1013;
inline constexpr int IdBetweenBeforeDate = 1023;
inline constexpr int IdLastDays = 1063;
inline constexpr int IdWithinDays = 1064;
inline constexpr int IdDaysLabel = 1065;
// IdDiffToolLine is 1048 as well. That does not clash, because FindControl searches only the
// direct children of one dialog; within a dialog an id must be unique.
inline constexpr int IdSummaryLine = 1048;
inline constexpr int IdSummary = 1057;
} // namespace EditQueryDialog

// Dialog 141: 212 x 275 dialog units, "Tahoma" 8 point, caption "Edit Active Query".
const DialogTemplate& EditQueryDialogTemplate();

} // namespace qm::resources
