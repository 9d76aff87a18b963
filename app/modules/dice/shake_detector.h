#pragma once

#include <optional>

#include <QtGlobal>

#include "core/platform/monotonic_clock.h"
#include "modules/dice/dice_throw.h"

namespace vorela {

// Turns accelerometer readings into throws: a reading stronger than
// kThresholdMs2 is a shake, and shakes closer than kDebounceMs to the last
// accepted one are ignored. The interval is measured on a monotonic clock,
// so setting the system time back cannot block shakes.
class ShakeDetector {
public:
    static constexpr double kThresholdMs2 = 19.0;
    static constexpr qint64 kDebounceMs = 1200;

    explicit ShakeDetector(const MonotonicClock& clock = steadyClock()) : clock_(&clock) {}

    // The throw of this reading, or none when it is not an accepted shake.
    // While `rolling` no shake is accepted (and none is remembered).
    std::optional<DiceThrow> onReading(double ax, double ay, double az, bool rolling);

private:
    const MonotonicClock* clock_;
    std::optional<qint64> lastShakeMs_;
};

}  // namespace vorela
