#pragma once

#include <QFuture>
#include <QPromise>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>

#include "plugins/mpv/mpv_handle.h"
#include "core/platform/impl/mpv_players.h"
#include "core/platform/video_player.h"

struct mpv_render_context;

namespace vorela {

class MpvFrameRenderer;

// A video player on libmpv. Frames are drawn by mpv's software renderer on a
// thread of the player's own into images (at most 1280 × 720, keeping the
// picture's shape); state is cached from mpv's property notifications so
// every getter answers at once. Sound goes to the default output, or to a
// silent one on a machine without a sound device.
class MpvVideoPlayer : public VideoPlayer {
    Q_OBJECT
public:
    using Options = MpvVideoOptions;

    explicit MpvVideoPlayer(QObject* parent = nullptr);
    explicit MpvVideoPlayer(Options options, QObject* parent = nullptr);
    ~MpvVideoPlayer() override;

    void open(const QString& localPath) override;
    QCoro::Task<bool> initialize() override;
    bool isInitialized() const override { return loaded_; }
    void play() override;
    void pause() override;
    bool isPlaying() const override { return loaded_ && !paused_ && !atEnd_; }
    void seekMs(qint64 positionMs) override;
    void setVolume(double volume) override;
    void setLooping(bool looping) override;
    qint64 positionMs() const override { return positionMs_; }
    qint64 durationMs() const override { return durationMs_; }
    QSize naturalSize() const override { return size_; }
    double aspectRatio() const override;
    QImage currentFrame() const override;

private:
    void handleEvent(const mpv_event& event);
    void handleProperty(quint64 id, const mpv_event_property& property);
    void finishLoading(bool loaded);
    void onFrameReady();

    Options options_;
    std::unique_ptr<MpvHandle> mpv_;
    mpv_render_context* render_ = nullptr;
    QThread renderThread_;
    std::unique_ptr<MpvFrameRenderer> renderer_;
    std::atomic<bool> frameNoticeQueued_{false};

    QString path_;
    bool loadStarted_ = false;
    std::optional<QPromise<bool>> loading_;
    QFuture<bool> loadedFuture_;
    bool loaded_ = false;
    bool paused_ = true;
    bool atEnd_ = false;
    qint64 positionMs_ = 0;
    qint64 durationMs_ = 0;
    QSize size_;
};

}  // namespace vorela
