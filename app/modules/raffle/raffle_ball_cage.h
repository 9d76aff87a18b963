#pragma once

#include <QList>
#include <QPointF>

namespace vorela {

// One ball of the raffle machine's cage.
struct BallMotion {
    double baseX = 0, baseY = 0;
    double swingX = 0, swingY = 0;
    double speed = 0, phase = 0;
    double depth = 0;
};

namespace cage {

inline constexpr int kMaxBalls = 16;
inline constexpr int kPeriodMs = 1350;

int visibleBalls(int participants);
int ballSize(int participants);  // 23, 21 from 14 names, 19 above 23
// The motions for `participants` names, from a generator seeded with
// 91 × participants: the same count always gives the same arrangement.
QList<BallMotion> motionsFor(int participants);

// Top-left corner of ball m in a cage of width × height at clock value
// clock (0..1).
QPointF ballPosition(const BallMotion& m, double width, double height, double clock, bool drawing);
double ballOpacity(const BallMotion& m);
double ballScale(const BallMotion& m, bool drawing);

}  // namespace cage
}  // namespace vorela
