#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSizeF>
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

}  // namespace vorela::live
