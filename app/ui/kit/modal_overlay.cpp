/*
 * Lays a child widget over the whole window and keeps a card centred in it. Window resizes and
 * layout requests of the card, both seen through event filters, lead to place(). Escape, a press
 * outside the card, the card closing and the loss of the anchor all lead to dismiss(), which acts
 * once, gives the keyboard back and schedules the deletion.
 */
#include "ui/kit/modal_overlay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vorela {

namespace {
const QColor kBackdrop(0, 0, 0, 138);  // black at 54 %
const QColor kShadow(0, 0, 0, 150);
}  // namespace

ModalOverlay* ModalOverlay::open(QWidget* card, QWidget* anchor) {
    auto* overlay = new ModalOverlay(card, anchor->window());
    connect(anchor, &QObject::destroyed, overlay, &ModalOverlay::dismiss);
    return overlay;
}

// The focused widget is noted before setFocus() below moves the focus; the QPointer turns null if
// that widget is deleted while the overlay is open.
ModalOverlay::ModalOverlay(QWidget* card, QWidget* window)
    : QWidget(window), card_(card), restoreFocus_(QApplication::focusWidget()) {
    setObjectName(QStringLiteral("modalOverlay"));
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    // Reparenting makes the overlay the owner and also hides the card, hence the explicit show()
    // further down.
    card_->setParent(this);
    card_->installEventFilter(this);
    // A child hears nothing of its parent's resizes, so the overlay watches for them.
    window->installEventFilter(this);
    place();
    show();
    raise();
    card_->show();
    // The first control of the card takes the keyboard, else the overlay.
    QWidget* first = card_->nextInFocusChain();
    while (first != card_ && !(first->focusPolicy() & Qt::TabFocus)) first = first->nextInFocusChain();
    (first != card_ && card_->isAncestorOf(first) ? first : static_cast<QWidget*>(this))
        ->setFocus(Qt::PopupFocusReason);
}

void ModalOverlay::dismiss() {
    if (dismissed_) return;
    dismissed_ = true;
    hide();
    if (restoreFocus_) restoreFocus_->setFocus(Qt::PopupFocusReason);
    emit dismissed();
    // This can run inside an event of the card or of the overlay itself, so deletion waits until
    // control is back in the event loop.
    deleteLater();
}

void ModalOverlay::place() {
    const QWidget* window = parentWidget();
    setGeometry(window->rect());
    const int room = qMax(0, width() - 2 * kMargin);
    // In a window 400 wide the room is 352: a card with a maximum of 480 gets 352 and starts at x
    // 24.
    const int cardWidth = qMin(card_->maximumWidth(), room);
    const int wanted = card_->hasHeightForWidth() ? card_->heightForWidth(cardWidth) : card_->sizeHint().height();
    // The window has the last word: at a height of 600 even a larger minimum height is cut to 552.
    const int cardHeight = qMin(qMax(wanted, card_->minimumHeight()), qMax(0, height() - 2 * kMargin));
    card_->setGeometry((width() - cardWidth) / 2, (height() - cardHeight) / 2, cardWidth, cardHeight);
    update();
}

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    } else if (watched == card_ && event->type() == QEvent::Close && event->isAccepted()) {
        // The card closed itself (its own button).
        dismiss();
    } else if (watched == card_ && event->type() == QEvent::LayoutRequest) {
        place();
    }
    // The base filter returns false, so the watched widgets still receive these events.
    return QWidget::eventFilter(watched, event);
}

// QWidget hands Tab from a child up to its parents, so presses inside the card arrive here before
// the window can move the focus elsewhere.
bool ModalOverlay::focusNextPrevChild(bool next) {
    // Tab cycles among the card's controls only.
    QWidget* current = focusWidget();
    QWidget* candidate = current ? current : card_;
    // With no current widget the walk has no start to come back to, so the count ends it.
    for (int guard = 0; guard < 512; ++guard) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate == current) break;
        if (card_->isAncestorOf(candidate) && candidate->isVisibleTo(this) && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Reporting success even when no control was found keeps Tab from leaving the overlay.
    return true;
}

void ModalOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kBackdrop);
    shadows_.drawRoundedRectGlow(p, QRectF(card_->geometry()).translated(0, 8), kCardRadius, kShadow, 30, 0);
}

void ModalOverlay::mousePressEvent(QMouseEvent* event) {
    // Presses that the card leaves unhandled also arrive here; inside its rectangle they are
    // swallowed without closing.
    if (!card_->geometry().contains(event->position().toPoint())) dismiss();
    event->accept();
}

void ModalOverlay::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        dismiss();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Buttons outside a QDialog ignore Enter: press the focused one.
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()); button && card_->isAncestorOf(button))
            button->click();
        break;
    default:
        break;
    }
    // Accepting unused keys too stops them from travelling on to the window behind.
    event->accept();
}

}  // namespace vorela
