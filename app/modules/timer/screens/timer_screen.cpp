/*
 * Runs a timer that counts down from a chosen length or up from zero, one at a time as mode_
 * selects. Buttons, keys and the typed field change the counter, then refresh() brings the widgets
 * in line with it. While a counter runs, the ticker calls poll(), which redraws the stage and
 * turns the end of a countdown into finish(): burst, sound, log entry and signal. The pulse and
 * ambient clocks only drive decoration and carry no time. Paths that set a length or rewind also
 * stop the ticker and put finish_ back to 0.
 */
#include "modules/timer/screens/timer_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/timer/screens/timer_painters.h"
#include "modules/timer/screens/timer_stage.h"
#include "modules/live_kit/widgets/button_pictures.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "modules/timer/time_text.h"
#include "modules/timer/timer_presets.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"
#include "ui/paint/animation_clock.h"
#include "ui/paint/glow_cache.h"
#include "ui/paint/pooled_paint.h"

namespace vorela {

namespace {

constexpr int kAmbientRepaintMs = 50;  // the light drifts slowly: 20 repaints a second suffice
constexpr double kEndSoundVolume = 0.8;

QPushButton* makeChip(const QString& text, QWidget* parent) {
    auto* chip = new QPushButton(text, parent);
    chip->setObjectName(QStringLiteral("timerChip"));
    chip->setCursor(Qt::PointingHandCursor);
    // A focused button would take the Space key for itself. Without focus a click leaves the
    // keyboard with the screen and its shortcuts.
    chip->setFocusPolicy(Qt::NoFocus);
    chip->setMinimumHeight(40);
    chip->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgba(17, 20, 51, 215); color: white; border: 1px solid rgba(0, 200, 255, 110);"
        " border-radius: 20px; padding: 0 18px; font-weight: 900; font-size: 15px; min-height: 40px; }"
        "QPushButton:hover { border-color: rgba(0, 200, 255, 230); }"
        "QPushButton:checked { background: rgba(255, 47, 175, 200); border-color: rgba(255, 47, 175, 255); }"
        "QPushButton:disabled { color: rgba(184, 188, 232, 110); border-color: rgba(184, 188, 232, 50); }"));
    return chip;
}

}  // namespace

// The finish burst, laid over the whole screen without taking clicks.
class TimerFinishOverlay : public QWidget {
public:
    explicit TimerFinishOverlay(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    // The caller decides on visibility, since only it knows whether the countdown has finished; a
    // hidden overlay costs no painting.
    void setValue(double v, bool shown, bool flash) {
        value_ = v;
        flash_ = flash;
        setVisible(shown);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintFinishBurst(p, QSizeF(size()), value_, flash_);
    }

private:
    double value_ = 1.0;
    bool flash_ = true;
};

TimerScreen::TimerScreen(const MonotonicClock& clock, QWidget* parent)
    : LivePlayScreen(Scenery::picture, QStringLiteral("iniciar o pausar"), QStringLiteral("reiniciar"), parent),
      countdown_(clock),
      stopwatch_(clock) {
    setObjectName(QStringLiteral("timerScreen"));
    // Qt does not clear the widget before paintEvent() with this attribute, so the base's
    // paintEvent() called there has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackdropShade(0.76, 0.76);

    pulse_ = new paint::AnimationClock(850, paint::AnimationClock::Mode::PingPong, this);
    ambient_ = new paint::AnimationClock(5200, paint::AnimationClock::Mode::Repeat, this);
    pulse_->attachTo(this);
    ambient_->attachTo(this);
    finish_ = new QVariantAnimation(this);
    finish_->setDuration(kFinishMs);
    finish_->setStartValue(0.0);
    finish_->setEndValue(1.0);
    // The pulse and the burst each refresh the stage on their own ticks, so the ring keeps moving
    // while no counter runs and the ticker is stopped.
    connect(pulse_, &paint::AnimationClock::valueChanged, this, &TimerScreen::refreshStage);
    connect(finish_, &QVariantAnimation::valueChanged, this, &TimerScreen::refreshStage);
    // The timer is started before the handler below can ask for its elapsed time.
    ambientRepaint_.start();
    connect(ambient_, &paint::AnimationClock::valueChanged, this, [this] {
        // Ticks that come within 50 ms of the last repaint are dropped. The clock's value still
        // advances, so the lights move in larger steps but not more slowly.
        if (ambientRepaint_.elapsed() < kAmbientRepaintMs) return;
        ambientRepaint_.restart();
        update();
    });
    ticker_.setInterval(kRefreshMs);
    // The time itself comes from the counters' clock. A precise ticker only makes the display
    // change, and the end be noticed, close to the right moment.
    ticker_.setTimerType(Qt::PreciseTimer);
    connect(&ticker_, &QTimer::timeout, this, &TimerScreen::poll);
    // The factory may be absent; audio_ then stays null, and its later uses check for that.
    if (services().makeAudioPlayer) audio_ = services().makeAudioPlayer();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 14);
    column->setSpacing(8);

