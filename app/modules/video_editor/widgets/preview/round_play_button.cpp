/*
 * Paints a fixed-size round button whose glyph, tooltip and accessible name follow one flag. A
 * click does not flip that flag; the owner calls setPlaying when the playback state changes.
 */
#include "modules/video_editor/widgets/preview/round_play_button.h"

#include <QPainter>

#include "core/theme/palette.h"
#include "ui/kit/material_icon.h"

namespace vorela {

RoundPlayButton::RoundPlayButton(int diameter, QWidget* parent) : QAbstractButton(parent), diameter_(diameter) {
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Also sets the tooltip and accessible name, which the field's default value alone would leave
    // empty.
    setPlaying(false);
}

void RoundPlayButton::setPlaying(bool playing) {
    playing_ = playing;
    const QString text = playing ? QStringLiteral("Pausar") : QStringLiteral("Reproducir");
    setToolTip(text);
    setAccessibleName(text);
    update();
}

void RoundPlayButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset makes room for the outer half of the 2-pixel hover ring.
    const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
    QRadialGradient glow(disc.center(), disc.width() / 2);
    const double opacity = isEnabled() ? 1.0 : 0.35;
    glow.setColorAt(0, palette::color(palette::brandPink, opacity));
    glow.setColorAt(1, palette::color(palette::violet, opacity));
    painter.setPen(underMouse() && isEnabled() ? QPen(palette::color(0xFFFFFFFF, 0.7), 2) : Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(disc);
    // For a diameter of 42 the disc is 40 wide, the inset 8 and the glyph 24.
    const double inset = disc.width() * 0.2;
    paintMaterialIcon(painter, disc.adjusted(inset, inset, -inset, -inset),
                      playing_ ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                      palette::color(0xFFFFFFFF, isEnabled() ? 1.0 : 0.6));
}

}  // namespace vorela
