/*
 * Plays a video file through mpv and offers its frames as images. open() only records the path;
 * initialize() starts the load and waits for a future that handleEvent() settles when mpv reports
 * success or an error. Observed properties keep position, duration, pause, end and size up to
 * date, while MpvFrameRenderer draws on renderThread_. New frames and state changes both reach the
 * listener as changed().
 */
#include "plugins/mpv/mpv_video_player.h"

#include <QFileInfo>
#include <QCoro/QCoroFuture>
#include <algorithm>
#include <cmath>
#include <mpv/render.h>

#include "core/platform/debug_log.h"
#include "plugins/mpv/mpv_frame_renderer.h"

namespace vorela {

namespace {

// mpv returns these ids in reply_userdata with each change, which is how handleProperty() tells
// the properties apart.
enum Property : quint64 { kTimePos = 1, kDuration, kPause, kEofReached, kWidth, kHeight };

MpvHandle::Options videoOptions(const QByteArray& audioOutput) {
    MpvHandle::Options options = {
        {"config", "no"},
        {"terminal", "no"},
        {"idle", "yes"},
        {"vo", "libmpv"},
        {"hwdec", "no"},
        {"keep-open", "yes"},  // stay on the last frame at the end
        {"pause", "yes"},
        {"osc", "no"},
        {"osd-level", "0"},
        {"ytdl", "no"},
        {"load-scripts", "no"},
        {"input-default-bindings", "no"},
        {"sub-auto", "no"},
        {"audio-fallback-to-null", "yes"},
        {"audio-client-name", "VORELA"},
        // Frames are handed over at their display time, since rendering
        // itself never waits for it.
        {"video-timing-offset", "0"},
    };
    if (!audioOutput.isEmpty()) options.append({"ao", audioOutput});
    return options;
}

// Shrinks to fit the limit but never enlarges: with a limit of 1280x720, 1080x1920 becomes 405x720
// and 640x360 stays as it is. Very flat pictures can round to a height of 0, as 4000x1 does, so
// each side is kept at 1 or more.
QSize renderSize(QSize natural, QSize limit) {
    if (natural.isEmpty()) return {};
    if (natural.width() <= limit.width() && natural.height() <= limit.height()) return natural;
    return natural.scaled(limit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

}  // namespace

MpvVideoPlayer::MpvVideoPlayer(QObject* parent) : MpvVideoPlayer(Options{}, parent) {}

MpvVideoPlayer::MpvVideoPlayer(Options options, QObject* parent)
    : VideoPlayer(parent), options_(std::move(options)),
      mpv_(std::make_unique<MpvHandle>(videoOptions(options_.audioOutput))) {
    if (!mpv_->isValid()) return;
    char apiType[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    const int err = mpv_render_context_create(&render_, mpv_->raw(), params);
    if (err < 0) {
        debugLog(QStringLiteral("Video player error: %1").arg(QString::fromUtf8(mpv_error_string(err))));
        render_ = nullptr;
        return;
    }
    renderer_ = std::make_unique<MpvFrameRenderer>(render_);
    // The queued render() calls run on the thread the renderer belongs to, so this move is what
    // takes drawing off the UI thread.
    renderer_->moveToThread(&renderThread_);
    connect(renderer_.get(), &MpvFrameRenderer::frameReady, this, [this] {
        // Rendering thread: coalesce notices so a slow UI never piles them up.
        if (!frameNoticeQueued_.exchange(true))
            QMetaObject::invokeMethod(this, &MpvVideoPlayer::onFrameReady, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    renderThread_.setObjectName(QStringLiteral("VideoFrames"));
    renderThread_.start();
    // Set last, when the thread runs and frameReady is connected, so the first frame already has a
    // listener.
    mpv_render_context_set_update_callback(render_, &MpvFrameRenderer::onMpvUpdate, renderer_.get());

    mpv_->setEventHandler([this](const mpv_event& event) { handleEvent(event); });
    mpv_->observe(kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_->observe(kDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_->observe(kPause, "pause", MPV_FORMAT_FLAG);
    mpv_->observe(kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_->observe(kWidth, "dwidth", MPV_FORMAT_INT64);
    mpv_->observe(kHeight, "dheight", MPV_FORMAT_INT64);
}

MpvVideoPlayer::~MpvVideoPlayer() {
    // Anyone still waiting in initialize() gets false instead of a future that never ends.
    finishLoading(false);
    if (render_) {
        // No more render requests, then the rendering thread ends, then the
        // render context goes, and only then the core.
        mpv_render_context_set_update_callback(render_, nullptr, nullptr);
        renderThread_.quit();
        renderThread_.wait();
        renderer_.reset();
        mpv_render_context_free(render_);
    }
    // The handler captures this, so it is dropped before the core is taken down.
    mpv_->setEventHandler({});
    mpv_.reset();
}

// Resets everything that belongs to the previous file and settles a load still under way with
// false. Nothing is loaded until initialize() is called.
void MpvVideoPlayer::open(const QString& localPath) {
    finishLoading(false);
    if (loadStarted_) mpv_->command({"stop"});
    path_ = localPath;
    loadStarted_ = false;
    loaded_ = false;
    atEnd_ = false;
    positionMs_ = 0;
    durationMs_ = 0;
    if (renderer_) renderer_->reset();
}

// Callers that arrive during a load share its future, so the file is loaded once. After a failed
// load loadStarted_ stays true, and further calls get the same false until open() is called again.
QCoro::Task<bool> MpvVideoPlayer::initialize() {
    if (loaded_) co_return true;
    if (!render_ || path_.isEmpty()) co_return false;
    if (!loadStarted_) {
        loadStarted_ = true;
        loading_.emplace();
        loading_->start();
        loadedFuture_ = loading_->future();
        // An absolute path is never mistaken for a URL or an option.
        mpv_->command({"loadfile", QFileInfo(path_).absoluteFilePath().toUtf8(), "replace"});
    }
    // The local copy ties this caller to its own load, even if open() and a new initialize()
    // replace loadedFuture_ while it waits.
    const QFuture<bool> pending = loadedFuture_;
    co_return co_await pending;
}

void MpvVideoPlayer::finishLoading(bool loaded) {
    // Without a load under way this does nothing, so success, failure, open() and the destructor
    // can all call it without settling a load twice.
    if (!loading_) return;
    // The result goes in before finish(), since waiters read it as soon as the future is finished.
    loading_->addResult(loaded);
    loading_->finish();
    loading_.reset();
}

void MpvVideoPlayer::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_FILE_LOADED:
        if (!loading_) break;  // a file replaced in the meantime
        // The length is known once the file is open; whoever awaited the
        // load reads it at once (its notification may come later).
        durationMs_ = std::max<qint64>(0, std::llround(mpv_->getDouble("duration", 0.0) * 1000.0));
        // Set before the future is settled, so a waiter that resumes can call play() or seekMs(),
        // which ignore calls until loaded_ is true.
        loaded_ = true;
        finishLoading(true);
        emit changed();
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        // Stopping or replacing a file also raises this event, with other reasons; only a real
        // error may fail the load.
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            debugLog(QStringLiteral("Video player error: %1: %2")
                         .arg(path_, QString::fromUtf8(mpv_error_string(end->error))));
            loaded_ = false;
            finishLoading(false);
            emit changed();
        }
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE:
        handleProperty(event.reply_userdata, *static_cast<const mpv_event_property*>(event.data));
        break;
    default:
        break;
    }
}

void MpvVideoPlayer::handleProperty(quint64 id, const mpv_event_property& property) {
    // mpv sends MPV_FORMAT_NONE when a property has no value. The lambdas then yield 0 or false.
    const bool present = property.format != MPV_FORMAT_NONE && property.data;
    const auto asDouble = [&] { return present ? *static_cast<double*>(property.data) : 0.0; };
    const auto asFlag = [&] { return present && *static_cast<int*>(property.data) != 0; };
    const auto asInt = [&] { return present ? *static_cast<int64_t*>(property.data) : 0; };
    switch (id) {
    case kTimePos:
        // Without a value the last position is kept, unlike the duration, which falls back to 0.
        if (present) positionMs_ = std::llround(asDouble() * 1000.0);
        break;
    case kDuration:
        durationMs_ = std::llround(asDouble() * 1000.0);
        break;
    case kPause:
        paused_ = asFlag();
        break;
    case kEofReached:
        atEnd_ = asFlag();
        break;
    case kWidth:
    case kHeight: {
        // Width and height arrive as separate events, so each changes only its own side. While one
        // is still missing the size counts as empty, and renderSize() passes an empty target on.
        QSize next = size_;
        (id == kWidth ? next.rwidth() : next.rheight()) = int(asInt());
        if (next == size_) return;
        size_ = next;
        if (renderer_) {
            renderer_->setTargetSize(renderSize(size_, options_.maxFrameSize));
            // Forced, because a paused video brings no new frame that would redraw the picture at
            // the new size.
            renderer_->requestRender(true);
        }
        break;
    }
    default:
        return;
    }
    emit changed();
}

void MpvVideoPlayer::onFrameReady() {
    // Cleared before the signal, so a frame that arrives while listeners run queues a new notice.
    frameNoticeQueued_ = false;
    emit changed();
}

void MpvVideoPlayer::play() {
    if (!loaded_) return;
    // keep-open holds the last frame at the end, so playing again has to go back to the start
    // first.
    if (atEnd_) seekMs(0);
    // Set at once so that listeners see the new state now; mpv's own report comes later through
    // kPause.
    paused_ = false;
    mpv_->setFlag("pause", false);
    emit changed();
}

void MpvVideoPlayer::pause() {
    paused_ = true;
    mpv_->setFlag("pause", true);
    emit changed();
}

void MpvVideoPlayer::seekMs(qint64 positionMs) {
    if (!loaded_) return;
    qint64 target = std::max<qint64>(positionMs, 0);
    // A duration of 0 means the length is not known, so only the lower bound applies. With 10000
    // ms, a request for 12500 goes out as "10.000000" and one for -50 as "0.000000".
    if (durationMs_ > 0) target = std::min(target, durationMs_);
    positionMs_ = target;
    // Cleared here without waiting for mpv, so a play() right after the seek does not jump back to
    // the start.
    atEnd_ = false;
    mpv_->command({"seek", mpvNumber(double(target) / 1000.0), "absolute+exact"});
    emit changed();
}

void MpvVideoPlayer::setVolume(double volume) {
    mpv_->setDouble("volume", std::clamp(volume, 0.0, 1.0) * 100.0);
}

void MpvVideoPlayer::setLooping(bool looping) {
    mpv_->setString("loop-file", looping ? "inf" : "no");
}

double MpvVideoPlayer::aspectRatio() const {
    // Falls back to a square while the size is empty, which also avoids dividing by a height of 0.
    return size_.isEmpty() ? 1.0 : double(size_.width()) / double(size_.height());
}

QImage MpvVideoPlayer::currentFrame() const {
    return renderer_ ? renderer_->latestFrame() : QImage();
}

}  // namespace vorela
