/*
 * Evaluates CSS-style timing curves: each named easing passes its four control values to
 * cubicBezier, which searches for the curve parameter whose x equals t and returns the y there.
 */
#include "ui/paint/curves.h"

#include <algorithm>
#include <cmath>

namespace vorela::paint::curves {

namespace {

double bezier(double a, double b, double s) {
    // The end points are fixed at 0 and 1, so the first Bernstein term drops out and the last is
    // just s cubed.
    const double u = 1.0 - s;
    return 3.0 * u * u * s * a + 3.0 * u * s * s * b + s * s * s;
}

}  // namespace

double cubicBezier(double x1, double y1, double x2, double y2, double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    // x(s) is monotonic for x1, x2 in [0, 1]: bisect for the parameter.
    double lo = 0.0, hi = 1.0, s = t;
    // Sixty halvings bound the search even if the tolerance is not met.
    for (int i = 0; i < 60; ++i) {
        s = 0.5 * (lo + hi);
        const double x = bezier(x1, x2, s);
        if (std::abs(x - t) < 1e-9) break;
        (x < t ? lo : hi) = s;
    }
    return bezier(y1, y2, s);
}

double easeInOut(double t) { return cubicBezier(0.42, 0.0, 0.58, 1.0, t); }
double easeOut(double t) { return cubicBezier(0.0, 0.0, 0.58, 1.0, t); }
double easeIn(double t) { return cubicBezier(0.42, 0.0, 1.0, 1.0, t); }
double easeOutBack(double t) { return cubicBezier(0.175, 0.885, 0.32, 1.275, t); }

}  // namespace vorela::paint::curves
