#include "plugins/mpv/mpv_frame_renderer.h"

#include <QMutexLocker>
#include <new>

namespace vorela {

namespace {

constexpr size_t kAlignment = 64;

// Aligned buffers through the aligned operator new, which every toolchain
// has (unlike aligned_alloc).
void* allocatePixels(size_t bytes) {
    return ::operator new(bytes, std::align_val_t(kAlignment), std::nothrow);
}

void freePixels(void* pixels) { ::operator delete(pixels, std::align_val_t(kAlignment)); }

size_t alignedStride(int width) {
    const size_t bytes = size_t(width) * 4;
    return (bytes + kAlignment - 1) / kAlignment * kAlignment;
}

// mpv leaves the padding byte of "bgr0" undefined; RGB32 wants it opaque.
void makeOpaque(uchar* pixels, int width, int height, size_t stride) {
    for (int y = 0; y < height; ++y) {
        uchar* row = pixels + size_t(y) * stride;
        for (int x = 0; x < width; ++x) row[x * 4 + 3] = 0xff;
    }
}

}  // namespace

MpvFrameRenderer::MpvFrameRenderer(mpv_render_context* context) : context_(context) {}

void MpvFrameRenderer::onMpvUpdate(void* context) {
    // mpv's thread: no mpv call is allowed here, only a request.
    static_cast<MpvFrameRenderer*>(context)->requestRender(false);
}

void MpvFrameRenderer::requestRender(bool force) {
    if (force) forced_ = true;
    if (!pending_.exchange(true))
        QMetaObject::invokeMethod(this, &MpvFrameRenderer::render, Qt::QueuedConnection);
}

void MpvFrameRenderer::setTargetSize(QSize size) {
    QMutexLocker lock(&mutex_);
    targetSize_ = size;
}

QImage MpvFrameRenderer::latestFrame() const {
    QMutexLocker lock(&mutex_);
    return latest_;
}

void MpvFrameRenderer::reset() {
    hasVideoFrame_ = false;
    QMutexLocker lock(&mutex_);
    latest_ = QImage();
}

void MpvFrameRenderer::render() {
    pending_ = false;
    const bool forced = forced_.exchange(false);
    const bool newFrame = mpv_render_context_update(context_) & MPV_RENDER_UPDATE_FRAME;
    if (newFrame) hasVideoFrame_ = true;
    // Before the first video frame mpv would only draw a black surface.
    if (!newFrame && (!forced || !hasVideoFrame_)) return;

    QSize size;
    {
        QMutexLocker lock(&mutex_);
        size = targetSize_;
    }
    // Until the picture size is known the frame is still consumed (mpv waits
    // for it), into a tiny scratch surface that is thrown away.
    const bool publish = !size.isEmpty();
    if (!publish) size = QSize(16, 16);

    size_t stride = alignedStride(size.width());
    void* pixels = allocatePixels(stride * size_t(size.height()));
    if (!pixels) return;
    int surface[2] = {size.width(), size.height()};
    char format[] = "bgr0";
    int block = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, surface},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, pixels},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(context_, params) < 0 || !publish) {
        freePixels(pixels);
        return;
    }
    makeOpaque(static_cast<uchar*>(pixels), size.width(), size.height(), stride);
    QImage frame(static_cast<uchar*>(pixels), size.width(), size.height(), qsizetype(stride),
                 QImage::Format_RGB32, freePixels, pixels);
    {
        QMutexLocker lock(&mutex_);
        latest_ = std::move(frame);
    }
    emit frameReady();
}

}  // namespace vorela
