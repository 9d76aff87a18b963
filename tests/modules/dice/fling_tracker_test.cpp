#include "modules/dice/fling_tracker.h"

#include <gtest/gtest.h>

namespace vorela {
namespace {

TEST(FlingTracker, VelocityOfTheLastMoves) {
    FlingTracker tracker;
    EXPECT_EQ(tracker.velocity(), QPointF());
    tracker.add(1000, QPointF(10, 10));
    EXPECT_EQ(tracker.velocity(), QPointF());  // a click
    // A slow start, then a quick flick to the right: only the flick counts.
    tracker.add(1400, QPointF(12, 10));
    tracker.add(1500, QPointF(20, 10));
    tracker.add(1520, QPointF(60, 0));
    tracker.add(1540, QPointF(100, -10));
    const QPointF v = tracker.velocity();
    EXPECT_NEAR(v.x(), (100 - 20) / 0.04, 1e-6);
    EXPECT_NEAR(v.y(), (-10 - 10) / 0.04, 1e-6);
}

TEST(FlingTracker, HeldStillBeforeReleaseIsNoFling) {
    FlingTracker tracker;
    tracker.add(0, QPointF(0, 0));
    tracker.add(20, QPointF(300, 0));
    // The pointer rests, then the button is let go 400 ms later at the same place.
    tracker.add(420, QPointF(300, 0));
    EXPECT_EQ(tracker.velocity(), QPointF());
    tracker.reset();
    tracker.add(5, QPointF(1, 1));
    tracker.add(5, QPointF(9, 9));  // same time stamp
    EXPECT_EQ(tracker.velocity(), QPointF());
}

}  // namespace
}  // namespace vorela
