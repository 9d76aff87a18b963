/*
 * Implements the text buttons, the round glyph button and the back button built on it. The text
 * buttons only set a "variant" property and leave their look to the style. IconButton paints
 * itself from its stored state, so its setters and the hover handlers change a field and then ask
 * for a repaint or resize. BackButton adds a click handler that looks for its screen among its
 * parents.
 */
#include "ui/kit/buttons.h"

#include <QPainter>

#include "core/theme/palette.h"
#include "ui/kit/material_icon.h"
#include "ui/navigation/screen.h"

namespace vorela {

FilledButton::FilledButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setProperty("variant", QStringLiteral("filled"));
    setCursor(Qt::PointingHandCursor);
}

OutlinedButton::OutlinedButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setProperty("variant", QStringLiteral("outlined"));
    setCursor(Qt::PointingHandCursor);
}

IconButton::IconButton(const QString& glyph, const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), color_(Qt::white) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by click, so a mouse click does not leave the focus disc showing.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(diameter_, diameter_);
}

void IconButton::setGlyph(const QString& glyph) {
    glyph_ = glyph;
    update();
}

void IconButton::setIconColor(const QColor& color) {
    color_ = color;
    update();
}

void IconButton::setFilledBackground(bool filled) {
    filled_ = filled;
    update();
}

void IconButton::setDiameter(int diameter) {
    diameter_ = diameter;
    setFixedSize(diameter, diameter);
}

QSize IconButton::sizeHint() const { return {diameter_, diameter_}; }

void IconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the outline and its smoothed edge inside the widget.
    const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (filled_ || hovered_ || isDown() || hasFocus()) {
        // Pressed wins over hovered, and 0.08 is left for a disc shown only by focus or filled_.
        // Hovering gives int(255 * 0.14) = 35.
        const double alpha = isDown() ? 0.22 : hovered_ ? 0.14 : 0.08;
        p.setPen(filled_ ? QPen(palette::color(0xFFFFFFFF, 0.12), 1) : Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, int(255 * alpha)));
        p.drawEllipse(disc);
    }
    const double glyphSize = diameter_ * 0.55;
    const QRectF box((width() - glyphSize) / 2, (height() - glyphSize) / 2, glyphSize, glyphSize);
    QColor c = color_;
    // The fade is applied to a copy, so color_ is intact when the button is enabled again.
    if (!isEnabled()) c.setAlphaF(c.alphaF() * 0.4f);
    glyphText_.paint(p, box, glyph_, c);
}

void IconButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

BackButton::BackButton(QWidget* parent) : IconButton(QStringLiteral("arrow_back"), QStringLiteral("Volver"), parent) {
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!popsScreen_) return;
        // Climbs from the direct parent and pops the nearest Screen only; with no Screen above,
        // the click does nothing more here.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* screen = qobject_cast<Screen*>(w)) {
                screen->pop();
                return;
            }
        }
    });
}

}  // namespace vorela
