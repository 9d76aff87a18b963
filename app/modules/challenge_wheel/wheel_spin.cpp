#include "modules/challenge_wheel/wheel_spin.h"

#include <cmath>

namespace vorela::wheel {

namespace {
constexpr QRgb kColours[6] = {0xFFE91E63, 0xFF00BCD4, 0xFF9C27B0, 0xFF2196F3, 0xFFFF4081, 0xFF03A9F4};
}

double normalizeAngle(double x) {
    const double r = x - kTwoPi * std::floor(x / kTwoPi);
    return r >= kTwoPi ? 0.0 : r;
}

double targetAngle(int k, int n) {
    const double s = kTwoPi / n;
    return normalizeAngle(-k * s - s / 2);
}

double spinEndAngle(double current, int k, int n) {
    const double delta = normalizeAngle(targetAngle(k, n) - normalizeAngle(current));
    return current + kExtraTurns * kTwoPi + delta;
}

int segmentAtPointer(double angle, int n) {
    if (n <= 0) return -1;
    // The wheel turned clockwise by `angle`; the pointer at −π/2 reads the
    // wheel's own angle −π/2 − angle, i.e. (−angle) measured from segment 0's start.
    const double local = normalizeAngle(-angle);
    return int(std::floor(local / (kTwoPi / n))) % n;
}

QRgb segmentColour(int i, int n) {
    if (n > 1 && i == n - 1 && i % 6 == 0) return kColours[2];
    return kColours[i % 6];
}

}  // namespace vorela::wheel
