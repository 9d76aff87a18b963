/*
 * Runs a roll from throw to logged result. A drag, a shake or the primary action ends in
 * rollDice(), which lets DiceRoll settle the faces and starts the roll clock and the flicker
 * timer. When the clock finishes, onRollDone() reveals and logs the result and starts the closing
 * animations. The timer and the animations all report to refreshStage(), which gathers their
 * current values into one frame for the stage, so no animation touches the stage directly.
 */
#include "modules/dice/screens/dice_play_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <cmath>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/dice/screens/dice_stage_view.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "ui/kit/buttons.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"

namespace vorela {

namespace {

QVariantAnimation* makeRun(QObject* parent, int durationMs, QEasingCurve::Type curve, double from = 0.0,
                           double to = 1.0) {
    auto* run = new QVariantAnimation(parent);
    run->setDuration(durationMs);
    run->setEasingCurve(curve);
    run->setStartValue(from);
    run->setEndValue(to);
    return run;
}

double valueOf(const QVariantAnimation* run) { return run->currentValue().toDouble(); }

QLabel* makePill(const QString& text, QWidget* parent) {
    auto* pill = makeTextLabel(text, robotoFont(13, QFont::Bold), Qt::white, parent);
    pill->setStyleSheet(QStringLiteral("QLabel { background: rgba(17, 20, 51, 200); border: 1px solid rgba(0, 200, 255, 110);"
                                       " border-radius: 15px; padding: 5px 14px; }"));
    return pill;
}

}  // namespace

// The base class is constructed before the members, so random() can already be used for roll_,
// which keeps a pointer to that source.
DicePlayScreen::DicePlayScreen(int count, const MonotonicClock& clock, QWidget* parent)
    : LivePlayScreen(Scenery::picture, QStringLiteral("lanzar"), QString(), parent),
      roll_(count, random()),
      shakes_(clock) {
    setObjectName(QStringLiteral("dicePlayScreen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackdropShade(0.72, 0.72);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 18);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new BackButton(this));
    header->addWidget(makeTextLabel(roll_.count() == 1 ? QStringLiteral("Un dado") : QStringLiteral("Dos dados"),
                                    robotoFont(24, QFont::Black), Qt::white, this));
    header->addStretch(1);
    header->addWidget(makePill(QStringLiteral("Toca el dado para girar"), this));
    header->addWidget(captureActions());
    column->addLayout(header);

    stage_ = new DiceStageView(roll_, this);
    column->addWidget(stage_, 1);
    column->addWidget(hintLine());
    connect(stage_, &DiceStageView::released, this, &DicePlayScreen::handlePanEnd);
    connect(this, &LivePlayScreen::keyColourChanged, this, &DicePlayScreen::refreshStage);

    flicker_.setInterval(kFlickerMs);
    connect(&flicker_, &QTimer::timeout, this, [this] {
        roll_.flicker();
        refreshStage();
    });

    // The 1000 ms only fill the argument; rollDice() sets the real duration from the power of the
    // throw.
    rollClock_ = makeRun(this, 1000, QEasingCurve::OutCubic);
    connect(rollClock_, &QVariantAnimation::valueChanged, this, &DicePlayScreen::refreshStage);
    connect(rollClock_, &QVariantAnimation::finished, this, &DicePlayScreen::onRollDone);
    burst_ = makeRun(this, kBurstMs, QEasingCurve::OutCubic);
    card_ = makeRun(this, kCardMs, QEasingCurve::OutBack, 0.86, 1.0);
    // Running from 1 to 1 keeps the text fully visible until the first throw sets other end
    // points.
    instruction_ = makeRun(this, kInstructionFadeMs, QEasingCurve::Linear, 1.0, 1.0);
    for (QVariantAnimation* run : {burst_, card_, instruction_})
        connect(run, &QVariantAnimation::valueChanged, this, &DicePlayScreen::refreshStage);
    // Before the first roll nothing runs: burst over, card full, text shown.
    burst_->setCurrentTime(kBurstMs);
    refreshStage();

    startShakeListener();
}

DicePlayScreen::~DicePlayScreen() { stopShakeListener(); }

// Shaking is optional: without a factory, or when it returns nothing, the screen works by drag and
// primary action alone.
void DicePlayScreen::startShakeListener() {
    if (!services().makeAccelerometer) return;
    accelerometer_ = services().makeAccelerometer();
    if (!accelerometer_) return;
    connect(accelerometer_.get(), &Accelerometer::reading, this, &DicePlayScreen::handleAcceleration);
    accelerometer_->start();
}

// Called both on leaving the stack and from the destructor; the reset pointer makes the second
// call do nothing.
void DicePlayScreen::stopShakeListener() {
    if (!accelerometer_) return;
    accelerometer_->stop();
    accelerometer_->disconnect(this);
    accelerometer_.reset();
}

// Stopping the roll clock partway does not emit finished, so a roll cut off by leaving is neither
// revealed nor logged.
void DicePlayScreen::leaveStack() {
    flicker_.stop();
    for (QVariantAnimation* run : {rollClock_, burst_, card_, instruction_}) run->stop();
    stopShakeListener();
    LivePlayScreen::leaveStack();
}

void DicePlayScreen::handlePanEnd(QPointF velocity) {
    if (roll_.isRolling()) return;
    rollDice(throwFromFling(velocity.x(), velocity.y()));
}

void DicePlayScreen::handleAcceleration(double x, double y, double z) {
    // Readings go to the detector during a roll as well, with the rolling state passed along; a
    // roll starts only when it returns a throw.
    if (const auto shake = shakes_.onReading(x, y, z, roll_.isRolling())) rollDice(*shake);
}

void DicePlayScreen::rollDice(const DiceThrow& diceThrow) {
    // The stack check comes first because begin() already draws a seed and changes the roll's
    // state.
    if (hasLeftStack() || !roll_.begin(diceThrow)) return;
    burst_->stop();
    card_->stop();
    instruction_->stop();
    // The fade starts from the opacity reached so far, so a throw made while the text is still
    // returning, say at 0.4, fades from 0.4 without a jump.
    instruction_->setStartValue(valueOf(instruction_));
    instruction_->setEndValue(0.0);
    instruction_->start();
    flicker_.start();
    rollClock_->stop();
    rollClock_->setDuration(rollDurationMs(diceThrow.power));
    rollClock_->setCurrentTime(0);
    rollClock_->start();
    refreshStage();
}

void DicePlayScreen::primaryAction() {
    // Tested before the angle is drawn, so a press during a roll takes nothing from the random
    // source.
    if (roll_.isRolling()) return;
    // A brisk throw in a random direction (1400 px/s, as a quick drag).
    const double angle = random().nextDouble() * 2 * 3.14159265358979;
    // 1400 px/s gives a power of about 1.56 and a throw of length 140, inside the limits of 170
    // and 205, so clamping does not bend the direction.
    handlePanEnd(QPointF(std::cos(angle), std::sin(angle)) * 1400.0);
}

// Reached from the clock's finished signal or directly from completeRoll(); the rolling check
// keeps a result from being logged twice.
void DicePlayScreen::onRollDone() {
    flicker_.stop();
    if (hasLeftStack() || !roll_.isRolling()) return;
    roll_.finish();
    // The seed and the number of dice are logged with the text because diceFromSeed() needs both
    // to repeat the faces.
    logDraw({toolName(), QString(), roll_.count() == 1 ? QStringLiteral("Un dado") : QStringLiteral("Dos dados"),
             services().clock->now(), roll_.lastSeed(), roll_.count(), roll_.resultText()});
    burst_->start();
    card_->start();
    instruction_->stop();
    instruction_->setStartValue(valueOf(instruction_));
    instruction_->setEndValue(1.0);
    instruction_->start();
    refreshStage();
    // Emitted last, when the roll is closed and the stage refreshed, so a receiver may begin the
    // next roll at once.
    emit rollFinished(roll_.resultText());
}

void DicePlayScreen::freezeRollAt(double p) {
    if (!roll_.isRolling()) return;
    rollClock_->pause();
    // p is a share of the time, not of the progress shown: the OutCubic curve turns p = 0.5 into 1
    // - 0.5³ = 0.875.
    rollClock_->setCurrentTime(int(p * rollClock_->duration()));
    flicker_.stop();
    instruction_->stop();
    // The end value is already 0 from rollDice(), so with a start of 0 the text is hidden whatever
    // the fade had reached.
    instruction_->setStartValue(0.0);
    instruction_->setCurrentTime(instruction_->duration());
    refreshStage();
}

void DicePlayScreen::completeRoll() {
    if (!roll_.isRolling()) return;
    rollClock_->stop();
    // Called by hand, since stopping the clock early does not emit finished. It starts the closing
    // animations, which the loop below then moves to their end.
    onRollDone();
    for (QVariantAnimation* run : {burst_, card_, instruction_}) run->setCurrentTime(run->duration());
    refreshStage();
}

QRect DicePlayScreen::opaqueChildArea() const {
    // While a roll runs the stage paints its theatre over every pixel it
    // has, opaque (with the key colour behind it the theatre keeps to the
    // table). A pixel inside its edges is left to it, so a stage on half
    // device pixels still has everything under its rim painted.
    if (!stage_ || !roll_.isRolling() || keyColour() != live::KeyColour::none) return {};
    return stage_->geometry().adjusted(1, 1, -1, -1);
}

void DicePlayScreen::refreshStage() {
    DiceStageFrame frame;
    // Outside a roll the clock's value is not used: after completeRoll() it may have stopped
    // partway, while the dice must be shown at rest.
    frame.rollProgress = roll_.isRolling() ? valueOf(rollClock_) : 1.0;
    frame.burst = valueOf(burst_);
    frame.cardScale = valueOf(card_);
    frame.instructionOpacity = valueOf(instruction_);
    frame.capture = keyColour() != live::KeyColour::none;
    stage_->setFrame(frame);
}

}  // namespace vorela
