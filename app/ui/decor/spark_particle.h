#pragma once

#include <array>

namespace vorela {

// One twinkling spark of the neon background. x and y are fractions of
// the area; `frequency` scales its vertical wave and `phase` offsets it on
// the background's clock.
struct SparkParticle {
    double x;
    double y;
    double radius;
    double frequency;
    double phase;
};

inline constexpr std::array<SparkParticle, 8> kSparkParticles = {{
    {0.18, 0.25, 2.0, 0.6, 0.05},
    {0.35, 0.42, 1.6, 0.75, 0.3},
    {0.64, 0.3, 2.4, 0.52, 0.12},
    {0.82, 0.52, 1.8, 0.68, 0.48},
    {0.28, 0.78, 2.2, 0.5, 0.72},
    {0.58, 0.68, 1.5, 0.8, 0.86},
    {0.9, 0.2, 1.9, 0.58, 0.4},
    {0.08, 0.88, 2.1, 0.64, 0.66},
}};

}  // namespace vorela