    header_ = new QWidget(this);
    auto* header = new QHBoxLayout(header_);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    header->addWidget(new BackButton(header_));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(makeTextLabel(QStringLiteral("Cronómetro"), robotoFont(24, QFont::Black), Qt::white, header_));
    titles->addWidget(makeTextLabel(QStringLiteral("Cuenta regresiva para lives"), robotoFont(14),
                                    palette::color(palette::lavender), header_));
    header->addLayout(titles);
    header->addStretch(1);
    sound_ = new IconButton(QStringLiteral("notifications_active"), QStringLiteral("Sonido al final"), header_);
    connect(sound_, &QAbstractButton::clicked, this, [this] { setEndSound(!endSound_); });
    header->addWidget(sound_);
    auto* live = new IconButton(QStringLiteral("live_tv"), QStringLiteral("Pantalla live"), header_);
    connect(live, &QAbstractButton::clicked, this, [this] { setLiveMode(true); });
    header->addWidget(live);
    header->addWidget(captureActions());
    column->addWidget(header_);

    liveHeader_ = new QWidget(this);
    auto* liveRow = new QHBoxLayout(liveHeader_);
    liveRow->setContentsMargins(0, 0, 0, 0);
    liveRow->addStretch(1);
    auto* exitLive = new IconButton(QStringLiteral("fullscreen_exit"), QStringLiteral("Salir de pantalla live"), liveHeader_);
    connect(exitLive, &QAbstractButton::clicked, this, [this] { setLiveMode(false); });
    liveRow->addWidget(exitLive);
    liveHeader_->hide();
    column->addWidget(liveHeader_);

    stage_ = new TimerStage(this);
    column->addWidget(stage_, 1);
    controls_ = buildControls();
    column->addWidget(controls_);
    // The controls repaint with the drifting lights behind them; kept as
    // pictures, each repaint is a copy.
    auto* pictures = new live::ButtonPictures(this);
    // The search takes in the nested rows too, but only buttons that exist by now. One added to
    // the controls later has to be watched separately.
    for (QPushButton* button : controls_->findChildren<QPushButton*>()) pictures->watch(button);
    column->addWidget(hintLine());
    // The flash of the burst depends on the key colour, so a change of it is passed on to the
    // overlay at once.
    connect(this, &LivePlayScreen::keyColourChanged, this, [this] { refresh(); });

    // The overlay belongs to no layout, so it can cover the other widgets; resizeEvent() sizes it
    // and refresh() keeps it on top. The first refresh() has to wait until here because it touches
    // the stage, the controls and the overlay.
    overlay_ = new TimerFinishOverlay(this);
    overlay_->hide();
    refresh();
}

TimerScreen::~TimerScreen() = default;

