/*
 * Paints the two custom buttons of the tools panel, a tile and a chip, while QAbstractButton
 * supplies text, clicks and pressed state. The glyph is converted to a string once, at
 * construction, and reused by each paint. The tile's look depends on two flags, highlighted_ from
 * its owner and hovered_ from the mouse, and changing either requests a repaint.
 */
#include "modules/photo_editor/widgets/photo_tool_button.h"

#include <QPainter>

#include "core/theme/palette.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"
#include "ui/kit/material_icon.h"

namespace vorela {

PhotoToolButton::PhotoToolButton(char32_t glyph, const QString& text, QWidget* parent)
    : QAbstractButton(parent), glyph_(materialGlyph(glyph)) {
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(84, 64);
}

// PhotoToolsPanel::refresh() calls this on each session change, so an unchanged value returns
// without a repaint.
void PhotoToolButton::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    update();
}

void PhotoToolButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void PhotoToolButton::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

void PhotoToolButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (highlighted_) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, palette::color(palette::brandPink, 0.85));
        g.setColorAt(1, palette::color(palette::violet, 0.85));
        p.setBrush(g);
        p.setPen(QPen(palette::color(0xFFFFFFFF, 0.35), 1.2));
    } else {
        // Hover only shows on a tile that is not highlighted; the gradient ignores it.
        p.setBrush(palette::color(0xFFFFFFFF, hovered_ ? 0.12 : 0.06));
        p.setPen(QPen(palette::color(0xFFFFFFFF, 0.14), 1));
    }
    p.drawRoundedRect(r, 16, 16);
    paintMaterialIcon(p, QRectF(r.center().x() - 12, r.top() + 10, 24, 24), glyph_,
                      highlighted_ ? QColor(Qt::white) : QColor::fromRgba(palette::cyan));
    p.setFont(photo_ui::font(12, QFont::Bold));
    p.setPen(Qt::white);
    // In a tile 72 high, r is 68 high: the icon spans 10 to 34, the label starts at 36 and has 68
    // − 38 = 30 left, room for wrapping.
    const QRectF textBox(r.left() + 4, r.top() + 36, r.width() - 8, r.height() - 38);
    p.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
}

PhotoChip::PhotoChip(char32_t glyph, const QString& text, QWidget* parent)
    : QAbstractButton(parent), glyph_(materialGlyph(glyph)) {
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
}

// Must use the same font as paintEvent(). Of the 52, painting uses 36 before the text, 10 after it
// and 1 of inset on each side, which leaves 4 spare.
QSize PhotoChip::sizeHint() const {
    return {QFontMetrics(photo_ui::font(13, QFont::Bold)).horizontalAdvance(text()) + 52, 36};
}

void PhotoChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(palette::color(palette::cyan, isDown() ? 0.28 : 0.14));
    p.setPen(QPen(palette::color(palette::cyan, 0.6), 1));
    // A radius of half the height turns the short ends into half circles.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    paintMaterialIcon(p, QRectF(r.left() + 12, r.center().y() - 9, 18, 18), glyph_, Qt::white);
    p.setFont(photo_ui::font(13, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(r.adjusted(36, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace vorela
