#pragma once

#include <QHash>
#include <QWidget>

#include "modules/hangman/hangman_game.h"
#include "modules/live_kit/widgets/paint_snapshot.h"

class QPainter;
class QVariantAnimation;

namespace vorela {

// The 27 keys of the game (A–Z with Ñ) in centred wrapping rows. Available
// keys are bright with a cyan border; pressed ones (and every key once the
// game is over) are dimmed; blocked ones are red. Only available keys can be
// pressed; state changes fade over 180 ms.
class HangmanKeyboard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKey = 38;
    static constexpr int kGap = 7;
    static constexpr int kRowGap = 8;

    explicit HangmanKeyboard(const HangmanGame& game, QWidget* parent = nullptr);

    // Call after the game changed.
    void refresh();
    // Ends the fade of changed keys at once.
    void finishFade();
    // The key's rectangle in the widget (empty for a letter that is no key).
    QRectF keyRect(QChar letter) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void letterPressed(QChar letter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintKeys(QPainter& p);
    live::PaintSnapshot snapshot_;
    QList<QRectF> layoutKeys(int width) const;
    QChar letterAt(QPointF position) const;

    const HangmanGame& game_;
    QHash<QChar, double> blend_;   // 0 available … 1 used, per key (animated)
    QHash<QChar, HangmanGame::KeyState> shown_;
    QVariantAnimation* fade_;
    QHash<QChar, double> from_;
    QChar pressed_;
    QChar hovered_;
};

}  // namespace vorela
