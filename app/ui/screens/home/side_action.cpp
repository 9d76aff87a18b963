/*
 * Paints a button row by hand: a tinted disc with an icon on the left, two lines of text, and a
 * chevron on the right. Hover, press and keyboard focus are read at paint time, and enterEvent and
 * leaveEvent ask for the repaint that shows a hover change.
 */
#include "ui/screens/home/side_action.h"

#include <QPainter>
#include <QPainterPath>

#include "core/theme/palette.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"

namespace vorela {

namespace {
constexpr int kHeight = 66;
constexpr int kDisc = 40;
}  // namespace

SideAction::SideAction(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), title_(title), subtitle_(subtitle) {
    // The base class text and the accessible strings give assistive tools what paintEvent only
    // draws.
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

QSize SideAction::sizeHint() const { return {260, kHeight}; }

void SideAction::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF row = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(row, 18, 18);
    const bool lit = hovered_ || isDown() || hasFocus();
    // Pressing wins over lit: the white fill is 0.10 while pressed, 0.07 when lit and 0.035 at
    // rest.
    p.fillPath(shape, palette::color(0xFFFFFFFF, isDown() ? 0.10 : lit ? 0.07 : 0.035));
    p.setPen(QPen(lit ? palette::color(palette::cyan, 0.45) : palette::color(0xFFFFFFFF, 0.07), 1));
    p.drawPath(shape);

    // With the row at 66 px and the disc at 40, the disc starts at y 13 and its icon gets 22 px.
    const QRectF disc(12, (height() - kDisc) / 2.0, kDisc, kDisc);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::color(palette::cyan, 0.13));
    p.drawEllipse(disc);
    paintMaterialIcon(p, disc.adjusted(9, 9, -9, -9), icon_, palette::color(palette::cyan));

    const double textLeft = disc.right() + 14;
    // textLeft is 12 + 40 + 14 = 66. The 40 px kept free on the right hold a 6 px gap and the
    // chevron, which starts at width - 34; a 260 px row leaves 154 px, and longer text is elided.
    const double textWidth = width() - textLeft - 40;
    const QFont titleFont = robotoFont(15, QFont::Bold);
    const QFont subtitleFont = robotoFont(12, QFont::Normal);
    const QFontMetricsF tm(titleFont), sm(subtitleFont);
    const double block = tm.height() + 2 + sm.height();
    const double top = (height() - block) / 2.0;
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(textLeft, top, textWidth, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tm.elidedText(title_, Qt::ElideRight, textWidth));
    p.setFont(subtitleFont);
    p.setPen(palette::color(palette::lavender));
    p.drawText(QRectF(textLeft, top + tm.height() + 2, textWidth, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               sm.elidedText(subtitle_, Qt::ElideRight, textWidth));

    paintMaterialIcon(p, QRectF(width() - 34, (height() - 22) / 2.0, 22, 22), QStringLiteral("chevron_right"),
                      lit ? palette::color(palette::cyan) : palette::color(palette::lavender, 0.8));
}

void SideAction::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SideAction::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace vorela