QWidget* TimerScreen::buildControls() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Count down or count up, and the typed length.
    auto* modes = new QHBoxLayout;
    modes->setSpacing(8);
    countdownMode_ = makeChip(QStringLiteral("Regresiva"), box);
    stopwatchMode_ = makeChip(QStringLiteral("Progresiva"), box);
    countdownMode_->setToolTip(QStringLiteral("Cuenta regresiva desde el tiempo elegido"));
    stopwatchMode_->setToolTip(QStringLiteral("Cuenta hacia arriba desde cero"));
    for (QPushButton* chip : {countdownMode_, stopwatchMode_}) {
        chip->setCheckable(true);
        modes->addWidget(chip);
    }
    countdownMode_->setChecked(true);
    // Only clicks are connected. The setChecked() calls in refresh() emit no click, so they cannot
    // lead back into setMode().
    connect(countdownMode_, &QPushButton::clicked, this, [this] { setMode(Mode::countdown); });
    connect(stopwatchMode_, &QPushButton::clicked, this, [this] { setMode(Mode::stopwatch); });
    modes->addStretch(1);
    timeField_ = new QLineEdit(box);
    timeField_->setObjectName(QStringLiteral("timerTimeField"));
    timeField_->setPlaceholderText(QStringLiteral("mm:ss"));
    timeField_->setToolTip(QStringLiteral("Escribe el tiempo (mm:ss) y pulsa Intro"));
    timeField_->setMaxLength(8);
    timeField_->setFixedWidth(120);
    timeField_->setAlignment(Qt::AlignCenter);
    // Accepted text is cleared and the focus goes back to the screen, so that the shortcuts work
    // again. Rejected text stays in the field to be corrected.
    connect(timeField_, &QLineEdit::returnPressed, this, [this] {
        if (applyTypedTime(timeField_->text())) {
            timeField_->clear();
            setFocus();
        }
    });
    modes->addWidget(timeField_);
    column->addLayout(modes);

    lengthRows_ = new QWidget(box);
    auto* lengths = new QVBoxLayout(lengthRows_);
    lengths->setContentsMargins(0, 0, 0, 0);
    lengths->setSpacing(10);
    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    for (const TimerPreset& preset : quickDurations()) {
        auto* chip = makeChip(preset.label, chips);
        connect(chip, &QPushButton::clicked, this, [this, seconds = preset.seconds] { setDuration(seconds); });
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    auto* scroller = new QScrollArea(lengthRows_);
    scroller->setWidget(chips);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFixedHeight(45);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    lengths->addWidget(scroller);
    auto* adjustments = new QHBoxLayout;
    adjustments->setSpacing(8);
    for (const TimerPreset& adjustment : manualAdjustments()) {
        auto* button = new OutlinedButton(adjustment.label, lengthRows_);
        button->setFocusPolicy(Qt::NoFocus);
        // These buttons change the chosen length and stop the countdown, unlike the minute buttons
        // below, which move a running one.
        connect(button, &QPushButton::clicked, this, [this, delta = adjustment.seconds] { addSeconds(delta); });
        adjustments->addWidget(button, 1);
    }
    lengths->addLayout(adjustments);
    column->addWidget(lengthRows_);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(10);
    minusMinute_ = new OutlinedButton(QStringLiteral("−1 min"), box);
    plusMinute_ = new OutlinedButton(QStringLiteral("+1 min"), box);
    minusMinute_->setToolTip(QStringLiteral("Quita un minuto sin detener"));
    plusMinute_->setToolTip(QStringLiteral("Añade un minuto sin detener"));
    connect(minusMinute_, &QPushButton::clicked, this, [this] { adjustRunning(-60); });
    connect(plusMinute_, &QPushButton::clicked, this, [this] { adjustRunning(60); });
    main_ = new FilledButton(QStringLiteral("Iniciar"), box);
    // The state is read at the moment of the click, so this one button follows changes made by key
    // or by the end of the countdown.
    connect(main_, &QPushButton::clicked, this, [this] { isRunning() ? pause() : start(); });
    reset_ = new OutlinedButton(QStringLiteral("Reset"), box);
    reset_->setIcon(materialIcon(QStringLiteral("restart_alt"), Qt::white));
    connect(reset_, &QPushButton::clicked, this, &TimerScreen::reset);
    for (QPushButton* button : {minusMinute_, plusMinute_, main_, reset_}) button->setFocusPolicy(Qt::NoFocus);
    controls->addWidget(minusMinute_, 1);
    controls->addWidget(main_, 4);
    controls->addWidget(plusMinute_, 1);
    controls->addWidget(reset_, 2);
    column->addLayout(controls);
    return box;
}

