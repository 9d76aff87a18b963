#include "ui/paint/animation_clock.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QWidget>

using vorela::paint::AnimationClock;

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
    spinEvents(80);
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
    spinEvents(170);
    EXPECT_GT(highest, 0.8);
    EXPECT_TRUE(fellAfterPeak);
}
