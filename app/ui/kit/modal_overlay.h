#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/paint/glow_cache.h"

namespace vorela {

// A dialog drawn inside the window: a dimmed backdrop over the whole window
// with one card centred on it, so it never becomes a separate native window.
// It is modal for the window: it takes every click and key, keeps keyboard
// focus among the card's own controls, and closes on Escape, on a click on
// the backdrop, or when the card closes itself (QWidget::close()). Once
// closed it deletes itself together with the card.
class ModalOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 24;
    static constexpr double kCardRadius = 24.0;

    // Shows card over the window that holds anchor and takes ownership of
    // it. The card's maximum width bounds its width; its height follows its
    // layout. The overlay also closes when anchor is destroyed.
    static ModalOverlay* open(QWidget* card, QWidget* anchor);

    QWidget* card() const { return card_; }
    // Closes the overlay (deleted later); emits dismissed() once.
    void dismiss();

signals:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ModalOverlay(QWidget* card, QWidget* window);
    void place();

    QWidget* card_;
    QPointer<QWidget> restoreFocus_;
    paint::GlowCache shadows_{2};
    bool dismissed_ = false;
};

}  // namespace vorela
