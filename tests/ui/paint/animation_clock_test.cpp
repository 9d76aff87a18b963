#include "ui/paint/animation_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <QElapsedTimer>
#include <QWidget>

#include "support/media_fixtures.h"

using namespace vorela::paint;

namespace {

void spinEvents(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

TEST(AnimationClock, RunsOnlyWhileItsWidgetIsShown) {
    QWidget widget;
    auto* clock = new AnimationClock(1000, AnimationClock::Mode::Repeat, &widget);
    clock->attachTo(&widget);
    EXPECT_FALSE(clock->isRunning());
    widget.show();
    EXPECT_TRUE(clock->isRunning());
    // The first tick may come late on a loaded machine: wait for it, within bounds.
    QElapsedTimer waited;
    waited.start();
    while (clock->value() <= 0.0 && waited.elapsed() < 5000) spinEvents(10);
    EXPECT_GT(clock->value(), 0.0);
    widget.hide();
    EXPECT_FALSE(clock->isRunning());
    const double held = clock->value();
    spinEvents(60);
    EXPECT_EQ(clock->value(), held);
}

TEST(AnimationClock, FrozenValueHoldsWhileShown) {
    QWidget widget;
    auto* clock = new AnimationClock(500, AnimationClock::Mode::PingPong, &widget);
    clock->attachTo(&widget);
    clock->setClockValue(0.3);
    widget.show();
    spinEvents(50);
    EXPECT_FALSE(clock->isRunning());
    EXPECT_DOUBLE_EQ(clock->value(), 0.3);
    clock->unfreeze();
    EXPECT_TRUE(clock->isRunning());
}

TEST(AnimationClock, PingPongComesBackAfterOnePeriod) {
    QWidget widget;
    auto* clock = new AnimationClock(100, AnimationClock::Mode::PingPong, &widget);
    double highest = 0.0;
    bool fellAfterPeak = false;
    QObject::connect(clock, &AnimationClock::valueChanged, [&](double v) {
        if (v < highest - 0.2) fellAfterPeak = true;
        highest = std::max(highest, v);
    });
    clock->attachTo(&widget);
    widget.show();
    // Waits for the turn rather than a fixed time: a loaded machine may tick
    // only a few times a period.
    vorela::test::waitUntil([&] { return highest > 0.8 && fellAfterPeak; }, 10000);
    EXPECT_GT(highest, 0.8);
    EXPECT_TRUE(fellAfterPeak);
}

TEST(AnimationClock, ClockShapes) {
    struct Case {
        qint64 elapsed;
        double once, forward, pingPong;
    };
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

// Moving a clock to a time gives the value of its mode; an endless clock
// only counts time.
TEST(AnimationClock, EachModeTurnsTimeIntoItsValue) {
    struct Case {
        AnimationClock::Mode mode;
        double elapsed, value;
    };
    const Case cases[] = {
        {AnimationClock::Mode::Once, 250, 0.25},    {AnimationClock::Mode::Once, 1600, 1.0},
        {AnimationClock::Mode::Repeat, 1250, 0.25}, {AnimationClock::Mode::PingPong, 1250, 0.75},
        {AnimationClock::Mode::Endless, 1250, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        AnimationClock clock(1000, c.mode);
        int ticks = 0;
        QObject::connect(&clock, &AnimationClock::ticked, [&] { ++ticks; });
        clock.setElapsedMs(c.elapsed);
        EXPECT_DOUBLE_EQ(clock.value(), c.value);
        ASSERT_EQ(ticks, 1);
        EXPECT_DOUBLE_EQ(clock.elapsedMs(), c.mode == AnimationClock::Mode::Once ? std::min(c.elapsed, 1000.0) : c.elapsed);
    }
}

// A one-shot clock waits for start(), runs to 1, stops and says so once;
// restart() plays it again from 0.
TEST(AnimationClock, OnceClockRunsToItsEndAndStops) {
    QWidget widget;
    AnimationClock clock(40, AnimationClock::Mode::Once);
    clock.attachTo(&widget);
    widget.show();
    EXPECT_FALSE(clock.isRunning());
    int finished = 0;
    QObject::connect(&clock, &AnimationClock::finished, [&] { ++finished; });
    clock.start();
    EXPECT_TRUE(clock.isRunning());
    ASSERT_TRUE(vorela::test::waitUntil([&] { return finished > 0; }, 5000));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_DOUBLE_EQ(clock.value(), 1.0);
    clock.start();  // over: start() alone does not replay it
    EXPECT_FALSE(clock.isRunning());
    clock.restart();
    EXPECT_TRUE(clock.isRunning());
    EXPECT_LT(clock.value(), 1.0);
    ASSERT_TRUE(vorela::test::waitUntil([&] { return finished > 1; }, 5000));
    EXPECT_EQ(finished, 2);
}

// Hiding holds a clock where it stands; showing goes on from there rather
// than from zero, and a stopped clock stays stopped when shown again.
TEST(AnimationClock, HiddenWidgetHoldsTheTime) {
    QWidget widget;
    AnimationClock clock(1000, AnimationClock::Mode::Repeat);
    clock.attachTo(&widget);
    widget.show();
    clock.setElapsedMs(600);
    EXPECT_TRUE(clock.isRunning());
    widget.hide();
    EXPECT_FALSE(clock.isRunning());
    EXPECT_GE(clock.elapsedMs(), 600.0);
    const double held = clock.elapsedMs();
    widget.show();
    EXPECT_TRUE(clock.isRunning());
    EXPECT_GE(clock.elapsedMs(), held);
    clock.stop();
    widget.hide();
    widget.show();
    EXPECT_FALSE(clock.isRunning());
    EXPECT_FALSE(clock.isPlaying());
}
