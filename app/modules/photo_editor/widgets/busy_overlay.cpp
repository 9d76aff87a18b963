#include "modules/photo_editor/widgets/busy_overlay.h"

#include <QPainter>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"

namespace vorela {

BusyOverlay::BusyOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("photoBusyOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    spin_.setInterval(33);
    connect(&spin_, &QTimer::timeout, this, [this] {
        phase_ = std::fmod(phase_ + 0.03, 1.0);
        update();
    });
}

QString BusyOverlay::reassurance() {
    return QStringLiteral("Puedes esperar; VORELA sigue trabajando sin bloquear la aplicación.");
}

void BusyOverlay::setMessage(const QString& message) {
    message_ = message;
    update();
}

void BusyOverlay::showEvent(QShowEvent*) { spin_.start(); }
void BusyOverlay::hideEvent(QHideEvent*) { spin_.stop(); }

void BusyOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette::color(palette::night, 0.45));
    const double w = std::min(440.0, width() - 40.0);
    const QRectF card((width() - w) / 2, height() / 2.0 - 90, w, 180);
    photo_ui::paintCard(p, card, 22);
    photo_ui::paintSpinner(p, QRectF(card.center().x() - 20, card.top() + 22, 40, 40), phase_,
                           QColor::fromRgba(palette::brandPink));
    p.setFont(photo_ui::font(17, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(QRectF(card.left() + 20, card.top() + 74, card.width() - 40, 28), Qt::AlignCenter, message_);
    p.setFont(photo_ui::font(13, QFont::Medium));
    p.setPen(palette::color(palette::lavender));
    p.drawText(QRectF(card.left() + 24, card.top() + 106, card.width() - 48, 60),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, reassurance());
}

}  // namespace vorela
