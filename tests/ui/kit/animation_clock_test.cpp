/*
 * Checks three functions that turn elapsed milliseconds into a position from 0 to 1.
 */
#include <gtest/gtest.h>

#include "ui/kit/animation_clock.h"

using namespace vorela;

TEST(AnimationClockTest, ClockShapes) {
    struct Case {
        qint64 elapsed;
        double once, forward, pingPong;
    };
    // 2025 ms is two periods of 900 plus 225, and 225 / 900 = 0.25; ping-pong needs 1800 for a
    // full round.
    const Case cases[] = {
        {0, 0.0, 0.0, 0.0},      {450, 0.5, 0.5, 0.5},    {900, 1.0, 0.0, 1.0},
        {1350, 1.0, 0.5, 0.5},   {1800, 1.0, 0.0, 0.0},   {2025, 1.0, 0.25, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_DOUBLE_EQ(runOnce(c.elapsed, 900), c.once);
        EXPECT_DOUBLE_EQ(repeatForward(c.elapsed, 900), c.forward);
        EXPECT_DOUBLE_EQ(pingPong(c.elapsed, 900), c.pingPong);
    }
}
