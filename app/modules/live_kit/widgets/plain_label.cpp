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
    return QSize(int(m.horizontalAdvance(shownText())) + 2, int(std::ceil(m.lineSpacing())));
}

QSize PlainLabel::minimumSizeHint() const {
    return QSize(0, int(std::ceil(QFontMetricsF(font()).lineSpacing())));
}

int PlainLabel::heightForWidth(int width) const {
    const TextBlock block = layoutTextBlock(shownText(), font(), width, maxLines_);
    return int(std::ceil(qMax<qreal>(block.lineHeight, block.height())));
}

void PlainLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color_);
    const TextBlock block = layoutTextBlock(shownText(), font(), width(), maxLines_);
    qreal top = 0;
    if (alignment_ & Qt::AlignVCenter) top = (height() - block.height()) / 2;
    else if (alignment_ & Qt::AlignBottom) top = height() - block.height();
    paintTextBlock(p, block, QPointF(0, top), width(), alignment_);
}

}  // namespace vorela::live
