/*
 * Runs the processing pass for the preview on the job runner's threads, one render at a time. A
 * request is stored as pending and starts a short timer; when that fires, the render begins with a
 * copy of the stored values. The finish handler runs back on this object's thread, sends the
 * picture out and starts whatever became pending meanwhile. A generation counter ties each render
 * to the source it was made from.
 */
#include "modules/photo_editor/photo_preview_renderer.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <opencv2/core.hpp>

#include "media/jobs/job_runner.h"
#include "modules/photo_editor/photo_processor.h"

namespace vorela {
namespace {

// Rotation, crop, watermarks and badge are left out because the pass does not use them; changing
// only those needs no new render.
bool sameRender(const PhotoPreviewState& a, AiTool ta, const PhotoPreviewState& b, AiTool tb) {
    const PhotoAdjustments& x = a.adjustments;
    const PhotoAdjustments& y = b.adjustments;
    return ta == tb && x.brightness == y.brightness && x.contrast == y.contrast && x.saturation == y.saturation &&
           x.temperature == y.temperature && x.sharpness == y.sharpness;
}

}  // namespace

PhotoPreviewRenderer::PhotoPreviewRenderer(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &PhotoPreviewRenderer::start);
}

void PhotoPreviewRenderer::setSource(const QImage& reduced) {
    source_ = reduced.convertToFormat(reduced.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Forgotten so that the same settings are rendered again for the new picture. The new
    // generation makes a render still under way for the old one be discarded.
    lastRendered_.reset();
    ++generation_;
}

void PhotoPreviewRenderer::request(const PhotoPreviewState& state, AiTool tool, bool fullPass) {
    if (lastRendered_ && lastRendered_->fullPass == fullPass &&
        sameRender(lastRendered_->state, lastRendered_->tool, state, tool))
        return;
    // Repeating the waiting request does not restart the timer, while a different one does and so
    // pushes the render back.
    if (pending_ && fullPass_ == fullPass && sameRender(state_, tool_, state, tool)) return;
    state_ = state;
    tool_ = tool;
    fullPass_ = fullPass;
    pending_ = true;
    // During a render the timer stays off; the finish handler picks up the pending request at
    // once.
    if (!running_) settle_.start();
}

QImage PhotoPreviewRenderer::renderPreview(const QImage& reduced, AiTool tool, const PhotoAdjustments& a,
                                           bool fullPass) {
    if (reduced.isNull()) return {};
    const QImage in = reduced.format() == QImage::Format_ARGB32 || reduced.format() == QImage::Format_RGB32
                          ? reduced
                          : reduced.convertToFormat(QImage::Format_ARGB32);
    const cv::Mat bgra(in.height(), in.width(), CV_8UC4, const_cast<uchar*>(in.constBits()),
                       size_t(in.bytesPerLine()));
    const cv::Mat out = fullPass && !isEnhancementTool(tool) ? PhotoProcessor::apply(bgra, tool, a)
                                                             : PhotoProcessor::applySafe(bgra, tool, a);
    QImage image(out.cols, out.rows, in.format());
    // Copied row by row because the two images may pad their rows differently, and the QImage must
    // own its pixels once out is gone.
    for (int y = 0; y < out.rows; ++y) memcpy(image.scanLine(y), out.ptr(y), size_t(out.cols) * 4);
    return image;
}

void PhotoPreviewRenderer::start() {
    if (!pending_ || source_.isNull()) return;
    pending_ = false;
    running_ = true;
    // Copied because request() may overwrite the members while the worker is busy.
    const PhotoPreviewState state = state_;
    const AiTool tool = tool_;
    const bool fullPass = fullPass_;
    const int generation = generation_;
    auto* watcher = new QFutureWatcher<QImage>(this);
    // Connected before setFuture so that a render which ends quickly is not missed.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, state, tool, fullPass, generation] {
        watcher->deleteLater();
        running_ = false;
        const QImage image = watcher->result();
        if (generation == generation_ && !image.isNull()) {
            lastRendered_ = Rendered{state, tool, fullPass};
            // Sent with the state it was made from, as state_ may already hold a newer request.
            emit rendered(image, state);
        }
        if (pending_) start();
    });
    watcher->setFuture(
        QtConcurrent::run(jobRunner().threads(), &PhotoPreviewRenderer::renderPreview, source_, tool, state.adjustments, fullPass));
}

}  // namespace vorela
