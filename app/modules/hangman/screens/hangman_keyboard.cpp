/*
 * Draws the letter keys, turns clicks into letterPressed and fades each key when its state
 * changes. The state belongs to the game: refresh() copies it into shown_, and on a difference the
 * animation moves blend_ from the values saved in from_ to the new targets. Painting, hit testing
 * and sizing all use layoutKeys(), where key i is letter i of hangmanAlphabet(). A click changes
 * nothing here, so the owner has to update the game and then call refresh().
 */
#include "modules/hangman/screens/hangman_keyboard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

#include "core/theme/palette.h"
#include "modules/hangman/hangman_alphabet.h"
#include "ui/kit/text_block.h"

namespace vorela {

namespace {

// Blends each channel linearly, alpha included: t = 0 gives a and t = 1 gives b. Alphas 0.8 and
// 0.2 at t = 0.5 give 0.5.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Used and blocked keys share the end value 1: blend_ says how far a key has faded, shown_ which
// colours it fades to.
double target(HangmanGame::KeyState state) { return state == HangmanGame::KeyState::available ? 0.0 : 1.0; }

}  // namespace

HangmanKeyboard::HangmanKeyboard(const HangmanGame& game, QWidget* parent)
    : QWidget(parent), game_(game), fade_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("hangmanKeyboard"));
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    fade_->setDuration(180);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const double k = v.toDouble();
        for (QChar letter : hangmanAlphabet()) {
            const double to = target(shown_.value(letter));
            // Computed from the saved start instead of step by step, so k = 1 lands on the target.
            // A key going from 0.4 back to 0 stands at 0.2 when k is 0.5.
            blend_[letter] = from_.value(letter) + (to - from_.value(letter)) * k;
        }
        update();
    });
    for (QChar letter : hangmanAlphabet()) {
        shown_[letter] = game_.keyState(letter);
        blend_[letter] = target(shown_[letter]);
    }
}

void HangmanKeyboard::refresh() {
    bool changed = false;
    for (QChar letter : hangmanAlphabet()) {
        const auto state = game_.keyState(letter);
        if (state != shown_.value(letter)) changed = true;
        shown_[letter] = state;
    }
    if (!changed) return;
    // Starting from the blends now on screen lets a new change interrupt a running fade without a
    // jump. It has to precede start(), since the value handler reads from_.
    from_ = blend_;
    fade_->stop();
    fade_->start();
    update();
}

void HangmanKeyboard::finishFade() {
    fade_->stop();
    // Stopping the animation leaves the blends where they were, so the end values are written
    // here.
    for (QChar letter : hangmanAlphabet()) blend_[letter] = target(shown_.value(letter));
    update();
}

QList<QRectF> HangmanKeyboard::layoutKeys(int width) const {
    const int count = int(hangmanAlphabet().size());
    // n keys need n * kKey + (n - 1) * kGap, hence the extra gap in the division: width 308 gives
    // 315 / 45 = 7 keys, which fill it exactly. At least one key per row keeps the loop below
    // advancing on tiny widths.
    const int perRow = std::max(1, (width + kGap) / (kKey + kGap));
    QList<QRectF> keys;
    for (int start = 0, row = 0; start < count; start += perRow, ++row) {
        const int inRow = std::min(perRow, count - start);
        const double rowWidth = inRow * kKey + (inRow - 1) * kGap;
        // Each row is centred by its own width, so a shorter last row sits in the middle.
        const double left = (width - rowWidth) / 2.0;
        for (int i = 0; i < inRow; ++i) keys << QRectF(left + i * (kKey + kGap), row * (kKey + kRowGap), kKey, kKey);
    }
    return keys;
}

int HangmanKeyboard::heightForWidth(int width) const {
    const QList<QRectF> keys = layoutKeys(width);
    return keys.isEmpty() ? 0 : int(keys.last().bottom()) + 1;
}

