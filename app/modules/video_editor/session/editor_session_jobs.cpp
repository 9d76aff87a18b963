// Background media of the editor session: the main video's filmstrip and
// waveform, and each overlay clip's filmstrip and preview proxy, each a job
// of the session on the application's job runner (closing the editor
// cancels them and stops their FFmpeg runs). A job that was overtaken (a
// newer request, a new project, its clip gone) drops its result.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

#include "core/platform/debug_log.h"
#include "core/platform/video_player.h"
#include "media/jobs/job_runner.h"
#include "modules/video_editor/services/timeline_media.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

namespace {

// Filmstrips and waveforms are light (they may run beside an export);
// proxies encode and are heavy.
JobOptions sessionJob(QObject* owner, const QString& title, bool heavy) {
    // The job belongs to the owner and ends with it; whether it is heavy is the one choice left to
    // the caller.
    return JobOptions{.title = title, .heavy = heavy, .owner = owner, .outlivesOwner = false};
}

// FFmpeg writes into the job's folder; the file takes output's place only
// once it is complete.
QCoro::Task<VideoEditorFfmpegResult> ffmpegIntoFile(const VideoEditorFfmpegService& ffmpeg, QStringList arguments,
                                                    QString output, Job& job) {
    // The partial file keeps the output's name, and with it the extension from which FFmpeg
    // chooses the container.
    const QString partial = QDir(job.workFolder()).filePath(QFileInfo(output).fileName());
    arguments << partial;
    auto running = ffmpeg.execute(arguments, std::nullopt, {}, job.cancelToken());
    VideoEditorFfmpegResult result = co_await running;
    // FFmpeg can end well and still leave an empty file; that counts as a failure here, with the
    // logs kept for the caller.
    if (!result.success || QFileInfo(partial).size() <= 0) {
        result.success = false;
        co_return result;
    }
    // QFile::rename and QFile::copy both refuse to overwrite, so an existing output is removed
    // first. The copy is tried when the move fails.
    QFile::remove(output);
    if (!QFile::rename(partial, output) && !QFile::copy(partial, output)) {
        result.success = false;
        result.logs += QStringLiteral("\nNo se pudo guardar ") + output;
    }
    co_return result;
}

}  // namespace

// Runs one FFmpeg command as a heavy job and maps the job's endings: a result is returned as it
// is, a failed job throws std::runtime_error with its error text, and a job that ended without
// either comes back as cancelled. The arguments must not name the output, because ffmpegIntoFile
// appends its own path as the last one.
QCoro::Task<VideoEditorFfmpegResult> EditorSession::runFfmpegJob(QString title, QStringList arguments, QString output) {
    std::shared_ptr<Job> started;
    // The lambda holds copies instead of this, so the work reads no session member while it runs.
    std::function<QCoro::Task<VideoEditorFfmpegResult>(Job&)> work = [ffmpeg = ffmpeg_, arguments, output](Job& job) {
        return ffmpegIntoFile(ffmpeg, arguments, output, job);
    };
    // started lives in this coroutine's frame, so the reference stays valid during the wait.
    // Keeping the job allows its state to be read when no result came back.
    auto running = runJob<VideoEditorFfmpegResult>(jobRunner(), sessionJob(this, title, true), std::move(work),
                                                   [&started](const std::shared_ptr<Job>& job) { started = job; });
    const std::optional<VideoEditorFfmpegResult> result = co_await running;
    if (result) co_return *result;
    if (started && started->state() == JobState::failed) throw std::runtime_error(started->error().toStdString());
    co_return VideoEditorFfmpegResult{.success = false, .logs = {}, .cancelled = true};
}

// Starts the tasks without awaiting them; a QCoro task begins at the call and runs on after its
// Task object is gone. The state must already hold the new video and its duration, since both are
// read here.
void EditorSession::startMainMediaJobs() {
    const std::optional<QString> file = state_.video.activeVideo();
    if (!file) return;
    auto filmstrip = generateTimelineThumbnails(*file, state_.video.durationSeconds);
    auto waveform = generateOriginalAudioWaveform(*file, state_.video.durationSeconds);
    // A copy made from another file is dropped at once, while one made from this file stays for
    // prepareMainVideoProxy to reuse.
    if (mainProxySource_ != *file) dropMainProxy();
    auto proxy = prepareMainVideoProxy(*file);
}

