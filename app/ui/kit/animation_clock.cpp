/*
 * Stateless conversions from elapsed milliseconds to a 0..1 clock value, each with a fixed result
 * for a non-positive period.
 */
#include "ui/kit/animation_clock.h"

namespace vorela {

double runOnce(qint64 elapsedMs, int periodMs) {
    if (periodMs <= 0) return 1.0;
    return qBound(0.0, double(elapsedMs) / periodMs, 1.0);
}

double repeatForward(qint64 elapsedMs, int periodMs) {
    if (periodMs <= 0 || elapsedMs <= 0) return 0.0;
    return double(elapsedMs % periodMs) / periodMs;
}

double pingPong(qint64 elapsedMs, int periodMs) {
    if (periodMs <= 0 || elapsedMs <= 0) return 0.0;
    // With a 1000 ms period, 1500 ms gives t = 1.5, returned as 0.5.
    const qint64 cycle = elapsedMs % (2 * qint64(periodMs));
    const double t = double(cycle) / periodMs;
    return t <= 1.0 ? t : 2.0 - t;
}

}  // namespace vorela
