/*
 * Holds one callback and a single-shot timer; the timeout and fireNow() both end in run().
 */
#include "modules/live_kit/pending_step.h"

namespace vorela::live {

PendingStep::PendingStep(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PendingStep::run);
}

void PendingStep::start(int delayMs, std::function<void()> step) {
    step_ = std::move(step);
    timer_.start(qMax(0, delayMs));
}

void PendingStep::cancel() {
    timer_.stop();
    step_ = nullptr;
}

bool PendingStep::fireNow() {
    if (!timer_.isActive()) return false;
    timer_.stop();
    run();
    return true;
}

void PendingStep::run() {
    // Moved out before the call, so the step may itself call start() without its new step being
    // wiped afterwards.
    std::function<void()> step = std::move(step_);
    step_ = nullptr;
    if (step) step();
}

}  // namespace vorela::live
