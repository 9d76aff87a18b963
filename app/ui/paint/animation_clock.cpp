#include "ui/paint/animation_clock.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace vorela::paint {

namespace {
constexpr int kFrameMs = 16;
}

AnimationClock::AnimationClock(int periodMs, Mode mode, QObject* parent)
    : QObject(parent), periodMs_(std::max(1, periodMs)), mode_(mode) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &AnimationClock::tick);
}

void AnimationClock::attachTo(QWidget* widget) {
    if (widget_) widget_->removeEventFilter(this);
    widget_ = widget;
    if (!widget) return;
    widget->installEventFilter(this);
    if (widget->isVisible()) start();
}

bool AnimationClock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        if (event->type() == QEvent::Show) start();
        else if (event->type() == QEvent::Hide) stop();
    }
    return QObject::eventFilter(watched, event);
}

void AnimationClock::start() {
    if (frozen_ || timer_.isActive()) return;
    startPhase_ = phase_;
    elapsed_.start();
    timer_.start();
}

void AnimationClock::stop() {
    if (!timer_.isActive()) return;
    phase_ = phaseAt(elapsed_.elapsed());
    timer_.stop();
}

void AnimationClock::setClockValue(double value) {
    stop();
    frozen_ = true;
    const double v = std::clamp(value, 0.0, 1.0);
    phase_ = v;
    setValue(v);
}

void AnimationClock::unfreeze() {
    if (!frozen_) return;
    frozen_ = false;
    if (widget_ && widget_->isVisible()) start();
}

double AnimationClock::phaseAt(qint64 elapsedMs) const {
    const double cycle = mode_ == Mode::Repeat ? 1.0 : 2.0;
    return std::fmod(startPhase_ + static_cast<double>(elapsedMs) / periodMs_, cycle);
}

void AnimationClock::tick() {
    phase_ = phaseAt(elapsed_.elapsed());
    setValue(mode_ == Mode::PingPong && phase_ > 1.0 ? 2.0 - phase_ : phase_);
}

void AnimationClock::setValue(double value) {
    if (value == value_) return;
    value_ = value;
    emit valueChanged(value_);
}

}  // namespace vorela::paint
