#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <functional>

class QPainter;

namespace vorela::live {

// Soft light that spreads over a whole stage (spotlights, drifting fog, a
// wide central glow), added to what is below it. A radial gradient evaluated
// for every pixel of a 1080p stage costs several milliseconds; light this
// soft looks the same when it is painted at a quarter of the resolution and
// enlarged once. The enlarged layer is kept and only blitted (one additive
// pass) while the caller's parameters stay the same, so a still light costs
// almost nothing and a moving one one small repaint and one enlargement.
class LightLayer {
public:
    // `params` identify what `draw` paints (clock values, colours, flags);
    // `draw` paints in the area's logical coordinates.
    void paint(QPainter& painter, const QSizeF& area, const QList<double>& params,
               const std::function<void(QPainter&)>& draw);

    // How many times the layer was painted (tests, benchmarks).
    int builds() const { return builds_; }

    // Logical pixels per layer pixel.
    static constexpr int kReduction = 4;

private:
    QImage small_;
    QImage full_;
    QList<double> params_;
    QSizeF area_;
    qreal dpr_ = 0;
    int builds_ = 0;
};

}  // namespace vorela::live
