/*
 * Turns a clock value into one star's position and brightness: shootingStarAt() finds the progress
 * first and derives strength, head and tail from it, keeping no state.
 */
#include "ui/decor/shooting_star.h"

#include <algorithm>
#include <cmath>

namespace vorela {

namespace {
constexpr double kFade = 0.12;
constexpr double kTailSlope = -0.44;
}  // namespace

double shootingStarProgress(const ShootingStar& star, double t) {
    const double p = std::fmod(star.rate * (t + star.shift), 1.0);
    // fmod keeps the sign of its dividend, so -0.2 becomes 0.8 here.
    return p < 0.0 ? p + 1.0 : p;
}

double shootingStarStrength(const ShootingStar& star, double progress) {
    const double fadeIn = std::clamp(progress / kFade, 0.0, 1.0);
    const double fadeOut = std::clamp((1.0 - progress) / kFade, 0.0, 1.0);
    return star.strength * std::min(fadeIn, fadeOut);
}

ShootingStarFrame shootingStarAt(const ShootingStar& star, double t, QSizeF area) {
    const double p = shootingStarProgress(star, t);
    ShootingStarFrame frame;
    frame.strength = shootingStarStrength(star, p);
    // The head runs from 1.25 widths at p = 0 to -0.40 at p = 1, outside both side edges.
    frame.head = QPointF(area.width() * (1.25 - 1.65 * p),
                         area.height() * (star.startHeight + (star.endHeight - star.startHeight) * p));
    frame.tail = frame.head + QPointF(star.length, kTailSlope * star.length);
    return frame;
}

}  // namespace vorela
