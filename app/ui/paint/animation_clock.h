#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QAbstractAnimation;

namespace vorela::paint {

// Clock shapes: the value 0..1 of a clock of periodMs that has run for
// elapsedMs. A period of zero or less is treated as already over.
double runOnce(double elapsedMs, int periodMs);        // 0→1 once, then stays at 1
double repeatForward(double elapsedMs, int periodMs);  // 0→1, 0→1, …
double pingPong(double elapsedMs, int periodMs);       // 0→1→0→1, … (a cycle is two periods)

// The one animation clock of the application. Every clock ticks on Qt's
// shared animation timer, so all the clocks of a window advance together in
// one timer event per frame.
//
// A clock counts the milliseconds it has run (elapsedMs, reported by
// ticked) and turns them into a value 0..1 by its mode (reported by
// valueChanged):
//  - Once: 0 → 1 over periodMs, then the clock stops and emits finished();
//  - Repeat: 0 → 1 and again;
//  - PingPong: 0 → 1 → 0, a full cycle lasting two periods;
//  - Endless: no value of its own (it stays 0); for screens that derive
//    several values from elapsedMs with the shapes above.
//
// start() plays the clock from where it stands and stop() holds it there;
// restart() plays it from zero. attachTo(widget) ties a clock to a widget:
// it runs only while the widget is shown, holds while it is hidden, and
// goes on when it is shown again. Looping clocks (Repeat, PingPong,
// Endless) are playing from the start, so an attached one runs as soon as
// its widget shows; a Once clock waits for start() or restart().
//
// setClockValue() freezes the clock at a value (screenshots, tests) until
// unfreeze(); setElapsedMs() moves it to a time without freezing it.
class AnimationClock : public QObject {
    Q_OBJECT
public:
    enum class Mode { Once, Repeat, PingPong, Endless };

    AnimationClock(int periodMs, Mode mode, QObject* parent = nullptr);
    explicit AnimationClock(QObject* parent = nullptr);  // an Endless clock
    ~AnimationClock() override;

    void attachTo(QWidget* widget);

    void start();
    void stop();
    void restart();
    bool isRunning() const;
    bool isPlaying() const { return playing_; }  // running, or waiting for its widget to show

    Mode mode() const { return mode_; }
    int periodMs() const { return periodMs_; }
    void setPeriodMs(int periodMs);

    double value() const { return value_; }
    double elapsedMs() const { return elapsedMs_; }
    void setElapsedMs(double elapsedMs);

    void setClockValue(double value);
    void unfreeze();
    bool isFrozen() const { return frozen_; }

signals:
    void ticked(double elapsedMs);
    void valueChanged(double value);
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Driver;
    friend class Driver;

    void advance(double elapsedMs);
    void setValue(double value);
    double valueAt(double elapsedMs) const;
    void run();
    void hold();
    bool mayRun() const;

    int periodMs_;
    Mode mode_;
    Driver* driver_;
    double startedAtMs_ = 0.0;  // elapsed time when the driver last started
    double elapsedMs_ = 0.0;
    double value_ = 0.0;
    bool playing_;
    bool frozen_ = false;
    QPointer<QWidget> widget_;
};

}  // namespace vorela::paint
