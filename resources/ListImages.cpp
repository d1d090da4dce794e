// SPDX-License-Identifier: MIT
#include "resources/ListImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace qm::resources {

static QImage TransparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A QImage of a given size starts with uninitialised pixels, so without the fill the ground
    // would show garbage.
    image.fill(Qt::transparent);
    return image;
}

static void DrawStar(QPainter& painter)
{
    QPolygonF star;
    for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 == 0 ? 7.5 : 3.2;
        // Ten corners 36 degrees apart alternate between the outer and inner radius. Starting at
        // -90 degrees points the star up, as y grows downward: point 0 is (8, 1) and point 5 is
        // (8, 11.7).
        const double angle = -std::numbers::pi / 2 + point * std::numbers::pi / 5;
        star << QPointF(8.0 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
    }
    painter.setPen(QPen(QColor(160, 110, 0), 1.0));
    painter.setBrush(QColor(255, 214, 0));
    painter.drawPolygon(star);
}

static void DrawPencil(QPainter& painter)
{
    // Drawn lying along the x axis, then turned so the point rests at the lower left.
    painter.translate(8, 8);
    // A negative angle turns counterclockwise on screen, taking the tip from (-8, 0) to about
    // (2.3, 13.7) in the image. The transform stays on the painter, so anything drawn afterwards
    // would be turned too.
    painter.rotate(-45);
    painter.setPen(QPen(QColor(90, 60, 20), 0.8));
    painter.setBrush(QColor(245, 180, 40));
    painter.drawRect(QRectF(-3.5, -2.2, 8.5, 4.4));
    painter.setBrush(QColor(235, 130, 150));
    painter.drawRect(QRectF(5.0, -2.2, 2.5, 4.4));
    painter.setBrush(QColor(240, 215, 170));
    painter.drawPolygon(QPolygonF({QPointF(-3.5, -2.2), QPointF(-8.0, 0.0), QPointF(-3.5, 2.2)}));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawPolygon(QPolygonF({QPointF(-6.4, -0.8), QPointF(-8.0, 0.0), QPointF(-6.4, 0.8)}));
}

static void DrawLabelTag(QPainter& painter)
{
    QPainterPath tag;
    tag.moveTo(1.0, 8.0);
    tag.lineTo(5.5, 3.0);
    tag.lineTo(15.0, 3.0);
    tag.lineTo(15.0, 13.0);
    tag.lineTo(5.5, 13.0);
    tag.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(5.5, 8.0), 1.3, 1.3);
    painter.setPen(QPen(QColor(120, 80, 30), 1.0));
    painter.setBrush(QColor(250, 225, 160));
    // Subtracting the ellipse leaves a real hole that shows the transparent ground, and the pen
    // outlines its rim as well.
    painter.drawPath(tag.subtracted(hole));
    painter.drawLine(QPointF(8.5, 6.5), QPointF(13.0, 6.5));
    painter.drawLine(QPointF(8.5, 9.5), QPointF(13.0, 9.5));
}

static void DrawCross(QPainter& painter)
{
    painter.setPen(QPen(QColor(210, 0, 0), 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.0, 3.0), QPointF(13.0, 13.0));
    painter.drawLine(QPointF(13.0, 3.0), QPointF(3.0, 13.0));
}

QImage RowImage(int index)
{
    if (index < 0 || index >= RowImageCount)
        return {};
    QImage image = TransparentImage(RowImageSize, RowImageSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0:
        DrawStar(painter);
        break;
    case 1:
        DrawPencil(painter);
        break;
    case 2:
        DrawLabelTag(painter);
        break;
    // After the range check only index 3 gets here. Raising RowImageCount without adding a case
    // would draw the new index as a cross.
    default:
        DrawCross(painter);
        break;
    }
    return image;
}

QImage SortArrowImage(int index)
{
    if (index < 0 || index >= SortArrowCount)
        return {};
    QImage image = TransparentImage(SortArrowWidth, SortArrowHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 128, 128), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const bool ascending = index == 1;
    // Smaller y is higher: ascending puts the tip at 5.5 above ends at 9.5, giving "^", while
    // index 0 puts it at 10.5 below ends at 6.5, giving "V".
    const double tipY = ascending ? 5.5 : 10.5;
    const double endY = ascending ? 9.5 : 6.5;
    painter.drawPolyline(QPolygonF({QPointF(1.0, endY), QPointF(4.0, tipY), QPointF(7.0, endY)}));
    return image;
}

} // namespace qm::resources
