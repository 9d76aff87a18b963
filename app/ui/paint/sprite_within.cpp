#include "ui/paint/sprite_within.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "ui/paint/device_blit.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

Annulus visibleAnnulus(const QImage& image) {
    const QImage pixels = image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double cx = pixels.width() / 2.0, cy = pixels.height() / 2.0;
    double nearest = std::numeric_limits<double>::max(), farthest = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // The pixel's nearest and farthest points from the centre.
        const double dyNear = y + 1 <= cy ? cy - (y + 1) : y >= cy ? y - cy : 0;
        const double dyFar = std::max(std::abs(y - cy), std::abs(y + 1 - cy));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            const double dxNear = x + 1 <= cx ? cx - (x + 1) : x >= cx ? x - cx : 0;
            const double dxFar = std::max(std::abs(x - cx), std::abs(x + 1 - cx));
            nearest = std::min(nearest, dxNear * dxNear + dyNear * dyNear);
            farthest = std::max(farthest, dxFar * dxFar + dyFar * dyFar);
        }
    }
    if (farthest < 0) return {};
    const qreal dpr = pixels.devicePixelRatio();
    return {std::max(0.0, std::sqrt(nearest) - 1) / dpr, (std::sqrt(farthest) + 1) / dpr};
}

}  // namespace vorela::paint
