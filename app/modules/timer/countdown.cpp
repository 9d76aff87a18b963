/*
 * Derives the time left from a deadline while running and from keptMs_ while stopped, so switching
 * between the two states means converting one into the other. start() turns the kept time into a
 * deadline and pause() turns it back. The end takes effect only when poll() is called after the
 * deadline.
 */
#include "modules/timer/countdown.h"

#include <algorithm>

namespace vorela {

namespace {
constexpr qint64 kMsPerSecond = 1000;
}

Countdown::Countdown(const MonotonicClock& clock) : clock_(&clock) {}

qint64 Countdown::remainingMs() const {
    if (!running_) return keptMs_;
    // Between the deadline and the next poll() the difference is negative, hence the floor at 0.
    return std::max<qint64>(0, deadlineMs_ - clock_->nowMs());
}

int Countdown::remainingSeconds() const {
    // Adding 999 before the division rounds up: 59001 ms shows 60, 59000 ms shows 59, and 0 stays
    // 0.
    return static_cast<int>((remainingMs() + kMsPerSecond - 1) / kMsPerSecond);
}

double Countdown::progress() const {
    if (totalSeconds_ < 1) return 0.0;
    return std::clamp(double(remainingMs()) / double(qint64(totalSeconds_) * kMsPerSecond), 0.0, 1.0);
}

bool Countdown::isWarning() const {
    const int left = remainingSeconds();
    if (left <= 0) return false;
    return totalSeconds_ > 10 ? left <= 10 : left <= 3;
}

void Countdown::setDuration(int seconds) {
    totalSeconds_ = std::clamp(seconds, kMinSeconds, kMaxSeconds);
    keptMs_ = qint64(totalSeconds_) * kMsPerSecond;
    running_ = false;
    finished_ = false;
}

void Countdown::addSeconds(int delta) {
    // The sum is made in 64 bits so that a huge delta is clamped and cannot overflow int first.
    setDuration(int(std::clamp<qint64>(qint64(totalSeconds_) + delta, kMinSeconds, kMaxSeconds)));
}

bool Countdown::adjustWhileRunning(int deltaSeconds) {
    if (!running_) return false;
    const qint64 left = std::clamp<qint64>(remainingMs() + qint64(deltaSeconds) * kMsPerSecond, kMsPerSecond,
                                           qint64(kMaxSeconds) * kMsPerSecond);
    deadlineMs_ = clock_->nowMs() + left;
    const int leftSeconds = int((left + kMsPerSecond - 1) / kMsPerSecond);
    // The length never falls below the time left, which keeps progress() within 1. With 30 s left
    // of 60, a delta of -60 gives 1 s left, and the length becomes 1 instead of 0.
    totalSeconds_ = int(std::clamp<qint64>(qint64(totalSeconds_) + deltaSeconds, leftSeconds, kMaxSeconds));
    return true;
}

bool Countdown::start() {
    // Nothing is kept after the end, so the full length is loaded first; otherwise the new
    // deadline would already have passed.
    if (!running_ && keptMs_ < 1) setDuration(totalSeconds_ > 0 ? totalSeconds_ : kDefaultSeconds);
    if (running_) return false;
    running_ = true;
    finished_ = false;
    deadlineMs_ = clock_->nowMs() + keptMs_;
    return true;
}

void Countdown::pause() {
    if (!running_) return;
    keptMs_ = remainingMs();
    running_ = false;
}

void Countdown::reset() {
    running_ = false;
    finished_ = false;
    keptMs_ = qint64(totalSeconds_) * kMsPerSecond;
}

bool Countdown::poll() {
    if (!running_ || clock_->nowMs() < deadlineMs_) return false;
    running_ = false;
    finished_ = true;
    keptMs_ = 0;
    return true;
}

}  // namespace vorela
