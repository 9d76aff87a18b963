/*
 * Shows one message at a time on a child widget that fades and slides in, waits, and fades out.
 * showText() stores the message, places the bar, then starts the fade and the timer; the timer, a
 * click or the action leads to dismiss(), which plays the same fade backwards. The showing_ flag
 * turns false as soon as the fade-out begins, while the widget stays visible until the animation
 * finishes.
 */
#include "ui/kit/snack_bar.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "core/theme/palette.h"

namespace vorela {

namespace {
constexpr int kMargin = 24;
constexpr int kPaddingH = 22;
constexpr int kHeight = 52;
// Room on each side of the visible box, inside the widget, for the shadow to be painted in.
constexpr int kShadow = 10;
}  // namespace

SnackBar::SnackBar(QWidget* parent) : QWidget(parent), fade_(new QVariantAnimation(this)) {
    hide();
    QFont f = font();
    f.setPixelSize(15);
    f.setWeight(QFont::Medium);
    setFont(f);
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &SnackBar::dismiss);
    fade_->setDuration(180);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Both directions end here, and only the end of a fade-out may hide the bar.
    connect(fade_, &QVariantAnimation::finished, this, [this] {
        if (!showing_) hide();
    });
}

void SnackBar::showText(const QString& text) { showText(text, QString(), nullptr); }

void SnackBar::showText(const QString& text, const QString& actionLabel, std::function<void()> action) {
    text_ = text;
    // A label without an action is dropped, so nothing is drawn that a click could not run.
    actionLabel_ = action ? actionLabel : QString();
    action_ = std::move(action);
    showing_ = true;
    // Measures the text and label stored above, so it must come after them.
    reposition();
    show();
    raise();
    fade_->stop();
    fade_->setDirection(QAbstractAnimation::Forward);
    fade_->start();
    // Starting a running timer resets it, so a replacement message gets its full time.
    hideTimer_.start(kDisplayMs);
    update();
}

void SnackBar::dismiss() {
    if (!showing_) return;
    showing_ = false;
    // The text and label stay for painting during the fade, but the action can no longer run.
    action_ = nullptr;
    hideTimer_.stop();
    fade_->stop();
    fade_->setDirection(QAbstractAnimation::Backward);
    fade_->start();
}

void SnackBar::reposition() {
    const QWidget* host = parentWidget();
    if (!host) return;
    const int available = qMax(120, host->width() - 2 * kMargin);
    const int actionWidth = actionLabel_.isEmpty() ? 0 : QFontMetrics(font()).horizontalAdvance(actionLabel_) + kPaddingH;
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text_) + 2 * kPaddingH + actionWidth;
    // A short text of 200 still gets 360 and a long one of 1000 gets 720, but the host has the
    // last word: one 300 wide allows 252.
    const int w = qMin(available, qMax(360, qMin(textWidth, 720)));
    const QFontMetrics fm(font());
    const QRect textBox =
        fm.boundingRect(QRect(0, 0, w - 2 * kPaddingH - actionWidth, 1000), Qt::TextWordWrap, text_);
    // One line keeps the height of 52; wrapped text 60 high raises it to 88.
    const int h = qMax(kHeight, textBox.height() + 28);
    // The shadow room is taken off the position and added to the size: a 360 by 52 box in a 1000
    // by 700 host gives a widget at (310, 614) measuring 380 by 72.
    setGeometry((host->width() - w) / 2 - kShadow, host->height() - kMargin - h - kShadow, w + 2 * kShadow,
                h + 2 * kShadow);
}

void SnackBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = fade_->state() == QAbstractAnimation::Running ? fade_->currentValue().toDouble()
                                                                    : (showing_ ? 1.0 : 0.0);
    p.setOpacity(t);
    // The bar rises as it appears: half way through it is drawn 4 pixels low.
    p.translate(0, (1.0 - t) * 8);
    const QRectF box = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    // Four faint layers overlap and so darken towards the box; the widest reaches 6 pixels
    // sideways and 9 below, within the room of 10.
    for (int i = 1; i <= 4; ++i) {  // soft shadow
        QPainterPath shadow;
        shadow.addRoundedRect(box.adjusted(-i * 1.5, -i * 1.0 + 3, i * 1.5, i * 1.5 + 3), 14 + i, 14 + i);
        p.fillPath(shadow, QColor(0, 0, 0, 22));
    }
    QPainterPath path;
    path.addRoundedRect(box, 14, 14);
    p.fillPath(path, palette::color(palette::snackNavy));
    p.setPen(Qt::white);
    const QRectF action = actionRect();
    const qreal actionWidth = action.isNull() ? 0.0 : action.width() + kPaddingH;
    p.drawText(box.adjusted(kPaddingH, 0, -kPaddingH - actionWidth, 0),
               Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text_);
    if (!action.isNull()) {
        QFont bold = font();
        bold.setWeight(QFont::Black);
        p.setFont(bold);
        p.setPen(palette::color(palette::brandPink));
        p.drawText(action, Qt::AlignCenter, actionLabel_);
    }
}

QRectF SnackBar::actionRect() const {
    if (actionLabel_.isEmpty()) return {};
    QFont bold = font();
    bold.setWeight(QFont::Black);
    // Measured in the heavy weight used for drawing, which is wider than the bar's own font.
    const qreal w = QFontMetrics(bold).horizontalAdvance(actionLabel_) + 8;
    const QRectF box = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    return QRectF(box.right() - kPaddingH - w, box.top(), w, box.height());
}

bool SnackBar::triggerAction() {
    if (!showing_ || !action_) return false;
    // Moved out first because dismiss() clears action_. The action runs last, so a message it
    // shows itself is not dismissed straight away.
    std::function<void()> action = std::move(action_);
    action_ = nullptr;
    dismiss();
    action();
    return true;
}

void SnackBar::mousePressEvent(QMouseEvent* event) {
    const QRectF action = actionRect();
    // The action can be hit 8 pixels beyond either side; a press elsewhere just closes the bar.
    if (!action.isNull() && action.adjusted(-8, 0, 8, 0).contains(event->position()) && triggerAction()) return;
    dismiss();
}

}  // namespace vorela
