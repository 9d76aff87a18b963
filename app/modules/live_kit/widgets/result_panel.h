#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "ui/paint/glow_cache.h"

namespace vorela::live {

class OneShotAnimation;

// The full-screen result panel of the live tools ("RETO ELEGIDO",
// "GANADOR", ...): a night layer over the whole screen and a centred panel
// with the logo, a short gradient line, the title in a gold-pink-cyan
// gradient, the result in a rounded box (plain text, wrapped, elided), a
// full-width primary button and a "Cerrar" text button.
//
// present() shows it and runs its 850 ms entrance: the layer fades in
// (ease-out), the panel scales 0.88 → 1, the logo 0.72 → 1 during 10–75 %
// and the result box 0.92 → 1 during 35–100 % (ease-out-back). While shown
// it takes all pointer input; Enter presses the primary button.
// It is laid over its parent and follows its size.
class ResultPanel : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString title;                  // "RETO ELEGIDO"
        int titlePixelSize = 22;
        double titleSpacing = 1.8;      // letter spacing, px
        int resultPixelSize = 28;
        QString primaryLabel;           // "Girar de nuevo"
        QString primaryIcon;            // resource path of the button's picture (optional)
        QString secondaryLabel;         // an outlined button under the primary one (optional)
        QString closeLabel = QStringLiteral("Cerrar");
    };
    static constexpr int kEntranceMs = 850;

    ResultPanel(const Content& content, QWidget* parent);

    void present(const QString& result);
    void dismiss();
    bool isPresented() const { return isVisible(); }
    QString result() const { return result_; }
    OneShotAnimation* entrance() const { return entrance_; }

    // The panel's rectangle and buttons at full size (for tests and clicks).
    QRectF panelRect() const;
    QRectF primaryButtonRect() const;
    QRectF closeButtonRect() const;
    QRectF secondaryButtonRect() const;  // null when there is none
    void setSecondaryEnabled(bool enabled);
    bool isSecondaryEnabled() const { return secondaryEnabled_; }
    // Paints the panel at entrance progress t (0..1) into painter over a
    // widget of `size` (used by paintEvent and the benchmark).
    void paintAt(QPainter& painter, QSize size, double t);

signals:
    void primaryClicked();
    void secondaryClicked();
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Geometry {
        QRectF panel, logo, line, title, box, primary, secondary, close;
        qreal scale = 1.0;  // the panel shrinks to fit small windows
    };
    Geometry layout(QSize size) const;

    Content content_;
    QString result_;
    OneShotAnimation* entrance_;
    QPixmap logo_;
    QPixmap primaryIcon_;
    paint::GlowCache glows_;
    int pressed_ = 0;  // 1 primary, 2 close, 3 secondary
    bool secondaryEnabled_ = true;
};

// Paints `text` with the live tools' title gradient (#FFD36A, #FF5FCC,
// #5FD6FF left to right), centred in box.
void paintGradientTitle(QPainter& painter, const QRectF& box, const QString& text, const QFont& font);

}  // namespace vorela::live