bool TimerScreen::isRunning() const {
    return mode_ == Mode::countdown ? countdown_.isRunning() : stopwatch_.isRunning();
}

bool TimerScreen::isFinished() const { return mode_ == Mode::countdown && countdown_.isFinished(); }

bool TimerScreen::isWarning() const { return mode_ == Mode::countdown && countdown_.isWarning(); }

double TimerScreen::progress() const {
    if (mode_ == Mode::countdown) return countdown_.progress();
    // A stopwatch has no length to measure against, so its ring fills once a minute: 75000 ms
    // leaves 15000, a progress of 0.25.
    return double(stopwatch_.elapsedMs() % 60000) / 60000.0;
}

QString TimerScreen::bigText() const {
    // This comes before formatTime(), so a finished countdown shows the word in place of 00:00.
    if (isFinished()) return QStringLiteral("TIEMPO");
    return formatTime(mode_ == Mode::countdown ? countdown_.remainingSeconds() : stopwatch_.elapsedSeconds());
}

QString TimerScreen::statusText() const {
    if (isFinished()) return QStringLiteral("FINALIZADO");
    return isRunning() ? QStringLiteral("EN VIVO") : QStringLiteral("LISTO");
}

void TimerScreen::stopTicker() { ticker_.stop(); }

// Rewinding finish_ to 0 ends a burst that is still playing, because the overlay shows only above
// 0. The countdown is changed after that, and the closing refresh() shows the final state.
void TimerScreen::setDuration(int seconds) {
    stopTicker();
    finish_->stop();
    finish_->setCurrentTime(0);
    countdown_.setDuration(seconds);
    refresh();
}

void TimerScreen::addSeconds(int delta) {
    stopTicker();
    finish_->stop();
    finish_->setCurrentTime(0);
    countdown_.addSeconds(delta);
    refresh();
}

void TimerScreen::adjustRunning(int deltaSeconds) {
    // The mode is tested first, so in stopwatch mode the countdown is not touched. The ticker goes
    // on, as the countdown never stops here.
    if (mode_ != Mode::countdown || !countdown_.adjustWhileRunning(deltaSeconds)) return;
    refresh();
}

void TimerScreen::start() {
    // A screen that has left the stack must not start its ticker again after leaveStack() stopped
    // it.
    if (hasLeftStack()) return;
    if (mode_ == Mode::stopwatch) {
        stopwatch_.start();
    } else {
        // This has to be asked before Countdown::start(), which clears the finished state. The
        // rewind removes what is left of the last burst.
        if (countdown_.isFinished()) {
            finish_->stop();
            finish_->setCurrentTime(0);
        }
        // False means that it was already running, with the ticker on and the widgets up to date.
        if (!countdown_.start()) return;
    }
    ticker_.start();
    refresh();
}

// finish_ is left alone here, so a pause does not cut off a burst; reset() does.
void TimerScreen::pause() {
    stopTicker();
    if (mode_ == Mode::stopwatch) stopwatch_.pause();
    else countdown_.pause();
    refresh();
}

void TimerScreen::reset() {
    stopTicker();
    finish_->stop();
    finish_->setCurrentTime(0);
    if (mode_ == Mode::stopwatch) stopwatch_.reset();
    else countdown_.reset();
    refresh();
}

void TimerScreen::setMode(Mode mode) {
    // The mode chips are checkable, so a click on the active one has just unchecked it. The
    // refresh checks it again although the mode stays the same.
    if (mode == mode_) {
        refresh();
        return;
    }
    // pause() acts on the current mode, so it has to run before mode_ changes. Both counters are
    // then rewound, and the new mode starts from its full length or from zero.
    pause();
    finish_->stop();
    finish_->setCurrentTime(0);
    countdown_.reset();
    stopwatch_.reset();
    mode_ = mode;
    refresh();
}

void TimerScreen::setLiveMode(bool live) {
    liveMode_ = live;
    refresh();
    // The button just clicked is hidden by the refresh, so the focus is given to the screen to
    // keep the keys working.
    setFocus();
}

void TimerScreen::setEndSound(bool on) {
    endSound_ = on;
    refresh();
}

