/*
 * Paints a translucent rounded card with a thin outline, leaving the painter's state as it was.
 */
#include "ui/kit/surface_card.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/palette.h"

namespace vorela {

void paintSurfaceCard(QPainter& painter, const QRectF& bounds, double radius, double opacity) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Half a pixel inwards, the 1 pixel outline stays inside bounds instead of straddling the
    // edge.
    path.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, palette::color(palette::surfaceNavy, opacity));
    painter.setPen(QPen(palette::color(0xFFFFFFFF, 0.10), 1));
    painter.drawPath(path);
    painter.restore();
}

}  // namespace vorela
