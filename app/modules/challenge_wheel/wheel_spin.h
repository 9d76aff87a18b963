#pragma once

#include <QRgb>

namespace vorela {

// The arithmetic of the challenge wheel. Angles are radians in screen
// terms: 0 at 3 o'clock, growing clockwise (y points down). Segment i of n
// starts at i·s − π/2 (12 o'clock for segment 0) and sweeps s = 2π/n
// clockwise; the wheel is drawn rotated clockwise by its angle and the
// pointer sits at 12 o'clock.
namespace wheel {

inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr int kSpinMs = 5000;
inline constexpr double kExtraTurns = 6.0;

// ((x mod 2π) + 2π) mod 2π with a floored modulo: in [0, 2π).
double normalizeAngle(double x);

// The rest angle that brings the middle of segment k of n under the pointer.
double targetAngle(int k, int n);

// Where a spin from `current` to winner k of n ends: always clockwise, six
// whole turns plus between 0 and one turn more, the winner's segment centred
// under the pointer.
double spinEndAngle(double current, int k, int n);

// The segment under the pointer when the wheel rests at `angle`.
int segmentAtPointer(double angle, int n);

// Fill colour of segment i of n: the six-colour cycle #E91E63, #00BCD4,
// #9C27B0, #2196F3, #FF4081, #03A9F4, except that the last segment never
// takes the first segment's colour (n ≡ 1 mod 6), since they touch.
QRgb segmentColour(int i, int n);

}  // namespace wheel
}  // namespace vorela