// A length out of range is refused with a message, although Countdown would clamp it: 3601 seconds
// is rejected here and not turned into 3600. The return value tells the field whether to clear its
// text.
bool TimerScreen::applyTypedTime(const QString& text) {
    const auto seconds = parseTimeText(text);
    if (!seconds || *seconds < Countdown::kMinSeconds || *seconds > Countdown::kMaxSeconds) {
        showMessage(QStringLiteral("Escribe un tiempo entre 00:01 y 60:00 (mm:ss)."));
        return false;
    }
    // The mode changes first, because setMode() rewinds the countdown to its old length.
    // setDuration() then sets the typed one, and neither starts it.
    if (mode_ != Mode::countdown) setMode(Mode::countdown);
    setDuration(*seconds);
    return true;
}

void TimerScreen::poll() {
    if (hasLeftStack()) {
        stopTicker();
        return;
    }
    // Countdown::poll() reports the end only once, so finish() runs once per countdown. An
    // ordinary tick redraws just the stage, as the buttons change only when the state does.
    if (mode_ == Mode::countdown && countdown_.poll()) {
        finish();
        return;
    }
    refreshStage();
}

// Countdown::poll() has already set the finished state, so the refresh here shows the end text and
// the alarm colours. The signal goes out last, when the burst, the sound and the log entry are
// done.
void TimerScreen::finish() {
    stopTicker();
    // Stopping first makes a burst that is still playing start over from 0.
    finish_->stop();
    finish_->start();
    if (endSound_) playEndSound();
    refresh();
    // The logged length includes changes made while running: 60 s extended by one minute is logged
    // as 120 s.
    logDraw({toolName(), QString(), QStringLiteral("Cuenta regresiva"), services().clock->now(), 0, 0,
             QStringLiteral("Finalizado: ") + formatTime(countdown_.totalSeconds())});
    emit countdownFinished(countdown_.totalSeconds());
}

void TimerScreen::playEndSound() {
    if (audio_) audio_->playAsset(QString::fromLatin1(kEndSound), kEndSoundVolume);
}

// Sets the decorative clocks to given values, for a picture that can be repeated. finish is a
// fraction of the burst: 0.5 moves the animation to half of kFinishMs, and it is stopped first so
// that it does not run on from there. The counters are not touched.
void TimerScreen::freezeClocks(double pulse, double ambient, double finish) {
    pulse_->setClockValue(pulse);
    ambient_->setClockValue(ambient);
    finish_->stop();
    finish_->setCurrentTime(int(finish * kFinishMs));
    refresh();
    update();
}

void TimerScreen::refreshStage() {
    const bool running = isRunning();
    const bool finished = isFinished();
    TimerStageFrame frame;
    frame.bigText = bigText();
    frame.status = statusText();
    frame.progress = progress();
    frame.pulse = pulse_->value();
    frame.finish = finish_->currentValue().toDouble();
    frame.warning = isWarning();
    frame.finished = finished;
    frame.running = running;
    frame.live = liveMode_;
    // The comparison needs the stage's previous frame, so it comes before setFrame(). The lights
    // behind the stage change colour with the alarm, so the whole screen is repainted at once
    // without waiting for the next ambient tick.
    const bool alarmChanged = frame.warning != stage_->frame().warning || finished != stage_->frame().finished;
    stage_->setFrame(frame);
    if (alarmChanged) update();
    const double v = finish_->currentValue().toDouble();
    // The overlay is visible only strictly inside the burst, so the clock's resting values 0 and 1
    // hide it. With a key colour chosen the white flash is left out.
    overlay_->setValue(v, finished && v > 0 && v < 1, keyColour() == live::KeyColour::none);
}

