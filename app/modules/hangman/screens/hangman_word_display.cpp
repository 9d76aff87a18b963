/*
 * Shows the secret word as rows of boxes and fades letters in as the game reveals them. refresh()
 * compares the game with the widget's own copies of the word and the shown flags, and starts fade_
 * when a flag changed. The fade moves reveal_ from from_ towards the flags, and painting reads
 * only reveal_, the word and the swell. The game is held by reference, so it must outlive the
 * widget.
 */
#include "modules/hangman/screens/hangman_word_display.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/theme/palette.h"
#include "ui/kit/text_block.h"

namespace vorela {

HangmanWordDisplay::HangmanWordDisplay(const HangmanGame& game, QWidget* parent)
    : QWidget(parent), game_(game), fade_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("hangmanWord"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    fade_->setDuration(220);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    // value(i) gives 0 for an index from_ does not have, so an empty from_ means "start hidden". A
    // letter caught at 0.4 is at 0.7 halfway through the new fade.
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        for (qsizetype i = 0; i < reveal_.size(); ++i)
            reveal_[i] = from_.value(i) + ((shown_[i] ? 1.0 : 0.0) - from_.value(i)) * v.toDouble();
        update();
    });
    refresh();
}

void HangmanWordDisplay::refresh() {
    if (game_.word() != word_) {
        // A new word starts with all letters hidden. Its length can change the number of rows and
        // so the height, which the layout has to be told about.
        word_ = game_.word();
        shown_ = QList<bool>(word_.size(), false);
        reveal_ = QList<double>(word_.size(), 0.0);
        updateGeometry();
    }
    bool changed = false;
    for (qsizetype i = 0; i < word_.size(); ++i) {
        const bool shown = game_.isShown(word_.at(i));
        if (shown != shown_[i]) changed = true;
        shown_[i] = shown;
    }
    if (changed) {
        // The fade starts from what is on screen, so letters still fading go on smoothly and those
        // fully shown stay at 1.
        from_ = reveal_;
        fade_->stop();
        fade_->start();
    }
    update();
}

void HangmanWordDisplay::finishFade() {
    fade_->stop();
    // stop() leaves the values where the fade had got to, so the end state is written directly.
    for (qsizetype i = 0; i < reveal_.size(); ++i) reveal_[i] = shown_[i] ? 1.0 : 0.0;
    update();
}

void HangmanWordDisplay::setSwell(double correct, double hint) {
    constexpr double kPi = std::numbers::pi;
    // Each half sine is 0 at clock values 0 and 1, so a resting clock adds no swell. The peaks are
    // 3.5% and 4.5%, together 1.08.
    const double swell = 1 + 0.035 * std::sin(kPi * std::clamp(correct, 0.0, 1.0)) +
                         0.045 * std::sin(kPi * std::clamp(hint, 0.0, 1.0));
    if (swell == swell_) return;
    swell_ = swell;
    update();
}

QList<QRectF> HangmanWordDisplay::layoutBoxes(int width) const {
    const int count = int(word_.size());
    // The last box in a row needs no gap after it, hence the extra kGap: a width of 600 gives 608
    // / 38 = 16 boxes. The minimum of 1 keeps the loop moving on a very narrow widget. rowCount()
    // must use the same formula.
    const int perRow = std::max(1, (width + kGap) / (kBoxWidth + kGap));
    QList<QRectF> boxes;
    for (int start = 0, row = 0; start < count; start += perRow, ++row) {
        const int inRow = std::min(perRow, count - start);
        const double rowWidth = inRow * kBoxWidth + (inRow - 1) * kGap;
        const double left = (width - rowWidth) / 2.0;
        for (int i = 0; i < inRow; ++i)
            boxes << QRectF(left + i * (kBoxWidth + kGap), 4 + row * (kBoxHeight + kRowGap), kBoxWidth, kBoxHeight);
    }
    return boxes;
}

int HangmanWordDisplay::rowCount(int width) const {
    const int perRow = std::max(1, (width + kGap) / (kBoxWidth + kGap));
    // Division rounded up: 17 letters at 16 a row give 32 / 16 = 2 rows.
    return (int(word_.size()) + perRow - 1) / perRow;
}

int HangmanWordDisplay::heightForWidth(int width) const {
    const int rows = std::max(1, rowCount(width));
    // The 8 is the margin of 4 above, used in layoutBoxes(), and as much below; two rows come to 8
    // + 84 + 10 = 102. An empty word still takes one row.
    return 8 + rows * kBoxHeight + (rows - 1) * kRowGap;
}

QSize HangmanWordDisplay::sizeHint() const { return {600, heightForWidth(600)}; }

QSize HangmanWordDisplay::minimumSizeHint() const { return {kBoxWidth + 8, heightForWidth(kBoxWidth + 8)}; }

void HangmanWordDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The boxes change only while a letter is revealed or the row swells.
    QList<double> state{swell_, double(word_.size())};
    for (const QChar c : word_) state << double(c.unicode());
    for (qsizetype i = 0; i < word_.size(); ++i) state << reveal_.value(i);
    // The state lists what paintBoxes() draws from besides the size, so a new input to the drawing
    // belongs in it too.
    snapshot_.paint(painter, size(), state, [this](QPainter& p) { paintBoxes(p); });
}

void HangmanWordDisplay::paintBoxes(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QRectF> boxes = layoutBoxes(width());
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(swell_, swell_);
    p.translate(-width() / 2.0, -height() / 2.0);
    p.setFont(robotoFont(22, QFont::Black));
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const QRectF box = boxes[i];
        const double k = reveal_.value(i);
        if (k > 0) glows_.drawRoundedRectGlow(p, box, 10, palette::color(palette::cyan, 0.5), 14, 0, k);
        p.setBrush(palette::color(palette::surfaceNavy, 0.72 + 0.2 * k));
        p.setPen(QPen(palette::color(palette::cyan, 0.18 + 0.72 * k), 1.4));
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        // Between 0 and 1 both marks are drawn, one fading into the other: at 0.25 the underscore
        // has 0.75 of its opacity and the letter 0.25.
        if (k < 1) {
            p.setPen(palette::color(palette::lavender, 1 - k));
            p.drawText(box, Qt::AlignCenter, QStringLiteral("_"));
        }
        if (k > 0) {
            QColor ink = Qt::white;
            ink.setAlphaF(float(k));
            p.setPen(ink);
            p.drawText(box, Qt::AlignCenter, QString(word_.at(i)));
        }
    }
}

}  // namespace vorela
