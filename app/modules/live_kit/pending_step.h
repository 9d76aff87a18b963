#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace vorela::live {

// One timed step of a play screen ("reveal after 1780 ms", "eliminate after
// 2100 ms"). Starting it again replaces the pending step; cancel() drops it,
// and so does destroying its owner (the screen), so a step never runs on a
// screen that has gone. fireNow() runs a pending step at once (tests and
// screenshots skip waits with it).
class PendingStep : public QObject {
    Q_OBJECT
public:
    explicit PendingStep(QObject* parent = nullptr);

    void start(int delayMs, std::function<void()> step);
    void cancel();
    bool isPending() const { return timer_.isActive(); }
    int delayMs() const { return timer_.interval(); }
    // Runs the pending step now; false when nothing was pending.
    bool fireNow();

private:
    void run();

    QTimer timer_;
    std::function<void()> step_;
};

}  // namespace vorela::live
