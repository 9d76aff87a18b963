#pragma once

#include <QGradientStops>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace vorela::paint {

// Soft radial lights (a radial gradient from the centre to the rim) drawn
// from small pre-rendered sprites stretched to any size. A light covering
// half the screen costs one scaled blit instead of a gradient evaluated per
// pixel, and lights that are soft by nature look the same. One instance per
// painter; sprites are keyed by their stops.
class RadialLights {
public:
    // Draws the gradient `stops` (0 = centre, 1 = rim) as an ellipse filling
    // `rect`, at `opacity`, with the painter's current composition mode
    // unless `additive` asks for plus blending.
    void draw(QPainter& painter, const QRectF& rect, const QGradientStops& stops, qreal opacity = 1.0,
              bool additive = true);
    void drawCircle(QPainter& painter, QPointF centre, qreal radius, const QGradientStops& stops,
                    qreal opacity = 1.0, bool additive = true);

    int spriteCount() const { return int(sprites_.size()); }

private:
    const QImage& sprite(const QGradientStops& stops);
    QHash<QString, QImage> sprites_;
};

// Stops fading `color` through `midOpacity` of its alpha at `midAt` to
// transparent: the common "soft light" profile.
QGradientStops softLightStops(const QColor& color, qreal midAt, qreal midOpacity);

}  // namespace vorela::paint
