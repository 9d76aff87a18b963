#pragma once

#include <QList>
#include <QWidget>

#include "modules/hangman/hangman_game.h"
#include "modules/live_kit/widgets/paint_snapshot.h"
#include "ui/paint/glow_cache.h"

class QPainter;
class QVariantAnimation;

namespace vorela {

// The secret word as one box per letter, centred and wrapping onto more
// rows when narrow: shown letters white in glowing cyan boxes, hidden ones
// "_". Newly shown letters fade in over 220 ms; the whole word swells with
// the correct and hint clocks.
class HangmanWordDisplay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 30;
    static constexpr int kBoxHeight = 42;
    static constexpr int kGap = 8;
    static constexpr int kRowGap = 10;

    explicit HangmanWordDisplay(const HangmanGame& game, QWidget* parent = nullptr);

    // Call after the game changed.
    void refresh();
    // Swell from the correct (c) and hint (h) clock values.
    void setSwell(double correct, double hint);
    // Ends the fade-in of newly shown letters at once.
    void finishFade();
    int rowCount(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBoxes(QPainter& p);
    live::PaintSnapshot snapshot_;
    QList<QRectF> layoutBoxes(int width) const;

    const HangmanGame& game_;
    QString word_;
    QList<bool> shown_;
    QList<double> reveal_;  // 0 hidden … 1 shown, animated
    QList<double> from_;
    QVariantAnimation* fade_;
    paint::GlowCache glows_;
    double swell_ = 1.0;
};

}  // namespace vorela
