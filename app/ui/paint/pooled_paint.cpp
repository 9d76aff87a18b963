#include "ui/paint/pooled_paint.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTransform>
#include <algorithm>
#include <chrono>
#include <vector>

#include "ui/paint/band_balance.h"
#include "ui/paint/device_blit.h"

namespace vorela::paint {

namespace {

// How long the bands of a frame wait, together, for pool threads to free up.
constexpr std::chrono::milliseconds kWaitForThread(2);

// Starts `run` on a free pool thread, trying again until `deadline` while
// none is. A task that has just finished wakes its waiter before its thread
// counts itself idle again, so the next widget's bands, handed out a moment
// later, would find the threads still busy and be painted here.
bool startOnPool(const std::function<void()>& run, const QDeadlineTimer& deadline) {
    QThreadPool* pool = QThreadPool::globalInstance();
    while (!pool->tryStart(run)) {
        if (deadline.hasExpired()) return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

// Runs every task on a pool thread and waits for them all. The global pool
// only holds short work (painting, sprites, Qt's own parts of fills), so a
// thread is waited for briefly; a task none frees up for in that time runs
// on the calling thread, once the others are handed out. Returns whether
// every task ran on the pool.
bool runOnPool(const std::vector<std::function<void()>>& tasks) {
    const QDeadlineTimer deadline(kWaitForThread, Qt::PreciseTimer);
    QSemaphore done;
    int started = 0;
    std::vector<const std::function<void()>*> left;
    for (const auto& task : tasks) {
        if (startOnPool(
                [&task, &done] {
                    task();
                    done.release();
                },
                deadline))
            ++started;
        else
            left.push_back(&task);
    }
    for (const auto* task : left) (*task)();
    done.acquire(started);
    return left.empty();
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
                       const std::function<void(QPainter&)>& after, PoolSplit split, BandBalance* balance) {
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
    if (bands == 1) balance = nullptr;
    BandBalance even;
    const std::vector<int> edges = (balance ? *balance : even).edges(bands, pixels.top(), pixels.height());
    uchar* bits = const_cast<uchar*>(device->constBits());
    const qsizetype stride = device->bytesPerLine();
    QElapsedTimer clock;
    std::vector<double> finished(bands);
    std::vector<std::function<void()>> tasks;
    for (int b = 0; b < bands; ++b) {
        tasks.push_back([&, b, top = edges[b], bottom = edges[b + 1]] {
            QImage band(bits + top * stride + pixels.left() * 4, pixels.width(), bottom - top, stride, device->format());
            band.setDevicePixelRatio(dpr);
            paintInto(band, QPoint(pixels.left(), top), pooled);
            finished[b] = double(clock.nsecsElapsed());
        });
    }
    clock.start();
    // A band painted on this thread took longer than it would have on the
    // pool: its time says nothing about its rows.
    if (runOnPool(tasks) && balance) balance->finished(finished);
    if (after) after(painter);
    return true;
}

}  // namespace vorela::paint
