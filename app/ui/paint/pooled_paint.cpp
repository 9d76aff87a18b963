#include "ui/paint/pooled_paint.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QSemaphore>
#include <QThreadPool>
#include <QTransform>
#include <algorithm>
#include <vector>

#include "ui/paint/device_blit.h"

namespace vorela::paint {

namespace {

// Runs every task on a pool thread and waits for them all; a task no pool
// thread is free for runs on the calling thread.
void runOnPool(const std::vector<std::function<void()>>& tasks) {
    QSemaphore done;
    int started = 0;
    for (const auto& task : tasks) {
        if (QThreadPool::globalInstance()->tryStart([&task, &done] {
                task();
                done.release();
            }))
            ++started;
        else
            task();
    }
    done.acquire(started);
}

// Whether nothing clips the painter inside `pixels`, so the frame may be
// painted straight into the device there.
bool paintsAllOf(QPainter& painter, const QRect& pixels) {
    if (painter.hasClipping()) return false;
    const QRegion system = painter.paintEngine()->systemClip();
    return system.isEmpty() || (QRegion(pixels) - system).isEmpty();
}

}  // namespace

bool paintOnPoolThread(QPainter& painter, const QSizeF& area, const std::function<void(QPainter&)>& pooled,
                       const std::function<void(QPainter&)>& after, PoolSplit split) {
    QPaintEngine* engine = painter.paintEngine();
    auto* device = engine ? dynamic_cast<QImage*>(engine->paintDevice()) : nullptr;
    if (!device || (device->format() != QImage::Format_ARGB32_Premultiplied && device->format() != QImage::Format_RGB32))
        return false;
    const qreal dpr = device->devicePixelRatio();
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || !qFuzzyCompare(transform.m11(), dpr) ||
        !qFuzzyCompare(transform.m22(), dpr) || painter.opacity() != 1.0)
        return false;
    QRect pixels = transform.mapRect(QRectF(QPointF(0, 0), area)).toAlignedRect().intersected(device->rect());
    // A widget at half a device pixel (an odd position at ratio 1.5) is
    // clipped by the system to the whole pixels within it: painting in
    // place would not reach the rows and columns around them either.
    const QRegion system = engine->systemClip();
    if (!painter.hasClipping() && system.rectCount() == 1) pixels &= system.boundingRect();
    if (pixels.isEmpty()) return true;

    // Paints `paint` into `layer`, whose top-left corner is the device pixel
    // `corner`. The widget's origin is kept to the fraction of a device
    // pixel so every shape lands exactly where it would have.
    const auto paintInto = [&](QImage& layer, QPoint corner, const std::function<void(QPainter&)>& paint) {
        QPainter lp(&layer);
        lp.setRenderHints(painter.renderHints());
        lp.translate(QPointF(transform.dx() - corner.x(), transform.dy() - corner.y()) / dpr);
        paint(lp);
    };

    if (!paintsAllOf(painter, pixels)) {
        QImage layer = device->copy(pixels);
        layer.setDevicePixelRatio(dpr);
        runOnPool({[&] { paintInto(layer, pixels.topLeft(), pooled); }});
        if (after) paintInto(layer, pixels.topLeft(), after);
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        blitImage(painter, transform.inverted().map(QPointF(pixels.topLeft())), layer);
        painter.restore();
        return true;
    }

    // Each band is a picture over the device's own rows: the painter on the
    // calling thread is idle until every band is done, and the bands do not
    // overlap.
    const int bands = split == PoolSplit::rows
                          ? std::clamp(QThreadPool::globalInstance()->maxThreadCount(), 1, std::min(8, pixels.height()))
                          : 1;
    uchar* bits = const_cast<uchar*>(device->constBits());
    const qsizetype stride = device->bytesPerLine();
    std::vector<std::function<void()>> tasks;
    for (int b = 0; b < bands; ++b) {
        const int top = pixels.top() + pixels.height() * b / bands;
        const int bottom = pixels.top() + pixels.height() * (b + 1) / bands;
        tasks.push_back([&, top, bottom] {
            QImage band(bits + top * stride + pixels.left() * 4, pixels.width(), bottom - top, stride, device->format());
            band.setDevicePixelRatio(dpr);
            paintInto(band, QPoint(pixels.left(), top), pooled);
        });
    }
    runOnPool(tasks);
    if (after) after(painter);
    return true;
}

}  // namespace vorela::paint
