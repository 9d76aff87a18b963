#pragma once

#include <QObject>

#include "modules/live_kit/easing.h"

class QVariantAnimation;

namespace vorela::live {

// An animation that runs once from 0 to 1 over `durationMs` (a spin, a
// panel appearing, a ball leaving the machine). progress() is the raw 0..1
// time fraction, value() the eased one. It ticks on Qt's shared animation
// timer, together with the application's animation clocks, and emits
// changed() on every tick and finished() once at the end.
// setProgress() jumps to a point and holds there (tests and screenshots);
// start() runs it again from 0.
class OneShotAnimation : public QObject {
    Q_OBJECT
public:
    OneShotAnimation(int durationMs, Ease curve, QObject* parent = nullptr);

    void start();
    void stop();  // holds the current progress, emits nothing
    bool isRunning() const;
    void setProgress(double progress);
    // Jumps to the end (emits changed and finished when it was running).
    void finish();

    double progress() const { return progress_; }
    double value() const { return ease(curve_, progress_); }
    // The eased value of a part [from, to] of the run, with its own curve.
    double valueIn(double from, double to, Ease curve) const { return ease(curve, interval(progress_, from, to)); }
    int durationMs() const { return durationMs_; }

signals:
    void changed(double value);
    void finished();

private:
    void tick(int currentMs);

    int durationMs_;
    Ease curve_;
    double progress_ = 0.0;
    QVariantAnimation* driver_;
};

}  // namespace vorela::live
