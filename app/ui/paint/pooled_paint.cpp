#include "ui/paint/pooled_paint.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <QTransform>

#include "ui/paint/device_blit.h"

namespace vorela::paint {

bool paintOnPoolThread(QPainter& painter, const QSizeF& area, const std::function<void(QPainter&)>& pooled,
                       const std::function<void(QPainter&)>& after) {
    QPaintEngine* engine = painter.paintEngine();
    auto* device = engine ? dynamic_cast<QImage*>(engine->paintDevice()) : nullptr;
    if (!device || (device->format() != QImage::Format_ARGB32_Premultiplied && device->format() != QImage::Format_RGB32))
        return false;
    const qreal dpr = device->devicePixelRatio();
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || !qFuzzyCompare(transform.m11(), dpr) ||
        !qFuzzyCompare(transform.m22(), dpr) || painter.opacity() != 1.0)
        return false;
    const QRect pixels = transform.mapRect(QRectF(QPointF(0, 0), area)).toAlignedRect().intersected(device->rect());
    if (pixels.isEmpty()) return true;
    QImage layer = device->copy(pixels);
    layer.setDevicePixelRatio(dpr);
    // The widget's origin inside the copy, kept to the fraction of a device
    // pixel so every shape lands exactly where it would have.
    const QPointF origin = QPointF(transform.dx() - pixels.left(), transform.dy() - pixels.top()) / dpr;
    const auto paintLayer = [&](const std::function<void(QPainter&)>& paint) {
        QPainter lp(&layer);
        lp.setRenderHints(painter.renderHints());
        lp.translate(origin);
        paint(lp);
    };
    QSemaphore done;
    if (QThreadPool::globalInstance()->tryStart([&] {
            paintLayer(pooled);
            done.release();
        }))
        done.acquire();
    else
        paintLayer(pooled);
    if (after) paintLayer(after);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    blitImage(painter, transform.inverted().map(QPointF(pixels.topLeft())), layer);
    painter.restore();
    return true;
}

}  // namespace vorela::paint
