/*
 * Queues recent drag positions and takes the release velocity from the oldest and newest of them.
 */
#include "modules/dice/fling_tracker.h"

namespace vorela {

void FlingTracker::add(qint64 timeMs, QPointF position) {
    // A time stamp going backwards starts a new measurement.
    if (!samples_.empty() && timeMs < samples_.back().timeMs) samples_.clear();
    samples_.push_back({timeMs, position});
    while (samples_.size() > 2 && samples_.back().timeMs - samples_.front().timeMs > kWindowMs) samples_.pop_front();
}

QPointF FlingTracker::velocity() const {
    if (samples_.size() < 2) return {};
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const qint64 dt = last.timeMs - first.timeMs;
    // add() keeps the last two samples however far apart they are, so the gap is checked here:
    // samples at 0 and 500 ms give zero.
    if (dt <= 0 || dt > 2 * kWindowMs) return {};
    return (last.position - first.position) * (1000.0 / double(dt));
}

}  // namespace vorela