// Wide enough for 14 keys a row: 630 pixels put 27 letters in two rows, 85 high.
QSize HangmanKeyboard::sizeHint() const { return {14 * (kKey + kGap), heightForWidth(14 * (kKey + kGap))}; }

QSize HangmanKeyboard::minimumSizeHint() const { return {6 * (kKey + kGap), heightForWidth(6 * (kKey + kGap))}; }

QRectF HangmanKeyboard::keyRect(QChar letter) const {
    const qsizetype index = hangmanAlphabet().indexOf(letter);
    if (index < 0) return {};
    return layoutKeys(width()).value(index);
}

QChar HangmanKeyboard::letterAt(QPointF position) const {
    const QList<QRectF> keys = layoutKeys(width());
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (keys[i].contains(position)) return hangmanAlphabet().at(i);
    return {};
}

void HangmanKeyboard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The keys change only when a letter is used or hovered: the picture is
    // kept until then.
    QList<double> state{double(hovered_.unicode())};
    // Whatever paintKeys() reads besides the size has to be in this list, or a change to it would
    // leave the old picture up.
    for (const QChar letter : hangmanAlphabet())
        state << blend_.value(letter) << double(int(shown_.value(letter)));
    snapshot_.paint(painter, size(), state, [this](QPainter& p) { paintKeys(p); });
}

void HangmanKeyboard::paintKeys(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QRectF> keys = layoutKeys(width());
    p.setFont(robotoFont(15, QFont::Black));
    const QColor red = palette::color(palette::brightRed);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar letter = hangmanAlphabet().at(i);
        const QRectF key = keys[i].adjusted(0.5, 0.5, -0.5, -0.5);
        const double k = blend_.value(letter);
        const bool blocked = shown_.value(letter) == HangmanGame::KeyState::blocked;
        QColor fill, border, ink;
        if (blocked) {
            fill = mix(palette::color(palette::surfaceNavy, 0.8), palette::color(palette::brightRed, 0.2), k);
            border = mix(palette::color(palette::cyan, 0.7), palette::color(palette::brightRed, 0.85), k);
            ink = mix(QColor(Qt::white), red, k);
        } else {
            // Only an available key reacts to the pointer; a used one keeps its dimmed colours.
            const bool hot = letter == hovered_ && shown_.value(letter) == HangmanGame::KeyState::available;
            fill = mix(palette::color(palette::surfaceNavy, hot ? 0.95 : 0.8), palette::color(palette::night, 0.55), k);
            border = mix(palette::color(palette::cyan, hot ? 1.0 : 0.7), palette::color(palette::lavender, 0.16), k);
            ink = mix(QColor(Qt::white), palette::color(palette::lavender, 0.55), k);
        }
        p.setBrush(fill);
        p.setPen(QPen(border, 1.4));
        p.drawRoundedRect(key, 10, 10);
        p.setPen(ink);
        p.drawText(key, Qt::AlignCenter, QString(letter));
    }
}

void HangmanKeyboard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = letterAt(event->position());
}

void HangmanKeyboard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QChar letter = letterAt(event->position());
    const QChar pressed = pressed_;
    // Cleared before the early returns, so an old press can't pair with a later release. A click
    // counts only if press and release hit the same key.
    pressed_ = QChar();
    if (letter.isNull() || letter != pressed) return;
    if (game_.keyState(letter) != HangmanGame::KeyState::available) return;
    emit letterPressed(letter);
}

void HangmanKeyboard::mouseMoveEvent(QMouseEvent* event) {
    const QChar letter = letterAt(event->position());
    if (letter == hovered_) return;
    hovered_ = letter;
    const bool pressable = !letter.isNull() && game_.keyState(letter) == HangmanGame::KeyState::available;
    setCursor(pressable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void HangmanKeyboard::leaveEvent(QEvent*) {
    hovered_ = QChar();
    update();
}

}  // namespace vorela
