/*
 * Turns a drag's release speed or a shake's acceleration into a throw within fixed limits, and
 * derives from a throw how long the roll lasts and whether the dice rest unturned.
 */
#include "modules/dice/dice_throw.h"

#include <algorithm>
#include <cmath>

namespace vorela {

namespace {
constexpr double kFlingSpeedForUnitPower = 900.0;
constexpr double kMinPower = 0.85;
constexpr double kMaxPower = 2.8;
constexpr double kShakePower = 1.9;
constexpr double kUnrotatedBelowPx = 12.0;
}  // namespace

DiceThrow throwFromFling(double vx, double vy) {
    DiceThrow t;
    // A release at (600, 800) has speed 1000, so the power is 1.11 and the throw (60, 80); speed 0
    // is raised to power 0.85.
    t.power = std::clamp(std::hypot(vx, vy) / kFlingSpeedForUnitPower, kMinPower, kMaxPower);
    t.throwX = std::clamp(vx / 10.0, -170.0, 170.0);
    t.throwY = std::clamp(vy / 10.0, -205.0, 205.0);
    return t;
}

DiceThrow throwFromShake(double ax, double ay) {
    DiceThrow t;
    t.throwX = std::clamp(18.0 * ax, -150.0, 150.0);
    t.throwY = std::clamp(18.0 * ay, -175.0, 175.0);
    t.power = kShakePower;
    return t;
}

// A shake's power of 1.9 gives 980 + 893 = 1873 ms.
int rollDurationMs(double power) { return static_cast<int>(std::lround(980.0 + 470.0 * power)); }

bool restsUnrotated(const DiceThrow& t) {
    return std::abs(t.throwX) < kUnrotatedBelowPx && std::abs(t.throwY) < kUnrotatedBelowPx;
}

}  // namespace vorela
