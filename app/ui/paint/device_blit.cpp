#include "ui/paint/device_blit.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <cmath>

namespace vorela::paint {

namespace {

// Whether the painter maps a picture of `ratio` one to one onto the device.
bool mapsOneToOne(const QTransform& device, qreal ratio) {
    return device.type() <= QTransform::TxScale && qFuzzyCompare(device.m11(), ratio) &&
           qFuzzyCompare(device.m22(), ratio);
}

template <typename Picture, typename Draw, typename DrawRect>
void blit(QPainter& painter, QPointF topLeft, const Picture& picture, Draw draw, DrawRect drawRect) {
    if (picture.isNull()) return;
    const QTransform device = painter.deviceTransform();
    if (device.type() <= QTransform::TxTranslate && picture.devicePixelRatio() == 1.0) {
        // Qt copies this one as it is; onto whole pixels it has nothing to
        // smooth, and with the hint on it would filter it over its thread
        // pool all the same.
        const QPointF at = device.map(topLeft);
        const bool whole = at.x() == std::round(at.x()) && at.y() == std::round(at.y());
        if (!whole || !painter.testRenderHint(QPainter::SmoothPixmapTransform)) {
            draw(topLeft);
            return;
        }
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        draw(topLeft);
        painter.restore();
        return;
    }
    if (!mapsOneToOne(device, picture.devicePixelRatio())) {
        draw(topLeft);
        return;
    }
    const QPointF at = device.map(topLeft);
    // Halves go the same way wherever the device's origin is (a band of
    // rows painted on its own lands its pictures where the whole would).
    const QPointF pixel(std::floor(at.x() + 0.5), std::floor(at.y() + 0.5));
    painter.save();
    // Undoes the device's scale (and any move) so what is drawn next lands
    // in device pixels.
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
    // Whole pixels onto whole pixels: nothing to smooth. With the hint on,
    // Qt would filter the copy anyway, split over its thread pool.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // With a source rectangle Qt ignores the picture's own ratio.
    drawRect(QRectF(pixel, QSizeF(picture.size())));
    painter.restore();
}

}  // namespace

void blitImage(QPainter& painter, QPointF topLeft, const QImage& image) {
    blit(
        painter, topLeft, image, [&](QPointF at) { painter.drawImage(at, image); },
        [&](const QRectF& target) { painter.drawImage(target, image, QRectF(image.rect())); });
}

void blitPixmap(QPainter& painter, QPointF topLeft, const QPixmap& pixmap) {
    blit(
        painter, topLeft, pixmap, [&](QPointF at) { painter.drawPixmap(at, pixmap); },
        [&](const QRectF& target) { painter.drawPixmap(target, pixmap, QRectF(pixmap.rect())); });
}

}  // namespace vorela::paint
