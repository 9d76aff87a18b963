#include "ui/paint/radial_light.h"

#include <QPainter>
#include <QRadialGradient>

namespace vorela::paint {

namespace {
// Big enough that stretching stays smooth for soft gradients.
constexpr int kSpriteSize = 256;
}  // namespace

const QImage& RadialLights::sprite(const QGradientStops& stops) {
    QString key;
    for (const auto& stop : stops) key += QString::number(stop.first) + '@' + QString::number(stop.second.rgba(), 16) + ',';
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return *it;
    QImage image(kSpriteSize, kSpriteSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        QRadialGradient g(QPointF(kSpriteSize / 2.0, kSpriteSize / 2.0), kSpriteSize / 2.0);
        g.setStops(stops);
        p.fillRect(image.rect(), g);
    }
    return *sprites_.insert(key, image);
}

void RadialLights::draw(QPainter& painter, const QRectF& rect, const QGradientStops& stops, qreal opacity,
                        bool additive) {
    if (opacity <= 0.0 || rect.isEmpty()) return;
    const QImage& image = sprite(stops);
    painter.save();
    if (additive) painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.setOpacity(painter.opacity() * opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, image);
    painter.restore();
}

void RadialLights::drawCircle(QPainter& painter, QPointF centre, qreal radius, const QGradientStops& stops,
                              qreal opacity, bool additive) {
    draw(painter, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), stops, opacity,
         additive);
}

QGradientStops softLightStops(const QColor& color, qreal midAt, qreal midOpacity) {
    QColor mid = color;
    mid.setAlphaF(float(color.alphaF() * midOpacity));
    QColor clear = color;
    clear.setAlpha(0);
    return {{0.0, color}, {midAt, mid}, {1.0, clear}};
}

}  // namespace vorela::paint
