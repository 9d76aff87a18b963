#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <atomic>
#include <mpv/render.h>

namespace vorela {

// Renders an mpv core's video frames into images on its own thread, with
// mpv's software renderer. mpv's update callback asks for a render; the
// render never waits for the frame's display time. Images are 64-byte
// aligned RGB32 buffers, shared with whoever holds a copy.
class MpvFrameRenderer : public QObject {
    Q_OBJECT
public:
    explicit MpvFrameRenderer(mpv_render_context* context);

    // Thread-safe. force renders even when mpv reports no new frame (after
    // a size change, for instance).
    void requestRender(bool force);
    // Thread-safe. The size frames are rendered at; empty skips drawing.
    void setTargetSize(QSize size);
    // Thread-safe. The latest image (null before the first video frame).
    QImage latestFrame() const;
    // Thread-safe. Forgets the frame, before another file is loaded.
    void reset();

    // For mpv_render_context_set_update_callback; context is the renderer.
    static void onMpvUpdate(void* context);

signals:
    // Emitted on the rendering thread after latestFrame() changed.
    void frameReady();

private:
    void render();

    mpv_render_context* context_;
    std::atomic<bool> pending_{false};
    std::atomic<bool> forced_{false};
    std::atomic<bool> hasVideoFrame_{false};
    mutable QMutex mutex_;
    QSize targetSize_;
    QImage latest_;
};

}  // namespace vorela