QCoro::Task<> EditorSession::generateTimelineThumbnails(QString file, double durationSeconds) {
    QPointer<EditorSession> self(this);
    // The counter marks the newest request. If request 4 is still running when a new video raises
    // it to 5, then 4 finds 4 != 5 on resuming and leaves the list and the loading flag to request
    // 5.
    const int request = ++state_.media.thumbnailRequestId;
    state_.media.timelineThumbnails.clear();
    state_.media.timelineThumbnailsLoading = true;
    emit changed();
    std::function<QCoro::Task<QStringList>(Job&)> work = [ffmpeg = ffmpeg_, file, durationSeconds](Job& job) {
        return makeFilmstrip(ffmpeg, file, durationSeconds, QStringLiteral("No pude generar la tira de miniaturas: "),
                             job.cancelToken());
    };
    auto making = runJob<QStringList>(jobRunner(), sessionJob(this, QStringLiteral("Miniaturas del video"), false),
                                      std::move(work));
    const std::optional<QStringList> thumbnails = co_await making;
    if (!self || request != state_.media.thumbnailRequestId) co_return;
    // A cancelled or failed job gives an empty strip, and the loading flag is lowered all the
    // same.
    state_.media.timelineThumbnails = thumbnails.value_or(QStringList{});
    state_.media.timelineThumbnailsLoading = false;
    emit changed();
}

QCoro::Task<> EditorSession::generateOriginalAudioWaveform(QString file, double durationSeconds) {
    QPointer<EditorSession> self(this);
    // Waveforms have their own counter, so a newer filmstrip request does not invalidate a
    // waveform in progress.
    const int request = ++state_.media.waveformRequestId;
    state_.media.originalAudioWaveform.clear();
    state_.media.originalAudioWaveformLoading = true;
    emit changed();
    std::function<QCoro::Task<QList<double>>(Job&)> work = [ffmpeg = ffmpeg_, file, durationSeconds](Job& job) {
        return makeWaveform(ffmpeg, file, durationSeconds, job.cancelToken());
    };
    auto making = runJob<QList<double>>(jobRunner(), sessionJob(this, QStringLiteral("Onda del audio"), false),
                                        std::move(work));
    const std::optional<QList<double>> levels = co_await making;
    if (!self || request != state_.media.waveformRequestId) co_return;
    state_.media.originalAudioWaveform = levels.value_or(QList<double>{});
    state_.media.originalAudioWaveformLoading = false;
    emit changed();
}

void EditorSession::startOverlayMedia(const TimelineClip& clip, QSize picture) {
    if (!clip.sourceFile()) return;
    auto filmstrip = generateSecondaryVideoThumbnails(clip.id(), *clip.sourceFile(), clip.durationSeconds());
    auto proxy = prepareSecondaryVideoProxyInBackground(clip.id(), *clip.sourceFile(), picture);
}

QCoro::Task<> EditorSession::generateSecondaryVideoThumbnails(QString clipId, QString file, double durationSeconds) {
    QPointer<EditorSession> self(this);
    // Overlay work has no request counter: it is outdated once the project generation moves on or
    // the clip id has left the timeline.
    const int generation = projectGeneration_;
    std::function<QCoro::Task<QStringList>(Job&)> work = [ffmpeg = ffmpeg_, file, durationSeconds, clipId](Job& job) {
        return makeFilmstrip(ffmpeg, file, durationSeconds,
                             QStringLiteral("No pude generar miniaturas para ") + clipId + QStringLiteral(": "),
                             job.cancelToken());
    };
    auto making = runJob<QStringList>(jobRunner(), sessionJob(this, QStringLiteral("Miniaturas de la capa"), false),
                                      std::move(work));
    const std::optional<QStringList> thumbnails = co_await making;
    // Nothing is stored for a failed or empty strip, so thumbnails already held for the clip
    // remain.
    if (!self || generation != projectGeneration_ || !timelineClipById(clipId) || !thumbnails || thumbnails->isEmpty())
        co_return;
    secondaryThumbnails_.insert(clipId, *thumbnails);
    emit changed();
}

