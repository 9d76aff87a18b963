#include "ui/paint/sprite_within.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "ui/paint/device_blit.h"

namespace vorela::paint {

void drawSpriteWithin(QPainter& painter, const QImage& sprite, QPointF topLeft, const QPainterPath& area) {
    if (sprite.isNull() || area.isEmpty()) return;
    painter.save();
    // A hard-edged clip is a list of spans, cheap to make and to apply; the
    // picture is then drawn as usual (copied, or filtered), span by span.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipPath(area, Qt::IntersectClip);
    blitImage(painter, topLeft, sprite);
    painter.restore();
}

QPainterPath ringArea(QPointF centre, double inner, double outer) {
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(centre, outer, outer);
    if (inner > 0) ring.addEllipse(centre, inner, inner);
    return ring;
}

}  // namespace vorela::paint
