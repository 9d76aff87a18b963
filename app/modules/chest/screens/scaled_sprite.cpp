#include "modules/chest/screens/scaled_sprite.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

#include "ui/paint/device_blit.h"

namespace vorela {

namespace {
// A copy to whole device pixels: nothing to smooth. With the smooth picture
// hint on, Qt filters even such a copy, split over its thread pool.
void copyWhole(QPainter& painter, QPointF topLeft, const QImage& picture) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    paint::blitImage(painter, topLeft, picture);
    painter.restore();
}
}  // namespace

void ScaledSprite::draw(QPainter& painter, const QImage& sprite, QPointF centre, double scale) {
    copied_ = false;
    if (sprite.isNull() || scale <= 0) return;
    const QSizeF size = QSizeF(sprite.size()) / sprite.devicePixelRatio();
    if (scale == 1.0) {
        paint::blitImage(painter, centre - QPointF(size.width() / 2, size.height() / 2), sprite);
        return;
    }
    const QTransform device = painter.deviceTransform();
    const double ratio = sprite.devicePixelRatio();
    const bool oneToOne = device.type() <= QTransform::TxScale && qFuzzyCompare(device.m11(), ratio) &&
                          qFuzzyCompare(device.m22(), ratio);
    const QPointF corner = centre - QPointF(size.width(), size.height()) * (scale / 2);
    const auto drawScaled = [&] {
        painter.save();
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.drawImage(QPointF(-size.width() / 2, -size.height() / 2), sprite);
        painter.restore();
    };
    if (!oneToOne) {
        drawScaled();
        return;
    }
    const QPointF at = device.map(corner);
    const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
    const Key key{sprite.cacheKey(), scale, at - QPointF(whole)};
    if (!(key == kept_)) {
        if (!(key == seen_)) {
            // Maybe a frame of a change: draw it as it is and remember it.
            seen_ = key;
            drawScaled();
            return;
        }
        // The same resampling as drawScaled(), in the picture's own pixels.
        const QSizeF pixels = QSizeF(sprite.size()) * scale;
        picture_ = QImage(int(std::ceil(pixels.width() + key.phase.x())) + 1,
                          int(std::ceil(pixels.height() + key.phase.y())) + 1, QImage::Format_ARGB32_Premultiplied);
        picture_.fill(Qt::transparent);
        {
            QPainter p(&picture_);
            p.setRenderHints(painter.renderHints());
            p.translate(key.phase);
            p.scale(scale, scale);
            QImage plain = sprite;
            plain.setDevicePixelRatio(1);
            p.drawImage(QPointF(0, 0), plain);
        }
        picture_.setDevicePixelRatio(ratio);
        kept_ = key;
    }
    copyWhole(painter, device.inverted().map(QPointF(whole)), picture_);
    copied_ = true;
}

}  // namespace vorela
