// SPDX-License-Identifier: MIT
#include "resources/DialogFont.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace qm::resources {

// Windows' MulDiv: the product divided with rounding to the nearest, halves away from zero.
static int MulDiv(int number, int numerator, int denominator)
{
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

DialogFont::DialogFont(const QString& family, int pointSize) : m_Font(family)
{
    // Windows asks for a whole number of pixels for the point size, so the text metrics (and
    // with them the base units) are those of that pixel height.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    m_Font.setPixelSize(qMax(1, MulDiv(pointSize, qRound(dpi), 72)));

    const QFontMetrics metrics(m_Font);
    const int alphabetWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_BaseUnitX = (alphabetWidth / 26 + 1) / 2;
    m_BaseUnitY = metrics.height();
}

int DialogFont::ToPixelsX(int dialogUnits) const
{
    return MulDiv(dialogUnits, m_BaseUnitX, 4);
}

int DialogFont::ToPixelsY(int dialogUnits) const
{
    return MulDiv(dialogUnits, m_BaseUnitY, 8);
}

QRect DialogFont::ToPixels(const QRect& dialogUnits) const
{
    // A dialog converts a control's position and size each on its own, as Windows does.
    return QRect(ToPixelsX(dialogUnits.x()),
                 ToPixelsY(dialogUnits.y()),
                 ToPixelsX(dialogUnits.width()),
                 ToPixelsY(dialogUnits.height()));
}

} // namespace qm::resources
