#pragma once

#include <QAbstractAnimation>

namespace vorela {

// A ticker on Qt's animation timer that reports the milliseconds elapsed
// since it was started. Screens derive their clocks from it with the
// helpers below, so one timer drives every animation of a screen.
class AnimationClock : public QAbstractAnimation {
    Q_OBJECT
public:
    explicit AnimationClock(QObject* parent = nullptr) : QAbstractAnimation(parent) {}
    int duration() const override { return -1; }

signals:
    void ticked(int elapsedMs);

protected:
    void updateCurrentTime(int currentTime) override { emit ticked(currentTime); }
};

// Clock values 0..1 for a clock of periodMs that has run for elapsedMs.
double runOnce(qint64 elapsedMs, int periodMs);      // forward once, then stays at 1
double repeatForward(qint64 elapsedMs, int periodMs);  // 0→1, 0→1, …
double pingPong(qint64 elapsedMs, int periodMs);     // 0→1→0→1, …

}  // namespace vorela
