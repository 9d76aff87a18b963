/*
 * Maps progress to a named curve by treating each Bézier curve as x and y over a parameter s:
 * bisection finds the s whose x is t, and the y there is the eased value.
 */
#include "modules/live_kit/easing.h"

namespace vorela::live {

namespace {

double bezier(double a, double b, double s) {
    const double u = 1.0 - s;
    return 3.0 * u * u * s * a + 3.0 * u * s * s * b + s * s * s;
}

// The timing function cubic-bezier(x1, y1, x2, y2) at t.
double cubic(double x1, double y1, double x2, double y2, double t) {
    // Halving works because x rises with s while x1 and x2 lie in 0..1; y1 and y2 may lie outside
    // it.
    double lo = 0.0, hi = 1.0, s = t;
    for (int i = 0; i < 50; ++i) {
        s = 0.5 * (lo + hi);
        const double x = bezier(x1, x2, s);
        if (std::abs(x - t) < 1e-7) break;
        (x < t ? lo : hi) = s;
    }
    return bezier(y1, y2, s);
}

}  // namespace

double ease(Ease curve, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    switch (curve) {
    case Ease::linear: return t;
    case Ease::easeOut: return cubic(0.0, 0.0, 0.58, 1.0, t);
    case Ease::easeOutCubic: return easeOutCubic(t);
    case Ease::easeOutBack: return cubic(0.175, 0.885, 0.32, 1.275, t);
    case Ease::easeInOut: return cubic(0.42, 0.0, 0.58, 1.0, t);
    }
    return t;
}

}  // namespace vorela::live
