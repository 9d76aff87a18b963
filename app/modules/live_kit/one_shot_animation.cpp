/*
 * Uses a QVariantAnimation as a clock for a progress value from 0 to 1. Progress comes from the
 * elapsed milliseconds and easing is applied when value() is read, so the driver's own
 * interpolated value goes unused.
 */
#include "modules/live_kit/one_shot_animation.h"

#include <QVariantAnimation>

namespace vorela::live {

OneShotAnimation::OneShotAnimation(int durationMs, Ease curve, QObject* parent)
    : QObject(parent), durationMs_(qMax(1, durationMs)), curve_(curve), driver_(new QVariantAnimation(this)) {
    driver_->setDuration(durationMs_);
    driver_->setStartValue(0.0);
    driver_->setEndValue(1.0);
    connect(driver_, &QVariantAnimation::valueChanged, this, [this] { tick(driver_->currentTime()); });
    connect(driver_, &QVariantAnimation::finished, this, [this] {
        progress_ = 1.0;
        emit changed(value());
        emit finished();
    });
}

bool OneShotAnimation::isRunning() const { return driver_->state() == QAbstractAnimation::Running; }

void OneShotAnimation::start() {
    // Qt ignores start() on a running animation, so it has to be stopped first to rewind.
    driver_->stop();
    progress_ = 0.0;
    driver_->start();
    emit changed(value());
}

void OneShotAnimation::stop() { driver_->stop(); }

void OneShotAnimation::setProgress(double progress) {
    driver_->stop();
    progress_ = std::clamp(progress, 0.0, 1.0);
    emit changed(value());
}

void OneShotAnimation::finish() {
    // Read before stop() clears it; a driver stopped midway emits no finished of its own, so it is
    // sent by hand below.
    const bool wasRunning = isRunning();
    driver_->stop();
    progress_ = 1.0;
    emit changed(value());
    if (wasRunning) emit finished();
}

void OneShotAnimation::tick(int currentMs) {
    if (!isRunning()) return;
    progress_ = std::clamp(double(currentMs) / durationMs_, 0.0, 1.0);
    emit changed(value());
}

}  // namespace vorela::live
