#pragma once

#include <algorithm>
#include <cmath>

namespace vorela::live {

// The easing curves the live tools' one-shot animations use, on 0..1.
enum class Ease { linear, easeOut, easeOutCubic, easeOutBack, easeInOut };

inline double easeOutCubic(double t) {
    const double u = 1.0 - std::clamp(t, 0.0, 1.0);
    return 1.0 - u * u * u;
}

// Value of `curve` at progress t (clamped to 0..1). easeOutBack overshoots
// 1 on the way.
double ease(Ease curve, double t);

// Progress of a sub-interval [from, to] of a 0..1 animation at t, 0..1.
inline double interval(double t, double from, double to) {
    if (to <= from) return t >= to ? 1.0 : 0.0;
    return std::clamp((t - from) / (to - from), 0.0, 1.0);
}

}  // namespace vorela::live
