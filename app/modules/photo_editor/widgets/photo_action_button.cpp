/*
 * Draws a push button whose icon and bold label are centred as one group. setSpinning runs a timer
 * whose ticks advance the phase and repaint, and paintEvent draws either the spinner or the icon
 * in the same box, so the label does not shift when the state changes.
 */
#include "modules/photo_editor/widgets/photo_action_button.h"

#include <QPainter>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"
#include "ui/kit/material_icon.h"

namespace vorela {

PhotoActionButton::PhotoActionButton(char32_t glyph, const QString& text, bool highlighted, QWidget* parent)
    : QAbstractButton(parent), glyph_(materialGlyph(glyph)), highlighted_(highlighted) {
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(46);
    spinTimer_.setInterval(33);
    connect(&spinTimer_, &QTimer::timeout, this, [this] {
        phase_ = std::fmod(phase_ + 0.03, 1.0);
        update();
    });
}

void PhotoActionButton::setSpinning(bool spinning) {
    if (spinning) spinTimer_.start();
    else spinTimer_.stop();
    // Needed when stopping: no further tick comes to replace the last spinner frame with the icon.
    update();
}

QSize PhotoActionButton::sizeHint() const {
    // Of the 56, the icon and its gap take 28, which leaves 14 on each side.
    return {QFontMetrics(photo_ui::font(14, QFont::Bold)).horizontalAdvance(text()) + 56, 46};
}

void PhotoActionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.55);
    // The border is centred on the rectangle's edge, so without the inset its outer half would be
    // cut off.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (highlighted_) {
        p.setBrush(palette::color(palette::brandPink, isDown() ? 0.8 : 1.0));
        p.setPen(Qt::NoPen);
    } else {
        p.setBrush(palette::color(0xFFFFFFFF, isDown() ? 0.16 : 0.07));
        p.setPen(QPen(palette::color(palette::gold, 0.75), 1.2));
    }
    p.drawRoundedRect(r, 14, 14);
    const QFont f = photo_ui::font(14, QFont::Bold);
    const double textWidth = QFontMetricsF(f).horizontalAdvance(text());
    const double total = 20 + 8 + textWidth;
    // A label 100 wide makes a group of 128, starting 64 left of the centre. A group too wide for
    // the button starts 6 from the left edge instead, keeping the icon visible.
    const double left = std::max(r.left() + 6, r.center().x() - total / 2);
    const QRectF iconBox(left, r.center().y() - 10, 20, 20);
    if (isSpinning()) photo_ui::paintSpinner(p, iconBox, phase_, Qt::white);
    else paintMaterialIcon(p, iconBox, glyph_, Qt::white);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(left + 28, r.top(), r.right() - left - 28, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
}

}  // namespace vorela