// Makes a light copy of an overlay's file and moves the clip to a player on that copy. The clip
// keeps its present player until the new one has opened, so a failure leaves the preview as it
// was. Each exit before the proxy is registered in secondaryProxyFiles_ deletes the file, if one
// was made.
QCoro::Task<> EditorSession::prepareSecondaryVideoProxyInBackground(QString clipId, QString file, QSize picture) {
    QPointer<EditorSession> self(this);
    const int generation = projectGeneration_;
    // self is tested first, so the members after it are not read once the session is gone. It has
    // to be asked again after each wait.
    const auto current = [&] { return self && generation == projectGeneration_ && timelineClipById(clipId); };
    if (!needsPreviewProxy(picture.width(), picture.height())) {
        if (current()) setStatus(QStringLiteral("Vista previa en calidad original."));
        co_return;
    }
    std::function<QCoro::Task<std::optional<QString>>(Job&)> work = [ffmpeg = ffmpeg_, file](Job& job) {
        return createSecondaryVideoPreviewProxy(ffmpeg, file, job.cancelToken());
    };
    auto making = runJob<std::optional<QString>>(
        jobRunner(), sessionJob(this, QStringLiteral("Vista previa optimizada"), true), std::move(work));
    const std::optional<std::optional<QString>> finished = co_await making;
    // The outer optional is empty when the job gave no result, the inner one when no proxy was
    // made; both become a plain nullopt.
    const std::optional<QString> proxy = finished.value_or(std::nullopt);
    if (!self) {
        if (proxy) QFile::remove(*proxy);
        co_return;
    }
    if (!proxy) {
        if (current()) setStatus(QStringLiteral("Vista previa usando el archivo original."));
        co_return;
    }
    if (!current()) {
        QFile::remove(*proxy);
        co_return;
    }
    VideoPlayer* made = makePlayer();
    if (!made) {
        // Headless: nothing plays the proxy, but the clip keeps it until it goes.
        secondaryProxyFiles_.insert(clipId, *proxy);
        setStatus(QStringLiteral("Vista previa optimizada lista."));
        co_return;
    }
    QPointer<VideoPlayer> player(made);
    player->open(*proxy);
    auto initializing = player->initialize();
    const bool ready = co_await initializing;
    if (!current() || !player || !ready) {
        if (!ready) debugLog(QStringLiteral("No pude activar el proxy en segundo plano: el proxy no abrió"));
        if (self) retirePlayer(player);
        QFile::remove(*proxy);
        if (self && generation == projectGeneration_ && timelineClipById(clipId)) {
            setStatus(QStringLiteral("Vista previa usando el archivo original."));
        }
        co_return;
    }
    // The clip is fetched anew because it may have been moved, trimmed or muted during the
    // encoding. current() has just confirmed that it exists.
    const TimelineClip clip = *timelineClipById(clipId);
    player->setLooping(false);
    const double playhead = state_.playback.previewPlayheadSeconds;
    // Turns the playhead into a position in the source. For a clip that starts at 10 s and is
    // trimmed from 3 s, a playhead at 12 s gives local 2 and position 5, so the player seeks to
    // 5000 ms. A playhead before the clip lands on the trim start.
    const double local = std::clamp(playhead - clip.startSeconds(), 0.0, clip.durationSeconds());
    const double position =
        std::clamp(local + clip.trimStartSeconds(), clip.trimStartSeconds(), clip.effectiveTrimEnd());
    player->seekMs(qint64(std::llround(position * 1000)));
    player->setVolume(clip.enabled() && !clip.muted() ? std::clamp(state_.audio.videoVolume * clip.volume(), 0.0, 1.0)
                                                      : 0.0);
    // The end is exclusive: with the playhead exactly at endSeconds the clip does not play.
    if (state_.playback.audioPreviewPlaying && clip.enabled() && playhead >= clip.startSeconds() &&
        playhead < clip.endSeconds()) {
        player->play();
    }
    // The swap waits until the new player is in position, so the clip is not left without one
    // during the loading.
    retirePlayer(clipPlayers_.take(clipId));
    clipPlayers_.insert(clipId, player);
    const QString old = secondaryProxyFiles_.value(clipId);
    // The earlier proxy is deleted after the player that may have had it open was retired.
    if (!old.isEmpty() && old != *proxy) QFile::remove(old);
    secondaryProxyFiles_.insert(clipId, *proxy);
    setStatus(QStringLiteral("Vista previa optimizada lista."));
}

}  // namespace vorela
