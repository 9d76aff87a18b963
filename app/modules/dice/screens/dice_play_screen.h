#pragma once

#include <QPointF>
#include <QTimer>
#include <memory>

#include "modules/dice/dice_roll.h"
#include "modules/dice/shake_detector.h"
#include "modules/live_kit/widgets/live_play_screen.h"

class QVariantAnimation;

namespace vorela {

class Accelerometer;
class DiceStageView;

// One or two dice on the table, thrown by a drag (its release speed and
// direction shape the throw), by a click, or by shaking a machine that has
// an accelerometer. A roll dims the scene into a short theatre of glowing
// pips, then the dice settle and the result card shows the total. Space
// throws; every result goes into the draw log with the seed it was drawn
// from.
class DicePlayScreen : public live::LivePlayScreen {
    Q_OBJECT
public:
    static constexpr int kFlickerMs = 62;
    static constexpr int kBurstMs = 620;
    static constexpr int kCardMs = 320;
    static constexpr int kInstructionFadeMs = 240;

    // count is 1 or 2; the screen's random source draws results and
    // flicker (setRandomSeed() makes it reproducible); clock times the shakes.
    explicit DicePlayScreen(int count, const MonotonicClock& clock = steadyClock(), QWidget* parent = nullptr);
    ~DicePlayScreen() override;

    const DiceRoll& roll() const { return roll_; }
    DiceStageView* stage() const { return stage_; }
    bool isListeningForShakes() const { return accelerometer_ != nullptr; }

    // One roll with this throw; ignored while a roll runs.
    void rollDice(const DiceThrow& diceThrow);
    // End of a drag (or a click) on the table, in pixels per second.
    void handlePanEnd(QPointF velocity);
    // An accelerometer reading in m/s².
    void handleAcceleration(double x, double y, double z);

    // Jumps the running roll to progress p (0..1, before easing) and stops
    // its clock there; for pictures and tests.
    void freezeRollAt(double p);
    // Ends the running roll at once, as if its clock had completed.
    void completeRoll();

    QString toolName() const override { return QStringLiteral("Dados"); }

signals:
    void rollFinished(const QString& resultText);

protected:
    // Space: a throw in a random direction, like a brisk drag.
    void primaryAction() override;
    void leaveStack() override;
    QRect opaqueChildArea() const override;

private:
    void startShakeListener();
    void stopShakeListener();
    void onRollDone();
    void refreshStage();

    DiceRoll roll_;
    ShakeDetector shakes_;
    std::unique_ptr<Accelerometer> accelerometer_;
    DiceStageView* stage_ = nullptr;
    QTimer flicker_;
    QVariantAnimation* rollClock_ = nullptr;
    QVariantAnimation* burst_ = nullptr;
    QVariantAnimation* card_ = nullptr;
    QVariantAnimation* instruction_ = nullptr;
};

}  // namespace vorela
