// SPDX-License-Identifier: MIT
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdint>

namespace qm::app {

int PackEdges(int low, int high)
{
    // Masking low keeps the sign bits of a negative value out of the upper half. Edges 100 and 50
    // give 50 * 65536 + 100 = 3276900.
    const std::uint32_t packed =
        (static_cast<std::uint32_t>(low) & 0xFFFFu) | ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16);
    return static_cast<int>(packed);
}

static int LowHalf(int value)
{
    return static_cast<int>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

static int HighHalf(int value)
{
    return static_cast<int>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFFu);
}

// A left edge of -8 comes back as 65528; with a right edge of 792 the width is -64736, which
// LiesOnScreen rejects.
QRect UnpackRect(int topLeft, int bottomRight)
{
    const int left = LowHalf(topLeft);
    const int top = HighHalf(topLeft);
    return QRect(left, top, LowHalf(bottomRight) - left, HighHalf(bottomRight) - top);
}

std::pair<int, int> PackRect(const QRect& rect)
{
    // QRect::right() is one less than x + width, so the sum is stored: x 100 and width 800 give
    // 900, and unpacking returns 900 - 100 = 800.
    return {PackEdges(rect.left(), rect.top()), PackEdges(rect.x() + rect.width(), rect.y() + rect.height())};
}

bool LiesOnScreen(const QRect& rect, const QList<QRect>& screenGeometries)
{
    // An inverted rectangle (edges stored from a negative position) touches nothing.
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    for (const QRect& screen : screenGeometries) {
        if (screen.intersects(rect))
            return true;
    }
    return false;
}

QRect BoundedToScreens(const QRect& rect, const QList<QRect>& screenGeometries)
{
    // The union starts empty, so with no screens the size becomes 0 x 0.
    QRect desktop;
    for (const QRect& screen : screenGeometries)
        desktop |= screen;
    return QRect(rect.topLeft(), rect.size().boundedTo(desktop.size()));
}

QList<QRect> ScreenGeometries()
{
    QList<QRect> geometries;
    for (const QScreen* screen : QGuiApplication::screens())
        geometries.append(screen->geometry());
    return geometries;
}

} // namespace qm::app
