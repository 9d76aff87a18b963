#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vorela::paint {

// A repeating animation clock for one effect: its value runs 0 -> 1 over
// `periodMs` and either starts again (Repeat) or comes back 1 -> 0
// (PingPong, so a full cycle lasts two periods). It ticks at about 60 fps
// from a precise timer and reports every change through valueChanged.
//
// attachTo(widget) ties the clock to a widget: it runs while the widget is
// shown and stops when it is hidden; being the widget's child, it is
// released with it. setClockValue() freezes the clock at a value (for
// screenshots and tests) until unfreeze() is called.
class AnimationClock : public QObject {
    Q_OBJECT
public:
    enum class Mode { Repeat, PingPong };

    AnimationClock(int periodMs, Mode mode, QObject* parent = nullptr);

    void attachTo(QWidget* widget);

    void start();
    void stop();
    bool isRunning() const { return timer_.isActive(); }

    double value() const { return value_; }
    int periodMs() const { return periodMs_; }

    void setClockValue(double value);
    void unfreeze();
    bool isFrozen() const { return frozen_; }

signals:
    void valueChanged(double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void setValue(double value);
    double phaseAt(qint64 elapsedMs) const;

    int periodMs_;
    Mode mode_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    double startPhase_ = 0.0;  // cycles already run when the clock (re)started
    double phase_ = 0.0;
    double value_ = 0.0;
    bool frozen_ = false;
    QPointer<QWidget> widget_;
};

}  // namespace vorela::paint
