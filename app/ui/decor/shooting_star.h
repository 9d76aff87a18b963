#pragma once

#include <QPointF>
#include <QSizeF>

#include <array>

namespace vorela {

// A shooting star crossing the neon background from right to left. Its
// progress on the background clock t is (rate * (t + shift)) mod 1.
struct ShootingStar {
    double strength;
    double length;
    double startHeight;  // fraction of the area's height at progress 0
    double endHeight;    // ... and at progress 1
    double rate;
    double shift;
};

inline constexpr std::array<ShootingStar, 2> kShootingStars = {{
    {0.8, 170, 0.42, 0.14, 0.8, 0.0},
    {0.55, 140, 0.88, 0.62, 0.72, 0.52},
}};

// Where a star is at one moment and how bright.
struct ShootingStarFrame {
    double strength = 0.0;  // 0 = nothing to draw
    QPointF head;
    QPointF tail;
};

// Progress of `star` at clock value t, in [0, 1).
double shootingStarProgress(const ShootingStar& star, double t);

// The star's strength fades in over the first 12 % of its progress and out
// over the last 12 %.
double shootingStarStrength(const ShootingStar& star, double progress);

ShootingStarFrame shootingStarAt(const ShootingStar& star, double t, QSizeF area);

}  // namespace vorela
