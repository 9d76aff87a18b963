/*
 * Draws the checkerboard that stands for censored areas on the preview. Both kinds of area end in
 * paintCensorCheckerboard(): hand-drawn shapes clip it to their outline, and a clip's own areas
 * are first mapped from fractions of the layer to painter coordinates. The cell side grows with
 * the area but has a lower limit, so small areas do not break up into tiny cells.
 */
#include "modules/video_editor/widgets/preview/censor_mosaic_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vorela {

namespace {

QRectF mapped(const FractionRect& r, const QRectF& into) {
    // With a layer starting at x = 100 and 400 wide, fractions 0.25 to 0.75 give 200 to 400.
    // normalized() swaps edges that come in reversed.
    return QRectF(QPointF(into.left() + r.left * into.width(), into.top() + r.top * into.height()),
                  QPointF(into.left() + r.right * into.width(), into.top() + r.bottom * into.height()))
        .normalized();
}

}  // namespace

void paintCensorCheckerboard(QPainter& painter, const QRectF& area, double cellSide) {
    if (area.width() <= 0 || area.height() <= 0 || cellSide <= 0) return;
    const QColor light(255, 255, 255, int(std::lround(0.38 * 255)));
    const QColor dark(0, 0, 0, int(std::lround(0.72 * 255)));
    painter.save();
    painter.setPen(Qt::NoPen);
    // Rounded up so the last cells reach the edge: 100 wide with cells of 30 gives 4 columns, and
    // intersected() cuts the last one to 10.
    const int columns = int(std::ceil(area.width() / cellSide));
    const int rows = int(std::ceil(area.height() / cellSide));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            QRectF cell(area.left() + column * cellSide, area.top() + row * cellSide, cellSide, cellSide);
            painter.fillRect(cell.intersected(area), (row + column) % 2 == 0 ? light : dark);
        }
    }
    painter.restore();
}

void paintManualCensorShapes(QPainter& painter, const QList<QPolygonF>& shapes, bool drawing) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPolygonF& shape : shapes) {
        const QRectF bounds = shape.boundingRect();
        if (bounds.isEmpty()) continue;
        QPainterPath outline;
        outline.addPolygon(shape);
        outline.closeSubpath();
        painter.save();
        painter.setClipPath(outline, Qt::IntersectClip);
        // A shape with bounds 90 by 180 gets cells of 10; one 40 wide would get 4.4 and is held at
        // 6.
        paintCensorCheckerboard(painter, bounds, std::max(6.0, std::min(bounds.width(), bounds.height()) / 9.0));
        // Drops the clip before the outline is drawn, or the outer half of its stroke would be cut
        // away.
        painter.restore();
        QPen pen(QColor(255, 255, 255, int(std::lround((drawing ? 0.92 : 0.55) * 255))), drawing ? 2.0 : 1.0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }
    painter.restore();
}

void paintClipCensorMosaic(QPainter& painter, const QList<ManualCensorArea>& areas, const QRectF& layerRect) {
    for (const ManualCensorArea& area : areas) {
        if (!area.isUsable()) continue;
        const QRectF r = mapped(area.rect(), layerRect);
        paintCensorCheckerboard(painter, r, std::max(5.0, std::min(r.width(), r.height()) / 8.0));
    }
}

}  // namespace vorela
