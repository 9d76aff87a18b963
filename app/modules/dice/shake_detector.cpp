/*
 * Filters readings by roll state, strength and spacing; only an accepted one moves the stored
 * time.
 */
#include "modules/dice/shake_detector.h"

#include <cmath>

namespace vorela {

std::optional<DiceThrow> ShakeDetector::onReading(double ax, double ay, double az, bool rolling) {
    if (rolling) return std::nullopt;
    // The negated test also rejects NaN readings.
    if (!(std::sqrt(ax * ax + ay * ay + az * az) > kThresholdMs2)) return std::nullopt;
    const qint64 now = clock_->nowMs();
    if (lastShakeMs_ && now - *lastShakeMs_ <= kDebounceMs) return std::nullopt;
    lastShakeMs_ = now;
    return throwFromShake(ax, ay);
}

}  // namespace vorela