// Brings the widgets in line with the counters, the mode and the live setting. It keeps no state
// of its own, so it may be called after each change, however often; methods that change such state
// end with it.
void TimerScreen::refresh() {
    refreshStage();
    const bool running = isRunning();
    const bool finished = isFinished();
    header_->setVisible(!liveMode_);
    liveHeader_->setVisible(liveMode_);
    controls_->setVisible(!liveMode_);
    hintLine()->setVisible(!liveMode_);
    lengthRows_->setVisible(mode_ == Mode::countdown);
    countdownMode_->setChecked(mode_ == Mode::countdown);
    stopwatchMode_->setChecked(mode_ == Mode::stopwatch);
    // The field is closed while a counter runs, so a typed length cannot stop it by mistake.
    timeField_->setEnabled(!running);
    const bool adjustable = running && mode_ == Mode::countdown;
    minusMinute_->setVisible(adjustable);
    plusMinute_->setVisible(adjustable);
    main_->setText(running ? QStringLiteral("Pausar") : QStringLiteral("Iniciar"));
    main_->setIcon(materialIcon(running ? QStringLiteral("pause") : QStringLiteral("play_arrow"), Qt::white));
    const QString mainStyle = finished ? QStringLiteral("QPushButton { background: rgba(255, 82, 82, 219); }")
                                       : QStringLiteral("QPushButton { background: rgba(255, 47, 175, 219); }");
    // Setting a style sheet makes Qt restyle the button even when the text is the same, so it is
    // set only when the finished state changes it.
    if (main_->styleSheet() != mainStyle) main_->setStyleSheet(mainStyle);
    sound_->setGlyph(endSound_ ? QStringLiteral("notifications_active") : QStringLiteral("notifications_off"));
    sound_->setToolTip(endSound_ ? QStringLiteral("Sonido al final: activado") : QStringLiteral("Sonido al final: desactivado"));
    overlay_->raise();
}

void TimerScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    // No layout manages the overlay, so it is fitted to the screen by hand after each change of
    // size.
    overlay_->setGeometry(rect());
}

void TimerScreen::primaryAction() { isRunning() ? pause() : start(); }

void TimerScreen::resetAction() { reset(); }

// Live mode counts as the overlay here: true means that it was on and has now been left, false
// that there was nothing to dismiss.
bool TimerScreen::dismissOverlay() {
    if (!liveMode_) return false;
    setLiveMode(false);
    return true;
}

void TimerScreen::keyPressEvent(QKeyEvent* event) {
    // Space, R, Esc and F11 are the kit's shortcuts; + and − only matter here
    // (a focused text field takes them before they get here).
    switch (event->key()) {
    case Qt::Key_Plus:
        // Outside a running countdown this changes nothing, but the key still counts as handled
        // and is not passed to the base.
        adjustRunning(60);
        return;
    case Qt::Key_Minus:
        adjustRunning(-60);
        return;
    default:
        break;
    }
    LivePlayScreen::keyPressEvent(event);
}

// Stops what could still tick or sound once the screen is gone: the ticker, the burst, both clocks
// and the player. The base is called last, when nothing here is active any more. After that,
// start() and poll() check hasLeftStack().
void TimerScreen::leaveStack() {
    stopTicker();
    finish_->stop();
    pulse_->stop();
    ambient_->stop();
    if (audio_) audio_->stop();
    LivePlayScreen::leaveStack();
}

void TimerScreen::paintEvent(QPaintEvent* event) {
    LivePlayScreen::paintEvent(event);
    // The lights would tint the key colour, so with one chosen only the base's picture is painted.
    if (keyColour() != live::KeyColour::none) return;
    QPainter p(this);
    const QSizeF area(size());
    const auto lights = [&](QPainter& painter) {
        ambientPainter_.paint(painter, area, ambient_->value(), isWarning(), isFinished());
    };
    // The two lights are added over the whole screen; they are painted in
    // bands of rows on the pool's threads at once, where Qt blends inline.
    // A dry run into one pixel at the same ratio makes their pictures first,
    // so the bands only read them.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    // The ratio has to match the real target: pictures prepared for another one would not serve
    // the bands, which would then have to make their own.
    probe.setDevicePixelRatio(paint::spriteDpr(p));
    {
        QPainter prepare(&probe);
        lights(prepare);
    }
    // When the pool does not take the work, the same function paints the lights on this thread, so
    // the picture does not depend on the pool.
    if (!paint::paintOnPoolThread(p, area, lights, {}, paint::PoolSplit::rows, &bands_)) lights(p);
}

}  // namespace vorela
