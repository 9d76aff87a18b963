/*
 * Hands out pixmaps for frame files, decoding them on worker threads and storing the results on
 * the UI thread. A path moves from pending_ to either frames_ or failed_ and stays there, so no
 * file is decoded twice. frameReady() follows both outcomes, so a view can simply repaint and call
 * frame() again.
 */
#include "modules/video_editor/widgets/timeline/timeline_thumbnail_cache.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QPointer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include "media/jobs/job_runner.h"

namespace vorela {

namespace {

// Frames are small JPEGs made by the editor; anything far bigger is not one.
constexpr qint64 kMaxFrameBytes = 8 * 1024 * 1024;

QImage decodeFrame(const QString& path, int height) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFrameBytes) return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    // Decoding straight to the target size saves work: 1280x720 at height 36 is read as 64x36.
    if (size.isValid() && size.height() > height) {
        reader.setScaledSize(QSize(std::max(1, size.width() * height / size.height()), height));
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Also enlarges frames smaller than the target, so cached frames share one height.
    if (image.height() != height) image = image.scaledToHeight(height, Qt::SmoothTransformation);
    return image;
}

}  // namespace

TimelineThumbnailCache::TimelineThumbnailCache(int height, QObject* parent) : QObject(parent), height_(height) {}

QPixmap TimelineThumbnailCache::frame(const QString& path, State* state) {
    const auto found = frames_.constFind(path);
    if (found != frames_.constEnd()) {
        if (state) *state = State::ready;
        return *found;
    }
    if (failed_.contains(path)) {
        if (state) *state = State::failed;
        return {};
    }
    if (state) *state = State::loading;
    if (pending_.contains(path)) return {};
    pending_.insert(path);
    auto* watcher = new QFutureWatcher<QImage>(this);
    // Connected before setFuture(), so that a quick decode cannot finish unheard.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, path] {
        store(path, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(jobRunner().threads(), decodeFrame, path, height_));
    return {};
}

void TimelineThumbnailCache::store(const QString& path, const QImage& image) {
    if (!pending_.remove(path)) return;
    if (image.isNull()) {
        failed_.insert(path);
    } else {
        frames_.insert(path, QPixmap::fromImage(image));
    }
    emit frameReady();
}

void TimelineThumbnailCache::waitForPending() {
    // Results arrive through queued events, so sleeping without processing them would never empty
    // pending_.
    while (!pending_.isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

}  // namespace vorela
