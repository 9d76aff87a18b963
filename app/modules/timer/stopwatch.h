#pragma once

#include <QtGlobal>

#include "core/platform/monotonic_clock.h"

namespace vorela {

// Counts up from zero on a monotonic clock; pausing keeps the time.
class Stopwatch {
public:
    explicit Stopwatch(const MonotonicClock& clock = steadyClock()) : clock_(&clock) {}

    qint64 elapsedMs() const { return running_ ? keptMs_ + (clock_->nowMs() - startedMs_) : keptMs_; }
    int elapsedSeconds() const { return static_cast<int>(elapsedMs() / 1000); }
    bool isRunning() const { return running_; }

    bool start();
    void pause();
    void reset();

private:
    const MonotonicClock* clock_;
    qint64 keptMs_ = 0;
    qint64 startedMs_ = 0;
    bool running_ = false;
};

}  // namespace vorela
