// SPDX-License-Identifier: MIT
// DialogFont: the font of a dialog template and its dialog base units, which turn the
// template's dialog units into pixels the way Windows does.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace qm::resources {

class DialogFont
{
public:
    // The family at the point size, at the primary screen's logical resolution; a family the
    // machine lacks falls back to the nearest one it has.
    DialogFont(const QString& family, int pointSize);

    const QFont& Font() const { return m_Font; }

    // Horizontal base unit: the average width of "A".."Z" "a".."z", rounded; vertical base
    // unit: the font's height.
    int BaseUnitX() const { return m_BaseUnitX; }
    int BaseUnitY() const { return m_BaseUnitY; }

    // Four horizontal dialog units make one base unit, eight vertical ones make one.
    int ToPixelsX(int dialogUnits) const;
    int ToPixelsY(int dialogUnits) const;
    QRect ToPixels(const QRect& dialogUnits) const;

private:
    QFont m_Font;
    int m_BaseUnitX = 0;
    int m_BaseUnitY = 0;
};

} // namespace qm::resources
