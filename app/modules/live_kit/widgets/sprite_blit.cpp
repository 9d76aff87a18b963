/*
 * Draws an image at a point, first rounding the corner to a whole device pixel when the painter
 * has at most a translation; under scaling or rotation the point is used as given.
 */
#include "modules/live_kit/widgets/sprite_blit.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace vorela::live {

void drawSprite(QPainter& painter, QPointF topLeft, const QImage& sprite) {
    if (sprite.isNull()) return;
    const QTransform& world = painter.worldTransform();
    if (world.type() <= QTransform::TxTranslate) {
        // Device pixels are logical pixels times the device's ratio.
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // At ratio 1.5, x 10.5 moved by 3 gives 20.25, rounds to 20 and is drawn at 13.33 - 3 =
        // 10.33.
        const QPointF device = (topLeft + QPointF(world.dx(), world.dy())) * dpr;
        const QPointF snapped(std::round(device.x()) / dpr, std::round(device.y()) / dpr);
        painter.drawImage(snapped - QPointF(world.dx(), world.dy()), sprite);
        return;
    }
    painter.drawImage(topLeft, sprite);
}

}  // namespace vorela::live
