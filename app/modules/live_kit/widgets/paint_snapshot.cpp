/*
 * Keeps a widget's picture as an image and redraws it through `draw` only when the state list,
 * size or device pixel ratio differs from the last build; otherwise the stored image is blitted
 * again.
 */
#include "modules/live_kit/widgets/paint_snapshot.h"

#include <QPainter>

#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"

namespace vorela::live {

void PaintSnapshot::paint(QPainter& painter, const QSize& size, const QList<double>& state,
                          const std::function<void(QPainter&)>& draw) {
    if (size.isEmpty()) return;
    const qreal dpr = paint::spriteDpr(painter);
    if (image_.isNull() || state != state_ || size != size_ || dpr != dpr_) {
        // Allocated in device pixels: 100x40 at ratio 1.5 gives 150x60. Setting the ratio before
        // painting lets `draw` keep using logical coordinates.
        image_ = QImage(size * dpr, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(dpr);
        image_.fill(Qt::transparent);
        QPainter p(&image_);
        draw(p);
        state_ = state;
        size_ = size;
        dpr_ = dpr;
        ++builds_;
    }
    paint::blitImage(painter, QPointF(0, 0), image_);
}

}  // namespace vorela::live
