#pragma once

#include <QString>
#include <QWidget>

#include "modules/hangman/hangman_game.h"
#include "modules/hangman/screens/hangman_figure_painter.h"
#include "ui/paint/band_balance.h"
#include "ui/paint/glow_cache.h"
#include "ui/paint/radial_light.h"

class QPushButton;
class QVariantAnimation;

namespace vorela {

namespace paint {
class AnimationClock;
}

// The stage of the hangman game: a dark panel holding the animated figure,
// the hint burst, the feedback flash and, once a game is over, the result
// banner with its "Nueva palabra" button. It owns every animation clock of
// the game and of the figure; the screen tells it what happened.
class HangmanStagePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStageMs = 520;
    static constexpr int kFeedbackMs = 520;
    static constexpr int kBannerMs = 420;

    explicit HangmanStagePanel(QWidget* parent = nullptr);

    // The figure builds up (or back down) towards n wrong guesses.
    void setWrongGuesses(int n, bool lost);
    void playWrong();
    void playCorrect();
    void playHint();
    // Replays the feedback flash with this verdict (none shows nothing).
    void replayFeedback(HangmanGame::Verdict verdict);
    // Shows or hides the result banner.
    void showResult(bool over, bool won, const QString& word);

    // Jumps every one-shot effect to its end and stops the repeating
    // clocks at fixed values, for pictures and benchmarks. The feedback
    // flash, when `feedback` is in 0..1, is held at that point.
    void freeze(double life, double idle, double feedback = 1.0);

    // Over a key colour the panel is filled solid, so keying leaves it whole.
    void setSolid(bool solid) {
        solid_ = solid;
        update();
    }
    bool isSolid() const { return solid_; }

    QPushButton* newWordButton() const { return newWord_; }
    bool isBannerShown() const { return bannerShown_; }
    HangmanFigureFrame figureFrame() const;
    // Paints one frame in place, on the calling thread (the widget paints
    // its frames on a pool thread where it can; see paint::paintOnPoolThread).
    void paintFrame(QPainter& painter, const QSizeF& size);

signals:
    void newWordRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool solid_ = false;
    QRectF figureBox(const QSizeF& size) const;
    QRectF bannerBox(const QSizeF& size) const;
    // The frame without text (panel, figure, burst, flash tint), then the
    // flash's word and the result banner.
    void paintScene(QPainter& painter, const QSizeF& size);
    void paintWords(QPainter& painter, const QSizeF& size);
    double panelShake() const;
    void paintBurst(QPainter& painter, const QSizeF& size);
    double feedbackStrength() const;
    QColor feedbackColour() const;
    void paintFeedbackTint(QPainter& painter, const QSizeF& size);
    void paintFeedbackWord(QPainter& painter, const QSizeF& size);
    void paintBanner(QPainter& painter, const QSizeF& size);
    void placeButton();
    void syncPanic();

    HangmanFigurePainter figure_;
    paint::GlowCache glows_;
    paint::RadialLights lights_;
    int wrongGuesses_ = 0;
    bool lost_ = false;
    bool bannerShown_ = false;
    bool won_ = false;
    QString word_;
    HangmanGame::Verdict verdict_ = HangmanGame::Verdict::none;

    paint::AnimationClock* idle_;
    paint::AnimationClock* panic_;
    paint::AnimationClock* life_;
    QVariantAnimation* stage_;
    QVariantAnimation* wrong_;
    QVariantAnimation* correct_;
    QVariantAnimation* hint_;
    QVariantAnimation* feedback_;
    QVariantAnimation* banner_;
    QVariantAnimation* touch_;
    QVariantAnimation* spring_;
    QPointF dragOffset_;
    QPointF dragStart_;
    QPointF lastPointer_;
    bool dragging_ = false;
    QPushButton* newWord_;
    paint::BandBalance bands_;  // where the frame is cut into bands of rows
};

}  // namespace vorela
