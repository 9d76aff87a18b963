#pragma once

#include <QGradientStops>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

namespace vorela::live {

// Soft light that spreads over a whole stage (spotlights, drifting fog, a
// wide central glow), added to what is below it. A radial gradient evaluated
// for every pixel of a 1080p stage costs several milliseconds; light this
// soft looks the same when it is painted at a quarter of the resolution and
// enlarged once. The enlarged layer is kept and only blitted (one additive
// pass) while the caller's parameters stay the same, so a still light costs
// almost nothing and a moving one one small repaint and one enlargement.
//
// The additive pass covers only the lit part of each band of rows, and the
// bands are low enough that Qt blends each one on the painting thread: a
// stage-wide additive blend is otherwise split over Qt's thread pool, and
// on a machine with few cores handing it over costs more than it saves.
class LightLayer {
public:
    // `params` identify what `draw` paints (clock values, colours, flags);
    // `draw` paints in the area's logical coordinates.
    void paint(QPainter& painter, const QSizeF& area, const QList<double>& params,
               const std::function<void(QPainter&)>& draw);

    // The enlarged light (premultiplied, at the painter's device pixel
    // ratio, its corner at the area's origin), painted again only when the
    // parameters, the area or the ratio changed; for callers that draw it
    // their own way. `finish`, when given, reworks the reduced picture
    // before it is enlarged (it is part of what `params` identify).
    const QImage& layer(QPainter& painter, const QSizeF& area, const QList<double>& params,
                        const std::function<void(QPainter&)>& draw,
                        const std::function<void(QImage&)>& finish = {});

    // How many times the layer was painted (tests, benchmarks).
    int builds() const { return builds_; }

    // Logical pixels per layer pixel.
    static constexpr int kReduction = 4;
    // Device rows blended per additive pass.
    static constexpr int kBandRows = 64;

private:
    QImage small_;
    QImage full_;
    std::vector<QRect> lit_;  // per band of rows, the part that is not black (device pixels)
    QList<double> params_;
    QSizeF area_;
    qreal dpr_ = 0;
    int builds_ = 0;
};

// The part of each band of `bandRows` rows of `image` that holds a pixel
// other than transparent black (an empty rectangle where none does).
std::vector<QRect> litBands(const QImage& image, int bandRows);

// Adds `image` (made at the device's ratio) with its corner at `topLeft`,
// band by band over its `lit` bands as litBands found them, so Qt blends
// each band on the painting thread. The corner snaps to a whole device
// pixel; where the painter resamples anyway the image goes in one pass.
void addLitBands(QPainter& painter, QPointF topLeft, const QImage& image, const std::vector<QRect>& lit);

// Soft radial lights of a fixed size that only move (drifting spotlights,
// fog, a flash that fades): each is painted once at its size on the device,
// so a frame adds it band by band, unscaled, instead of resampling a small
// sprite over a large area in threaded spans. The gradient is the one
// RadialLights stretches, painted at full size (they differ by a level at
// most); the light's corner snaps to a whole device pixel.
class SizedLights {
public:
    // At most `capacity` lights are kept (the least recently drawn go
    // first): a light as wide as half a 150 % screen takes about 8 MB.
    explicit SizedLights(int capacity);

    // Draws the gradient `stops` (0 = centre, 1 = rim) as an ellipse filling
    // `rect`, at `opacity`, added to what is below. `reach`, when given, is
    // the part of the light that can ever be seen, in the light's own
    // coordinates (0, 0 at the corner of `rect`): only that part is kept and
    // drawn, for a light far larger than the stage it lights. It must stay
    // the same while the light moves, or the light is painted again.
    void draw(QPainter& painter, const QRectF& rect, const QGradientStops& stops, qreal opacity = 1.0,
              const QRectF& reach = QRectF());
    void drawCircle(QPainter& painter, QPointF centre, qreal radius, const QGradientStops& stops,
                    const QRectF& reach = QRectF());

    // How many times a light was painted (tests, benchmarks).
    int builds() const { return builds_; }

private:
    struct Sprite {
        QImage image;
        std::vector<QRect> lit;
    };
    int capacity_;
    mutable QMutex mutex_;
    QHash<QString, Sprite> sprites_;
    QStringList order_;
    int builds_ = 0;
};

}  // namespace vorela::live
