/*
 * Dims its area, paints a centred card and animates a spinner while shown. The setters store what
 * to show and repaint. Both the painting and the cancel button's placement take their geometry
 * from cardRect, so the two stay aligned. Because the button belongs to the parent widget, the
 * show, hide, move and resize handlers have to carry the cover's changes over to it.
 */
#include "modules/photo_editor/widgets/busy_overlay.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"
#include "ui/kit/buttons.h"

namespace vorela {
namespace {

constexpr double kCardHeight = 180;
constexpr double kCancelRowHeight = 56;

}  // namespace

BusyOverlay::BusyOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("photoBusyOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The phase runs once through 0..1 in about 1.1 s: some 33 steps of 0.03, 33 ms apart.
    spin_.setInterval(33);
    connect(&spin_, &QTimer::timeout, this, [this] {
        phase_ = std::fmod(phase_ + 0.03, 1.0);
        update();
    });
    cancel_ = new OutlinedButton(QStringLiteral("Cancelar"), parent);
    cancel_->setObjectName(QStringLiteral("photoBusyCancel"));
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, &BusyOverlay::cancelRequested);
}

// The button is no child of the cover and would outlive it without this. If the parent destroyed
// it first, the QPointer is null and the delete does nothing.
BusyOverlay::~BusyOverlay() { delete cancel_.data(); }

QString BusyOverlay::reassurance() {
    return QStringLiteral("Puedes esperar; VORELA sigue trabajando sin bloquear la aplicación.");
}

void BusyOverlay::setMessage(const QString& message) {
    if (message_ == message) return;
    message_ = message;
    update();
}

void BusyOverlay::setProgress(std::optional<double> fraction) {
    // Keeps the filled bar within its rail: 1.2 becomes 1, a full bar.
    if (fraction) fraction = std::clamp(*fraction, 0.0, 1.0);
    if (progress_ == fraction) return;
    progress_ = fraction;
    update();
}

void BusyOverlay::setCancellable(bool cancellable) {
    cancellable_ = cancellable;
    if (!cancel_) return;
    // While the cover is hidden the button stays hidden too; showEvent applies the stored flag
    // later.
    cancel_->setVisible(cancellable && isVisible());
    placeCancel();
    update();
}

QRectF BusyOverlay::cardRect() const {
    // Leaves 20 on each side of a narrow cover: a width of 400 gives a card of 360, and from 480
    // on it stays at 440.
    const double w = std::min(440.0, width() - 40.0);
    const double h = kCardHeight + (cancellable_ ? kCancelRowHeight : 0);
    return QRectF((width() - w) / 2, height() / 2.0 - h / 2, w, h);
}

void BusyOverlay::placeCancel() {
    if (!cancel_) return;
    // cardRect uses the cover's coordinates but the button is placed in the parent's, hence the
    // shift by pos().
    const QRectF card = cardRect().translated(pos());
    const int w = 150, h = 40;
    cancel_->setGeometry(int(card.center().x() - w / 2.0), int(card.bottom() - kCancelRowHeight + 2), w, h);
    // Siblings paint in stacking order, so the button has to be raised to appear above the cover.
    if (cancel_->isVisible()) cancel_->raise();
}

void BusyOverlay::showEvent(QShowEvent*) {
    spin_.start();
    if (cancel_) cancel_->setVisible(cancellable_);
    placeCancel();
}

void BusyOverlay::hideEvent(QHideEvent*) {
    spin_.stop();
    if (cancel_) cancel_->hide();
}

void BusyOverlay::resizeEvent(QResizeEvent*) { placeCancel(); }
void BusyOverlay::moveEvent(QMoveEvent*) { placeCancel(); }

void BusyOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette::color(palette::night, 0.45));
    const QRectF card = cardRect();
    photo_ui::paintCard(p, card, 22);
    photo_ui::paintSpinner(p, QRectF(card.center().x() - 20, card.top() + 22, 40, 40), phase_,
                           QColor::fromRgba(palette::brandPink));
    p.setFont(photo_ui::font(17, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(QRectF(card.left() + 20, card.top() + 70, card.width() - 40, 28), Qt::AlignCenter, message_);
    if (progress_) {
        // A thin bar under the message, with the percentage beside it.
        const QRectF track(card.left() + 40, card.top() + 104, card.width() - 120, 6);
        QPainterPath rail;
        rail.addRoundedRect(track, 3, 3);
        p.fillPath(rail, palette::color(palette::lavender, 0.25));
        QPainterPath done;
        done.addRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * *progress_, track.height())), 3, 3);
        p.fillPath(done, QColor::fromRgba(palette::cyan));
        p.setFont(photo_ui::font(13, QFont::Bold));
        p.setPen(palette::color(palette::lavender));
        // The track ends 80 before the card's right edge; a gap of 8 and a label 48 wide leave 24
        // free.
        p.drawText(QRectF(track.right() + 8, track.top() - 8, 48, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 %").arg(std::lround(*progress_ * 100)));
    }
    p.setFont(photo_ui::font(13, QFont::Medium));
    p.setPen(palette::color(palette::lavender));
    // With a bar the text starts at 118, just where the percentage box ends (104 - 8 + 22).
    p.drawText(QRectF(card.left() + 24, card.top() + (progress_ ? 118 : 106), card.width() - 48, 56),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, reassurance());
}

}  // namespace vorela
