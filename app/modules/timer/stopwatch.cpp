/*
 * Adds up separate runs: keptMs_ holds the finished ones, startedMs_ marks where the current one
 * began.
 */
#include "modules/timer/stopwatch.h"

namespace vorela {

bool Stopwatch::start() {
    if (running_) return false;
    startedMs_ = clock_->nowMs();
    running_ = true;
    return true;
}

void Stopwatch::pause() {
    if (!running_) return;
    // Must come before running_ is cleared, or elapsedMs() would leave out the current run.
    keptMs_ = elapsedMs();
    running_ = false;
}

void Stopwatch::reset() {
    keptMs_ = 0;
    running_ = false;
}

}  // namespace vorela
