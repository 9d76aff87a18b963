/*
 * Shows a plain text in one colour, wrapped and elided to the label's width. Setters store a value
 * and ask for a repaint; those that can alter the wanted size also call updateGeometry(). Painting
 * goes through layout(), which keeps the prepared lines until the text, font, width or line limit
 * changes, and paintEvent() then only positions them.
 */
#include "modules/live_kit/widgets/plain_label.h"

#include <QFontMetricsF>
#include <cmath>
#include <QPainter>

#include "ui/kit/text_block.h"

namespace vorela::live {

PlainLabel::PlainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), text_(text), color_(color) {
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAccessibleName(text);
}

void PlainLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(shownText());
    updateGeometry();
    update();
}

void PlainLabel::setColor(const QColor& color) {
    color_ = color;
    update();
}

void PlainLabel::setMaxLines(int lines) {
    // At least one line is kept, so 0 or a negative limit behaves as 1. The size policy flag has
    // to agree with hasHeightForWidth(), which tests the same condition.
    maxLines_ = qMax(1, lines);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(maxLines_ > 1);
    setSizePolicy(policy);
    updateGeometry();
}

void PlainLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void PlainLabel::setFallback(const QString& fallback) {
    fallback_ = fallback;
    update();
}

QSize PlainLabel::sizeHint() const {
    const QFontMetricsF m(font());
    // The advance is cut to an int, so the 2 px make up for the lost fraction: 57.8 becomes 59,
    // not 57.
    return QSize(int(m.horizontalAdvance(shownText())) + 2, int(std::ceil(m.lineSpacing())));
}

QSize PlainLabel::minimumSizeHint() const {
    return QSize(0, int(std::ceil(QFontMetricsF(font()).lineSpacing())));
}

int PlainLabel::heightForWidth(int width) const {
    const TextBlock block = layoutTextBlock(shownText(), font(), width, maxLines_);
    return int(std::ceil(qMax<qreal>(block.lineHeight, block.height())));
}

// Colour, alignment and height are not part of the key because paintEvent() applies them
// afterwards. The initial width of -1 matches no real widget, so the first call builds the lines.
// The returned reference is to layout_, which a later call may overwrite.
const PlainLabel::Layout& PlainLabel::layout() {
    const QString shown = shownText();
    if (layout_.width == width() && layout_.maxLines == maxLines_ && layout_.text == shown && layout_.font == font())
        return layout_;
    const TextBlock block = layoutTextBlock(shown, font(), width(), maxLines_);
    layout_ = {shown, font(), width(), maxLines_, block.lineHeight, {}};
    for (const QString& line : block.lines) {
        QStaticText text(line);
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        // Prepared with the font paintEvent() sets on its painter; a different font there would
        // force the text to be laid out again.
        text.prepare(QTransform(), font());
        layout_.lines << text;
    }
    return layout_;
}

void PlainLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color_);
    p.setFont(font());
    const Layout& shown = layout();
    const qreal blockHeight = shown.lines.size() * shown.lineHeight;
    qreal top = 0;
    if (alignment_ & Qt::AlignVCenter) top = (height() - blockHeight) / 2;
    else if (alignment_ & Qt::AlignBottom) top = height() - blockHeight;
    // Each line centred in its line height, aligned across the width, as
    // paintTextBlock places it.
    const qreal textHeight = QFontMetricsF(font()).height();
    for (const QStaticText& line : shown.lines) {
        const qreal free = width() - line.size().width();
        qreal x = 0;
        if (alignment_ & Qt::AlignHCenter) x = free / 2;
        else if (alignment_ & Qt::AlignRight) x = free;
        // Half of the spare line height goes above the text: a 24 px line with 20 px text starts 2
        // px down.
        p.drawStaticText(QPointF(x, top + (shown.lineHeight - textHeight) / 2), line);
        top += shown.lineHeight;
    }
}

}  // namespace vorela::live
