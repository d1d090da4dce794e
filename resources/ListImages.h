// SPDX-License-Identifier: MIT
// The pictures of the results list, drawn here: the row images indexed by a row's kind and
// the header's two sort arrows.
#pragma once

#include <QImage>

namespace qm::resources {

inline constexpr int RowImageCount = 4;
inline constexpr int RowImageSize = 16;
inline constexpr int SortArrowCount = 2;
inline constexpr int SortArrowWidth = 8;
inline constexpr int SortArrowHeight = 16;

// 16 x 16 on a transparent ground: 0 created (a yellow star), 1 checked in (a pencil),
// 2 labeled (a label tag), 3 deleted (a red cross). A null image for any other index.
QImage RowImage(int index);
// 8 x 16, grey: 0 a downward "V" (descending), 1 an upward "^" (ascending). A null image for
// any other index.
QImage SortArrowImage(int index);

} // namespace qm::resources
