/*
 * Paints one tool as a card and turns a click or a key press into opening it. Mouse and keyboard
 * both end in handleTap(), which looks up the enclosing Screen and either pushes the tool's screen
 * or shows a message there. The hover flag set by the enter and leave events selects the brighter
 * colours at the next paint.
 */
#include "ui/screens/hub/tool_card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/palette.h"
#include "ui/kit/text_block.h"
#include "ui/navigation/screen.h"
#include "ui/screens/hub/live_tool_screens.h"

namespace vorela {

namespace {
constexpr int kNameGap = 14;
QFont nameFont() { return robotoFont(16, QFont::Black); }
}  // namespace

ToolCard::ToolCard(ToolItem item, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), icon_(item_.iconResource()) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(item_.name);
    setAttribute(Qt::WA_Hover);
    if (!icon_.isNull())
        icon_ = icon_.scaled(QSize(kIcon, kIcon) * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Climbs the parent chain at each call, so it finds the nearest Screen wherever the card sits at
// that moment. Returns null when the card is in no screen, and the callers then do nothing.
Screen* ToolCard::screen() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* s = qobject_cast<Screen*>(w)) return s;
    return nullptr;
}

void ToolCard::handleTap() {
    if (!item_.tool) {
        showMessage(item_.name + QStringLiteral(" próximamente."));
        return;
    }
    if (Screen* hub = screen()) hub->push(makeLiveToolScreen(*item_.tool, item_.name));
}

void ToolCard::showMessage(const QString& text) {
    if (Screen* hub = screen()) hub->showMessage(text);
}

void ToolCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF cell = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath panel;
    panel.addRoundedRect(cell, 24, 24);
    QLinearGradient fill(cell.topLeft(), cell.bottomLeft());
    fill.setColorAt(0, palette::color(palette::surfaceNavy, hovered_ ? 0.92 : 0.78));
    fill.setColorAt(1, palette::color(palette::night, hovered_ ? 0.9 : 0.74));
    p.fillPath(panel, fill);
    p.setPen(QPen(hovered_ ? palette::color(palette::brandPink, 0.58) : palette::color(palette::cyan, 0.22),
                  hovered_ ? 1.45 : 1.0));
    p.drawPath(panel);

    // The name is laid out before anything is placed, because its height decides where the disc
    // goes. Disc, gap and name are centred as one block: with a 20 px name that is 78 + 14 + 20 =
    // 112, so a 200 px cell leaves 44 above and below.
    const TextBlock name = layoutTextBlock(item_.name, nameFont(), cell.width() - 24, 2);
    const double block = kDisc + kNameGap + name.height();
    const double top = cell.top() + (cell.height() - block) / 2.0;
    const QRectF disc(cell.center().x() - kDisc / 2.0, top, kDisc, kDisc);

    // Drawn before the disc, which then covers the middle of the glow.
    glows_.drawEllipseGlow(p, disc, hovered_ ? palette::color(palette::brandPink) : palette::color(palette::cyan),
                           22, 0, hovered_ ? 0.55 : 0.28);
    QRadialGradient discFill(disc.center() - QPointF(0, kDisc * 0.2), kDisc * 0.7);
    discFill.setColorAt(0, palette::color(0xFF2A2F6B));
    discFill.setColorAt(1, palette::color(palette::surfaceNavy));
    p.setBrush(discFill);
    p.setPen(QPen(hovered_ ? palette::color(palette::brandPink, 0.8) : palette::color(palette::cyan, 0.55), 1.4));
    p.drawEllipse(disc);
    const QRectF iconBox(disc.center().x() - kIcon / 2.0, disc.center().y() - kIcon / 2.0, kIcon, kIcon);
    if (!icon_.isNull()) p.drawPixmap(iconBox, icon_, QRectF(icon_.rect()));

    p.setPen(Qt::white);
    paintTextBlock(p, name, QPointF(cell.left() + 12, disc.bottom() + kNameGap), cell.width() - 24, Qt::AlignHCenter);

    // The keyboard focus ring gives way to the hover look. Inset by 4 with radius 20, it runs
    // parallel to the panel's radius of 24.
    if (hasFocus() && !hovered_) {
        p.setPen(QPen(palette::color(palette::gold, 0.6), 1.2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(cell.adjusted(4, 4, -4, -4), 20, 20);
    }
}

void ToolCard::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QWidget::enterEvent(event);
}

void ToolCard::leaveEvent(QEvent* event) {
    hovered_ = false;
    pressed_ = false;
    update();
    QWidget::leaveEvent(event);
}

void ToolCard::mousePressEvent(QMouseEvent* event) {
    // The base class isn't called, so the event stays accepted and doesn't travel on to the grid.
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void ToolCard::mouseReleaseEvent(QMouseEvent* event) {
    // A tap needs press and release of the left button on this card; dragging off before letting
    // go cancels it. pressed_ is cleared before handleTap(), which may open another screen.
    const bool tap = event->button() == Qt::LeftButton && pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (tap) handleTap();
}

void ToolCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        handleTap();
        return;
    }
    // Other keys go to the base class, which lets them reach the parent widgets.
    QWidget::keyPressEvent(event);
}

}  // namespace vorela
