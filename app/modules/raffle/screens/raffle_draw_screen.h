#pragma once

#include <QImage>

#include "modules/live_kit/widgets/live_play_screen.h"
#include "modules/raffle/raffle_draw_session.h"
#include "modules/raffle/raffle_model.h"
#include "modules/raffle/screens/raffle_machine_painter.h"

class QPushButton;
class QScrollArea;

namespace vorela::paint {
class AnimationClock;
}

namespace vorela::live {
class LiveHeader;
class OneShotAnimation;
class PendingStep;
class ResultPanel;
}

namespace vorela {

class RaffleBoardView;

// The bingo machine of the draw screen, painted by RaffleMachinePainter.
// The view reaches kGlowMargin past the machine on every side so its glows
// are never cut; place it with setMachineGeometry().
class RaffleMachineView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGlowMargin = 120;
    explicit RaffleMachineView(QWidget* parent = nullptr);

    void setMachineGeometry(const QRect& machine);
    QRect machineGeometry() const;

    RaffleMachinePainter& machine() { return painter_; }
    void setState(int participants, bool drawing, const std::optional<QString>& selectedName);
    void setCapture(bool capture);
    const RaffleMachinePainter::Frame& frame() const { return frame_; }
    // Freezes the clocks and transitions (screenshots, benchmarks).
    void freeze(double drum, double cageClock);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RaffleMachinePainter painter_;
    RaffleMachinePainter::Frame frame_;
    paint::AnimationClock* drum_;
    paint::AnimationClock* cage_;
    live::OneShotAnimation* glow_;
    live::OneShotAnimation* exit_;
};

// Two pills: "Activos" in cyan and "Eliminados" in pink.
class RaffleStatsRow : public QWidget {
    Q_OBJECT
public:
    explicit RaffleStatsRow(QWidget* parent = nullptr);
    void setCounts(int active, int eliminated);
    int activeCount() const { return active_; }
    int eliminatedCount() const { return eliminated_; }
    // Paints the pills in place, as the kept picture of them shows them.
    void paintPills(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintParts(QPainter& painter, bool shapes, bool labels) const;

    int active_ = 0;
    int eliminated_ = 0;
    // The pills' shapes at device size, made again when the size, the pixel
    // ratio or the fraction of a device pixel the row starts at change: they
    // are still while the scenery under them moves.
    QImage picture_;
    QPointF phase_;
};

// The draw screen: names eliminated one per press in the animated machine
// until the final draw names the winner. Nothing of the draw is stored.
class RaffleDrawScreen : public live::LivePlayScreen {
    Q_OBJECT
public:
    static constexpr int kEliminationMs = 2100;
    static constexpr int kFinalDrawMs = 2800;

    explicit RaffleDrawScreen(RaffleModel raffle, QWidget* parent = nullptr);

    void handleMainButton();
    void runNextStep();
    void resetRaffle();
    void closeWinner();

    const RaffleDrawSession& session() const { return session_; }
    const RaffleModel& raffle() const { return raffle_; }
    QPushButton* mainButton() const { return mainButton_; }
    RaffleBoardView* board() const { return board_; }
    RaffleStatsRow* stats() const { return stats_; }
    RaffleMachineView* machine() const { return machine_; }
    live::ResultPanel* winnerPanel() const { return winner_; }
    live::PendingStep* pendingStep() const { return step_; }
    bool isWideLayout() const { return wide_; }
    QString shownTitle() const;

    QString toolName() const override { return QStringLiteral("Rifa"); }

protected:
    void primaryAction() override { handleMainButton(); }
    void resetAction() override;
    bool dismissOverlay() override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveStack() override;

private:
    void runElimination();
    void runFinalDraw();
    void refresh();
    void applyLayout();

    RaffleModel raffle_;
    RaffleDrawSession session_;
    live::LiveHeader* header_;
    QWidget* brand_;
    RaffleMachineView* machine_;
    RaffleStatsRow* stats_;
    QPushButton* mainButton_;
    RaffleBoardView* board_;
    QScrollArea* boardScroll_;
    live::ResultPanel* winner_;
    live::PendingStep* step_;
    bool wide_ = false;
};

}  // namespace vorela
