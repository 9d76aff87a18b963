/*
 * Fills a rounded rectangle with a vertical translucent gradient and outlines it; the painter
 * keeps the changed pen and antialiasing afterwards.
 */
#include "ui/kit/side_panel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/palette.h"

namespace vorela {

void paintSidePanel(QPainter& painter, const QRect& bounds) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts the 1 pixel outline wholly inside bounds.
    const QRectF panel = QRectF(bounds).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(panel, 28, 28);
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0, palette::color(palette::surfaceNavy, 0.80));
    fill.setColorAt(1, palette::color(palette::night, 0.78));
    painter.fillPath(shape, fill);
    painter.setPen(QPen(palette::color(0xFFFFFFFF, 0.08), 1));
    painter.drawPath(shape);
}

}  // namespace vorela
