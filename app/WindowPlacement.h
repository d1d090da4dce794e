// SPDX-License-Identifier: MIT
// How the main window's normal rectangle is kept in the settings: each edge in 16 bits, two
// edges to a value, and the check that a rectangle read back lies on a screen.
#pragma once

#include <QList>
#include <QRect>

namespace qm::app {

// The value that stands for "no rectangle stored".
inline constexpr int NoPlacement = -1;

// low AND FFFF hex, OR high AND FFFF hex shifted left by 16.
int PackEdges(int low, int high);
// The rectangle from left/top and right/bottom values, each half read as unsigned (0 to 65535);
// right and bottom lie just outside the rectangle, as in a Windows RECT.
QRect UnpackRect(int topLeft, int bottomRight);
// The two values of a rectangle, in the order "TopLeft", "BottomRight".
std::pair<int, int> PackRect(const QRect& rect);
// Whether any part of a non-empty rectangle lies on one of the screens.
bool LiesOnScreen(const QRect& rect, const QList<QRect>& screenGeometries);
// The rectangle at its place, no wider and no higher than the screens together span.
QRect BoundedToScreens(const QRect& rect, const QList<QRect>& screenGeometries);
// The geometries of the screens the application has now.
QList<QRect> ScreenGeometries();

} // namespace qm::app
