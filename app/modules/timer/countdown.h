#pragma once

#include <QtGlobal>

#include "core/platform/monotonic_clock.h"

namespace vorela {

// A countdown kept as a deadline on a monotonic clock: the time left is
// always "deadline - now", so late or dropped timer events, a busy machine
// or a pause inside a second never make it drift. The screen polls it about
// ten times a second to redraw and to notice the end.
class Countdown {
public:
    static constexpr int kMinSeconds = 1;
    static constexpr int kMaxSeconds = 3600;
    static constexpr int kDefaultSeconds = 60;

    explicit Countdown(const MonotonicClock& clock = steadyClock());

    int totalSeconds() const { return totalSeconds_; }
    qint64 remainingMs() const;
    // The whole seconds shown: the time left rounded up, so a countdown
    // shows its full length when it starts and 0 only at the end.
    int remainingSeconds() const;
    bool isRunning() const { return running_; }
    bool isFinished() const { return finished_; }
    // Fraction of the length still left (0..1).
    double progress() const;
    // The last 10 s (the last 3 s of a countdown of 10 s or less).
    bool isWarning() const;

    // Stops and rewinds to a new length, clamped to 1 s … 60 min.
    void setDuration(int seconds);
    // Changes the chosen length by delta seconds; stops and rewinds.
    void addSeconds(int delta);
    // While running: moves the time left (and the length with it) by delta
    // seconds without stopping, keeping at least 1 s and at most 60 min.
    // False (and nothing changes) when not running.
    bool adjustWhileRunning(int deltaSeconds);

    // Starts or resumes; a finished countdown starts again from its full
    // length. False when it was already running.
    bool start();
    // Stops, keeping the milliseconds left.
    void pause();
    // Stops and rewinds to the full length.
    void reset();

    // Notices the end: true exactly once, when the deadline has passed.
    bool poll();

private:
    const MonotonicClock* clock_;
    int totalSeconds_ = kDefaultSeconds;
    qint64 keptMs_ = qint64(kDefaultSeconds) * 1000;  // time left while not running
    qint64 deadlineMs_ = 0;                          // while running
    bool running_ = false;
    bool finished_ = false;
};

}  // namespace vorela
