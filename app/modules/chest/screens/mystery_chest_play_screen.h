#pragma once

#include <optional>

#include "modules/chest/mystery_chest_model.h"
#include "modules/chest/screens/chest_stage_painter.h"
#include "modules/live_kit/widgets/live_play_screen.h"

namespace vorela::paint {
class AnimationClock;
}

namespace vorela::live {
class LiveHeader;
class OneShotAnimation;
class PendingStep;
class PlainLabel;
}

namespace vorela {

class MysteryChestPlayScreen;

// The stage of the chest screen: ambient light, chest grid, opening effect.
// A click on a chest picks it.
class ChestStageView : public QWidget {
    Q_OBJECT
public:
    explicit ChestStageView(MysteryChestPlayScreen* screen, QWidget* parent = nullptr);
    ChestStagePainter& painter() { return painter_; }
    // The chest under a point, or nothing.
    std::optional<int> chestAt(QPointF point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MysteryChestPlayScreen* screen_;
    ChestStagePainter painter_;
};

// The breathing title "BAÚL MISTERIOSO" with the collection's name under it.
class ChestTitle : public QWidget {
    Q_OBJECT
public:
    ChestTitle(const QString& collection, QWidget* parent = nullptr);
    paint::AnimationClock* clock() const { return clock_; }
    QString collectionLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    paint::AnimationClock* clock_;
    live::PlainLabel* subtitle_;
    QImage cyanGlow_;
    QImage pinkGlow_;
};

// The chest play screen: rewards dealt at random into the chests; a pick
// opens one, keeps the suspense for 1780 ms and shows its reward. It never
// writes the collection.
class MysteryChestPlayScreen : public live::LivePlayScreen {
    Q_OBJECT
public:
    static constexpr int kEntranceMs = 1100;
    static constexpr int kRevealMs = 1780;

    explicit MysteryChestPlayScreen(MysteryChestModel chest, QWidget* parent = nullptr);

    void prepareRewards();
    void selectChest(int index);
    void resetRound();

    const MysteryChestModel& chest() const { return chest_; }
    const QStringList& assignedRewards() const { return assigned_; }
    const std::optional<int>& selectedChest() const { return selected_; }
    bool isRevealed() const { return revealed_; }
    QString selectedReward() const;
    QString statusText() const;
    live::PendingStep* revealStep() const { return reveal_; }
    live::OneShotAnimation* entrance() const { return entrance_; }
    ChestStageView* stage() const { return stage_; }
    ChestStagePainter::Frame stageFrame() const;
    // Ends every running transition (screenshots, benchmarks).
    void settleAnimations();

    QString toolName() const override { return QStringLiteral("Baúl"); }

protected:
    void primaryAction() override;
    void resetAction() override { resetRound(); }
    void leaveStack() override;

private:
    void refresh();

    MysteryChestModel chest_;
    QStringList assigned_;
    std::optional<int> selected_;
    bool revealed_ = false;
    int dealNumber_ = 0;
    live::LiveHeader* header_;
    ChestTitle* title_;
    ChestStageView* stage_;
    live::PlainLabel* status_;
    live::OneShotAnimation* entrance_;
    live::OneShotAnimation* dim_;
    live::OneShotAnimation* veil_;
    live::OneShotAnimation* word_;
    live::OneShotAnimation* card_;
    live::PendingStep* reveal_;
};

}  // namespace vorela
