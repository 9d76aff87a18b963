/*
 * Paints a screen background by composing it once into an opaque image and copying that image on
 * later repaints. The layers go on in order: night fill, picture or fallback light, shade, then
 * decoration. The size and pixel ratio of the cached image decide whether it is composed again.
 */
#include "ui/kit/backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "core/theme/palette.h"
#include "ui/kit/picture_cover.h"
#include "ui/paint/device_blit.h"

namespace vorela {

Backdrop::Backdrop(const QString& picturePath, double topOpacity, double bottomOpacity)
    : source_(picturePath), top_(topOpacity), bottom_(bottomOpacity) {}

void Backdrop::paint(QPainter& p, const QSize& size, qreal dpr) {
    if (size.isEmpty()) return;
    if (cachedSize_ != size || cached_.devicePixelRatio() != dpr) {
        cachedSize_ = size;
        // Opaque, so a repaint is a plain copy rather than a blend.
        cached_ = QImage(size * dpr, QImage::Format_RGB32);
        // The image holds device pixels (400x300 at ratio 2 is 800x600); with the ratio set before
        // the painter opens, everything below draws in logical pixels.
        cached_.setDevicePixelRatio(dpr);
        cached_.fill(palette::color(palette::night));
        QPainter c(&cached_);
        const QRectF box(QPointF(0, 0), QSizeF(size));
        if (!source_.isNull()) {
            c.drawPixmap(QPointF(0, 0), coverPixmap(source_, size, dpr));
        } else {
            // No picture: a soft brand light instead.
            QRadialGradient light(QPointF(box.width() * 0.75, box.height() * 0.2), box.width() * 0.7);
            light.setColorAt(0, palette::color(palette::violet, 0.35));
            light.setColorAt(1, Qt::transparent);
            c.fillRect(box, light);
        }
        QLinearGradient shade(0, 0, 0, box.height());
        shade.setColorAt(0, palette::color(palette::night, top_));
        shade.setColorAt(1, palette::color(palette::night, bottom_));
        c.fillRect(box, shade);
        if (decoration_) decoration_(c, box.size());
    }
    paint::blitImage(p, QPointF(0, 0), cached_);
}

void Backdrop::setDecoration(std::function<void(QPainter&, const QSizeF&)> decoration) {
    decoration_ = std::move(decoration);
    // An invalid size matches no paintable one, so the next paint() composes again with the new
    // decoration. This only drops the cache; the caller still has to trigger a repaint.
    cachedSize_ = QSize();
}

}  // namespace vorela
