// SPDX-License-Identifier: MIT
#include "resources/QuillmarkIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qm::resources {

// The drawing is made on a 64-unit square and scaled to the size asked for.
static void DrawPage(QPainter& painter)
{
    QPainterPath page;
    page.moveTo(10, 6);
    page.lineTo(40, 6);
    page.lineTo(52, 18);
    page.lineTo(52, 60);
    page.lineTo(10, 60);
    page.closeSubpath();
    painter.setPen(QPen(QColor(80, 80, 90), 2.5));
    painter.setBrush(QColor(250, 248, 240));
    painter.drawPath(page);

    QPainterPath fold;
    fold.moveTo(40, 6);
    fold.lineTo(40, 18);
    fold.lineTo(52, 18);
    painter.setBrush(QColor(220, 216, 204));
    painter.drawPath(fold);

    painter.setPen(QPen(QColor(90, 110, 160), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < 5; ++line) {
        const qreal y = 26 + line * 7;
        painter.drawLine(QPointF(17, y), QPointF(line == 4 ? 30 : 45, y));
    }
}

static void DrawQuill(QPainter& painter)
{
    // The feather's vane, from the tip of the nib at the lower left up to the upper right.
    QPainterPath vane;
    vane.moveTo(22, 50);
    vane.cubicTo(26, 30, 42, 10, 62, 2);
    vane.cubicTo(58, 20, 44, 40, 22, 50);
    painter.setPen(QPen(QColor(120, 60, 20), 1.5));
    painter.setBrush(QColor(196, 110, 40));
    painter.drawPath(vane);

    painter.setPen(QPen(QColor(70, 35, 10), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 58), QPointF(60, 4));
    // The nib, dark at the point where it writes.
    painter.setPen(QPen(QColor(20, 20, 30), 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(14, 61), QPointF(19, 55));
}

QImage QuillmarkImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    DrawPage(painter);
    DrawQuill(painter);
    return image;
}

QIcon QuillmarkIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(QuillmarkImage(size)));
    return icon;
}

} // namespace qm::resources
