/*
 * Paints a static hint card, a dashed outline holding an icon, a title and a wrapped explanation,
 * with all positions derived from the widget's current rectangle.
 */
#include "modules/video_editor/widgets/workspace/timeline_placeholder.h"

#include <QPainter>

#include "core/theme/palette.h"
#include "modules/video_editor/widgets/workspace/workspace_style.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace ui = workspace_ui;

TimelinePlaceholder::TimelinePlaceholder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("timelinePlaceholder"));
    setMinimumHeight(kMinHeight);
}

void TimelinePlaceholder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(10, 8, -10, -8);
    p.setPen(QPen(palette::color(0xFFFFFFFF, 0.14), 1.2, Qt::DashLine));
    p.setBrush(palette::color(0xFFFFFFFF, 0.03));
    p.drawRoundedRect(card, 18, 18);
    // The icon, title and text hang from this one origin. The icon fills 0 to 44, the title starts
    // at 52, which is the card's centre line, and the text ends at 120. At the minimum height of
    // 190 the card spans 8 to 182, so top is 43 and the text box ends at 163.
    const double top = card.center().y() - 52;
    paintMaterialIcon(p, QRectF(card.center().x() - 22, top, 44, 44), materialGlyph(ui::kVideoLibrary),
                      palette::color(palette::cyan, 0.9));
    p.setPen(Qt::white);
    p.setFont(ui::font(17, QFont::Bold));
    p.drawText(QRectF(card.left() + 16, top + 52, card.width() - 32, 26), Qt::AlignCenter,
               QStringLiteral("Agrega un video para comenzar"));
    p.setPen(palette::color(palette::lavender));
    p.setFont(ui::font(13));
    p.drawText(QRectF(card.left() + 24, top + 80, card.width() - 48, 40), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("La línea de tiempo y sus herramientas se activarán al cargar el primer video."));
}

}  // namespace vorela
