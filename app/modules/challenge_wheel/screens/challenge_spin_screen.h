#pragma once

#include <optional>

#include "modules/challenge_wheel/challenge_wheel_model.h"
#include "modules/challenge_wheel/screens/wheel_scene_painter.h"
#include "modules/live_kit/widgets/live_play_screen.h"
#include "ui/decor/neon_scene_painter.h"
#include "ui/paint/band_balance.h"

class QPushButton;

namespace vorela::paint {
class AnimationClock;
}

namespace vorela::live {
class LiveHeader;
class OneShotAnimation;
class PendingStep;
class PlainLabel;
class ResultPanel;
}

namespace vorela {

// The wheel's stage: portal, wheel, frame and particle burst, painted by
// WheelScenePainter centred on the stage rectangle at a size that fits it.
// The view itself may be larger (the whole screen), so the wide glows are
// never cut at the stage's edges.
class WheelStageView : public QWidget {
    Q_OBJECT
public:
    explicit WheelStageView(QWidget* parent = nullptr);

    WheelScenePainter& scene() { return scene_; }
    void setFrame(const WheelScenePainter::Frame& frame);
    const WheelScenePainter::Frame& frame() const { return frame_; }
    paint::AnimationClock* portalClock() const { return portal_; }
    paint::AnimationClock* floatClock() const { return float_; }
    // Where the stage sits in this widget (the whole widget by default).
    void setStageRect(const QRect& rect);
    QRect stageRect() const;
    // The design size's scale that fits the stage rectangle.
    double stageScale() const;
    // Freezes both clocks (screenshots, benchmarks).
    void freezeClocks(double portal, double floating);
    // The floating stage's glows as a halo for `backdrop` (a widget of the
    // same window), as a picture at pixel ratio `ratio`; the backdrop then
    // paints them instead of this view.
    NeonScenePainter::Halo floatingGlowFor(qreal ratio, const QWidget* backdrop);
    void setFloatingGlowInBackdrop(bool inBackdrop);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WheelScenePainter scene_;
    WheelScenePainter::Frame frame_;
    QRect stageRect_;
    paint::AnimationClock* portal_;
    paint::AnimationClock* float_;
    paint::BandBalance bands_;  // where the frame is cut into bands of rows
};

// The spin screen: the wheel of one ChallengeWheelModel spun on screen. It
// never writes the wheel, except through "Quitar de la ruleta" on the
// result, an explicit update of the stored wheel (with "Deshacer").
class ChallengeSpinScreen : public live::LivePlayScreen {
    Q_OBJECT
public:
    static constexpr int kSpinAgainDelayMs = 180;
    static constexpr int kParticlesDelayMs = 30;
    static constexpr int kBurstMs = 1400;

    explicit ChallengeSpinScreen(ChallengeWheelModel wheel, QWidget* parent = nullptr);

    void spinWheel();
    void spinAgainFromOverlay();
    void closeResult();
    // Saves the wheel without the option that won the last spin.
    void removeWinnerFromWheel();

    const ChallengeWheelModel& wheel() const { return wheel_; }
    double currentAngle() const { return currentAngle_; }
    double displayedAngle() const;
    bool isSpinning() const { return spinning_; }
    bool showParticles() const { return showParticles_; }
    QString statusText() const { return statusText_; }
    const std::optional<QString>& selectedOption() const { return selectedOption_; }
    int selectedIndex() const { return selectedIndex_; }
    QString shownTitle() const;

    live::OneShotAnimation* spinAnimation() const { return spin_; }
    live::OneShotAnimation* burstAnimation() const { return burst_; }
    live::PendingStep* spinAgainStep() const { return spinAgain_; }
    live::PendingStep* particlesStep() const { return particles_; }
    live::ResultPanel* resultPanel() const { return result_; }
    WheelStageView* stage() const { return stage_; }
    QPushButton* spinButton() const { return spinButton_; }
    // Runs the spin in progress to its end at once (tests, screenshots).
    void finishSpin();

    QString toolName() const override { return QStringLiteral("Ruleta"); }

signals:
    // The stored wheel changed from here ("Quitar de la ruleta" or its undo).
    void wheelChanged(const vorela::ChallengeWheelModel& wheel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void primaryAction() override;
    void resetAction() override;
    bool dismissOverlay() override;
    void leaveStack() override;

private:
    void completeSpin();
    void refresh();
    void applyWheel(const ChallengeWheelModel& wheel);

    ChallengeWheelModel wheel_;
    double currentAngle_ = 0;
    double startAngle_ = 0;
    double endAngle_ = 0;
    int pendingIndex_ = -1;
    quint64 pendingSeed_ = 0;
    bool spinning_ = false;
    bool showParticles_ = false;
    QString statusText_;
    std::optional<QString> selectedOption_;
    int selectedIndex_ = -1;

    live::LiveHeader* header_;
    QWidget* stageSlot_;
    WheelStageView* stage_;
    live::PlainLabel* preview_;
    QPushButton* spinButton_;
    live::ResultPanel* result_;
    live::OneShotAnimation* spin_;
    live::OneShotAnimation* burst_;
    live::PendingStep* spinAgain_;
    live::PendingStep* particles_;
};

}  // namespace vorela
