#include "modules/live_kit/one_shot_animation.h"

namespace vorela::live {

OneShotAnimation::OneShotAnimation(int durationMs, Ease curve, QObject* parent)
    : QObject(parent), durationMs_(qMax(1, durationMs)), curve_(curve) {
    timer_.setInterval(16);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &OneShotAnimation::tick);
}

void OneShotAnimation::start() {
    progress_ = 0.0;
    elapsed_.start();
    timer_.start();
    emit changed(value());
}

void OneShotAnimation::stop() { timer_.stop(); }

void OneShotAnimation::setProgress(double progress) {
    timer_.stop();
    progress_ = std::clamp(progress, 0.0, 1.0);
    emit changed(value());
}

void OneShotAnimation::finish() {
    const bool wasRunning = timer_.isActive();
    timer_.stop();
    progress_ = 1.0;
    emit changed(value());
    if (wasRunning) emit finished();
}

void OneShotAnimation::tick() {
    progress_ = std::clamp(double(elapsed_.elapsed()) / durationMs_, 0.0, 1.0);
    if (progress_ >= 1.0) {
        timer_.stop();
        emit changed(value());
        emit finished();
        return;
    }
    emit changed(value());
}

}  // namespace vorela::live
