/*
 * Turns Qt animation ticks into elapsed milliseconds and a value from 0 to 1. A driver is started
 * only when the clock is playing, not frozen, and its attached widget, if it has one, is visible.
 * Each tick adds the driver's time to the elapsed time saved at its last start, then emits the
 * signals.
 */
#include "ui/paint/animation_clock.h"

#include <QAbstractAnimation>
#include <QEvent>

#include <algorithm>
#include <cmath>

namespace vorela::paint {

double runOnce(double elapsedMs, int periodMs) {
    if (periodMs <= 0) return 1.0;
    return std::clamp(elapsedMs / periodMs, 0.0, 1.0);
}

double repeatForward(double elapsedMs, int periodMs) {
    if (periodMs <= 0 || elapsedMs <= 0) return 0.0;
    // The end of a period is already the start of the next: with a period of 1000 ms, the value is
    // 0 at 1000 and 0.5 at 2500.
    return std::fmod(elapsedMs, double(periodMs)) / periodMs;
}

double pingPong(double elapsedMs, int periodMs) {
    if (periodMs <= 0 || elapsedMs <= 0) return 0.0;
    const double t = std::fmod(elapsedMs, 2.0 * periodMs) / periodMs;
    // With a period of 1000 ms, 1500 ms gives t = 1.5, folded back to 0.5.
    return t <= 1.0 ? t : 2.0 - t;
}

// Qt's animation framework drives every running animation from one shared
// timer; the driver is an endless animation that hands its time to the clock.
class AnimationClock::Driver : public QAbstractAnimation {
public:
    explicit Driver(AnimationClock* clock) : QAbstractAnimation(clock), clock_(clock) {}
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int currentTime) override {
        if (state() == Running) clock_->advance(clock_->startedAtMs_ + currentTime);
    }

private:
    AnimationClock* clock_;
};

AnimationClock::AnimationClock(int periodMs, Mode mode, QObject* parent)
    : QObject(parent),
      periodMs_(std::max(1, periodMs)),
      mode_(mode),
      driver_(new Driver(this)),
      playing_(mode != Mode::Once) {}

AnimationClock::AnimationClock(QObject* parent) : AnimationClock(1, Mode::Endless, parent) {}

AnimationClock::~AnimationClock() {
    if (widget_) widget_->removeEventFilter(this);
}

void AnimationClock::attachTo(QWidget* widget) {
    if (widget_) widget_->removeEventFilter(this);
    widget_ = widget;
    if (widget) widget->installEventFilter(this);
    if (mayRun()) run();
    else hold();
}

bool AnimationClock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        // Neither branch touches playing_, which is how a hidden clock remembers to go on when
        // shown.
        if (event->type() == QEvent::Show && mayRun()) run();
        else if (event->type() == QEvent::Hide) hold();
    }
    return QObject::eventFilter(watched, event);
}

bool AnimationClock::mayRun() const {
    if (!playing_ || frozen_) return false;
    return !widget_ || widget_->isVisible();
}

void AnimationClock::run() {
    // The driver counts from zero after each stop, so the time so far becomes its base: held at
    // 400 ms, a tick at 16 gives 416. Doing this while running would count that time twice.
    if (driver_->state() == QAbstractAnimation::Running) return;
    startedAtMs_ = elapsedMs_;
    driver_->start();
}

void AnimationClock::hold() {
    if (driver_->state() == QAbstractAnimation::Stopped) return;
    driver_->stop();
}

void AnimationClock::start() {
    if (frozen_) return;
    if (mode_ == Mode::Once && elapsedMs_ >= periodMs_) return;  // already over: restart() plays it again
    playing_ = true;
    if (mayRun()) run();
}

void AnimationClock::stop() {
    playing_ = false;
    hold();
}

void AnimationClock::restart() {
    // Unfrozen first because start() ignores a frozen clock, and held so that run() takes zero as
    // its new base.
    frozen_ = false;
    hold();
    elapsedMs_ = 0.0;
    setValue(0.0);
    start();
}

bool AnimationClock::isRunning() const { return driver_->state() == QAbstractAnimation::Running; }

void AnimationClock::setPeriodMs(int periodMs) {
    periodMs_ = std::max(1, periodMs);
    if (!frozen_) setValue(valueAt(elapsedMs_));
}

void AnimationClock::setElapsedMs(double elapsedMs) {
    const bool wasRunning = isRunning();
    // The driver must stop and start again to pick up the new time as its base; a Once clock moved
    // to its end stays stopped.
    hold();
    advance(std::max(0.0, elapsedMs));
    if (wasRunning && mayRun()) run();
}

void AnimationClock::setClockValue(double value) {
    hold();
    frozen_ = true;
    const double v = std::clamp(value, 0.0, 1.0);
    elapsedMs_ = v * periodMs_;  // going on from here after unfreeze()
    setValue(v);
}

void AnimationClock::unfreeze() {
    if (!frozen_) return;
    frozen_ = false;
    if (mayRun()) run();
}

double AnimationClock::valueAt(double elapsedMs) const {
    switch (mode_) {
    case Mode::Once: return runOnce(elapsedMs, periodMs_);
    case Mode::Repeat: return repeatForward(elapsedMs, periodMs_);
    case Mode::PingPong: return pingPong(elapsedMs, periodMs_);
    case Mode::Endless: break;
    }
    return 0.0;
}

void AnimationClock::advance(double elapsedMs) {
    const bool ends = mode_ == Mode::Once && elapsedMs >= periodMs_;
    elapsedMs_ = ends ? double(periodMs_) : elapsedMs;
    if (ends) {
        // Stopped before the signals go out, so a slot on finished() can call restart() without
        // being undone here. With a 300 ms period, a tick at 312 is reported as 300.
        playing_ = false;
        hold();
    }
    emit ticked(elapsedMs_);
    setValue(valueAt(elapsedMs_));
    if (ends) emit finished();
}

void AnimationClock::setValue(double value) {
    if (value == value_) return;
    value_ = value;
    emit valueChanged(value_);
}

}  // namespace vorela::paint
