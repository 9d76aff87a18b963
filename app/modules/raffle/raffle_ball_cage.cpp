/*
 * Computes how the balls in a raffle cage are arranged, move and look. motionsFor fixes each
 * ball's random parameters once from the participant count; position, opacity and scale are then
 * pure functions of those parameters, the clock and the drawing flag.
 */
#include "modules/raffle/raffle_ball_cage.h"

#include <cmath>

#include "modules/live_kit/random_source.h"

namespace vorela::cage {

int visibleBalls(int participants) { return qBound(0, participants, kMaxBalls); }

int ballSize(int participants) {
    if (participants < 14) return 23;
    if (participants <= 23) return 21;
    return 19;
}

QList<BallMotion> motionsFor(int participants) {
    // Negative counts are raised to 0 before the unsigned cast; 3 names give seed 273.
    live::RandomSource random(quint64(91) * quint64(qMax(0, participants)));
    QList<BallMotion> motions;
    for (int i = 0; i < visibleBalls(participants); ++i) {
        BallMotion m;
        // The generator is read in this fixed order, so reordering these lines changes the
        // arrangement for every non-empty count.
        m.baseX = 0.1 + 0.55 * random.nextDouble();
        m.baseY = 0.3 + 0.3 * random.nextDouble();
        m.swingX = 5 + 12 * random.nextDouble();
        m.swingY = 5 + 10 * random.nextDouble();
        m.speed = 0.7 + 1.5 * random.nextDouble();
        m.phase = 6.283185307179586 * random.nextDouble();
        m.depth = random.nextDouble();
        motions << m;
    }
    return motions;
}

QPointF ballPosition(const BallMotion& m, double width, double height, double clock, bool drawing) {
    const double theta = 6.283185307179586 * clock;
    // Outside a draw the swing shrinks to a tenth and the balls sit 4% of the height lower.
    const double a = drawing ? 1.0 : 0.1;
    const double drop = drawing ? 0.0 : 0.04 * height;
    const double angle = theta * m.speed + m.phase;
    // With width 200 and baseX 0.5 the centre of the swing is 36 + 58 = 94.
    return {0.18 * width + 0.58 * width * m.baseX + std::cos(angle) * m.swingX * a,
            0.18 * height + 0.42 * height * m.baseY + drop + std::sin(angle) * m.swingY * a};
}

double ballOpacity(const BallMotion& m) { return 0.72 + 0.28 * m.depth; }

double ballScale(const BallMotion& m, bool drawing) { return (0.72 + 0.2 * m.depth) * (drawing ? 0.9 : 0.82); }

}  // namespace vorela::cage
