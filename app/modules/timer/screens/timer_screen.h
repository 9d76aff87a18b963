#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <memory>

#include "modules/timer/countdown.h"
#include "modules/timer/screens/timer_painters.h"
#include "modules/live_kit/widgets/live_play_screen.h"
#include "modules/timer/stopwatch.h"
#include "ui/paint/band_balance.h"

class QLineEdit;
class QPushButton;
class QVariantAnimation;

namespace vorela {

class AudioPlayer;
class IconButton;
class TimerStage;
class TimerFinishOverlay;

namespace paint {
class AnimationClock;
}

// "Cronómetro": a countdown for broadcasts shown as a glowing ring. Preset
// chips, ±10 s / ±1 min adjustments or a typed mm:ss set the length;
// "+1 min" / "−1 min" move a running countdown without stopping it; the
// last seconds turn red; the end shows "FINALIZADO" with a burst and, when
// enabled, a short sound. A count-up mode runs as a stopwatch. Live screen
// mode hides every control but the ring. Space starts or pauses, R resets,
// + and − move a running countdown by a minute; a finished countdown goes
// into the draw log.
class TimerScreen : public live::LivePlayScreen {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 100;
    static constexpr int kFinishMs = 1700;
    static constexpr const char* kEndSound = "sounds/timer_end.mp3";

    enum class Mode { countdown, stopwatch };

    explicit TimerScreen(const MonotonicClock& clock = steadyClock(), QWidget* parent = nullptr);
    ~TimerScreen() override;

    const Countdown& countdown() const { return countdown_; }
    const Stopwatch& stopwatch() const { return stopwatch_; }
    Mode mode() const { return mode_; }
    bool liveMode() const { return liveMode_; }
    bool endSoundOn() const { return endSound_; }

    void setDuration(int seconds);
    void addSeconds(int delta);
    // "+1 min" / "−1 min" while the countdown runs.
    void adjustRunning(int deltaSeconds);
    void start();
    void pause();
    void reset();
    void setMode(Mode mode);
    void setLiveMode(bool live);
    void setEndSound(bool on);
    // Sets the length from a typed "mm:ss"; false (with a message) when
    // the text is not a time between 00:01 and 60:00.
    bool applyTypedTime(const QString& text);
    // Notices the end and redraws; the refresh timer calls it.
    void poll();

    // The texts the stage shows right now.
    QString bigText() const;
    QString statusText() const;
    bool isWarning() const;
    bool isFinished() const;
    bool isRunning() const;
    double progress() const;

    // Holds the animation clocks at fixed values (pictures, benchmarks).
    void freezeClocks(double pulse, double ambient, double finish);
    TimerStage* stage() const { return stage_; }
    QPushButton* mainButton() const { return main_; }
    QLineEdit* timeField() const { return timeField_; }

    QString toolName() const override { return QStringLiteral("Cronómetro"); }

signals:
    void countdownFinished(int seconds);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveStack() override;
    void primaryAction() override;
    void resetAction() override;
    // Esc leaves live screen mode before it leaves the screen.
    bool dismissOverlay() override;

private:
    QWidget* buildControls();
    // Controls and stage after a change of state.
    void refresh();
    // The stage alone, for clock ticks.
    void refreshStage();
    void finish();
    void stopTicker();
    void playEndSound();

    Countdown countdown_;
    Stopwatch stopwatch_;
    Mode mode_ = Mode::countdown;
    bool liveMode_ = false;
    bool endSound_ = true;
    QTimer ticker_;
    std::unique_ptr<AudioPlayer> audio_;

    paint::AnimationClock* pulse_ = nullptr;
    paint::AnimationClock* ambient_ = nullptr;
    QVariantAnimation* finish_ = nullptr;
    QElapsedTimer ambientRepaint_;
    TimerAmbientPainter ambientPainter_;
    paint::BandBalance bands_;  // where the frame is cut into bands of rows

    QWidget* header_ = nullptr;
    QWidget* liveHeader_ = nullptr;
    TimerStage* stage_ = nullptr;
    QWidget* controls_ = nullptr;
    QWidget* lengthRows_ = nullptr;
    QPushButton* main_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* minusMinute_ = nullptr;
    QPushButton* plusMinute_ = nullptr;
    QPushButton* countdownMode_ = nullptr;
    QPushButton* stopwatchMode_ = nullptr;
    IconButton* sound_ = nullptr;
    QLineEdit* timeField_ = nullptr;
    TimerFinishOverlay* overlay_ = nullptr;
};

}  // namespace vorela
