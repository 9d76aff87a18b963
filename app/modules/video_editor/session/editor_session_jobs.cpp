// Background media of the editor session: the main video's filmstrip and
// waveform, and each overlay clip's filmstrip and preview proxy. A job that
// was overtaken (a newer request, a new project, its clip gone) drops its
// result.

#include <QFile>
#include <algorithm>

#include "core/platform/debug_log.h"
#include "core/platform/video_player.h"
#include "modules/video_editor/services/timeline_media.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

void EditorSession::startMainMediaJobs() {
    const std::optional<QString> file = state_.video.activeVideo();
    if (!file) return;
    auto filmstrip = generateTimelineThumbnails(*file, state_.video.durationSeconds);
    auto waveform = generateOriginalAudioWaveform(*file, state_.video.durationSeconds);
}

QCoro::Task<> EditorSession::generateTimelineThumbnails(QString file, double durationSeconds) {
    QPointer<EditorSession> self(this);
    const int request = ++state_.media.thumbnailRequestId;
    state_.media.timelineThumbnails.clear();
    state_.media.timelineThumbnailsLoading = true;
    emit changed();
    auto making = makeFilmstrip(ffmpeg_, file, durationSeconds, QStringLiteral("No pude generar la tira de miniaturas: "));
    const QStringList thumbnails = co_await making;
    if (!self || request != state_.media.thumbnailRequestId) co_return;
    state_.media.timelineThumbnails = thumbnails;
    state_.media.timelineThumbnailsLoading = false;
    emit changed();
}

QCoro::Task<> EditorSession::generateOriginalAudioWaveform(QString file, double durationSeconds) {
    QPointer<EditorSession> self(this);
    const int request = ++state_.media.waveformRequestId;
    state_.media.originalAudioWaveform.clear();
    state_.media.originalAudioWaveformLoading = true;
    emit changed();
    auto making = makeWaveform(ffmpeg_, file, durationSeconds);
    const QList<double> levels = co_await making;
    if (!self || request != state_.media.waveformRequestId) co_return;
    state_.media.originalAudioWaveform = levels;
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
    const int generation = projectGeneration_;
    auto making = makeFilmstrip(ffmpeg_, file, durationSeconds,
                                QStringLiteral("No pude generar miniaturas para ") + clipId + QStringLiteral(": "));
    const QStringList thumbnails = co_await making;
    if (!self || generation != projectGeneration_ || !timelineClipById(clipId) || thumbnails.isEmpty()) co_return;
    secondaryThumbnails_.insert(clipId, thumbnails);
    emit changed();
}

QCoro::Task<> EditorSession::prepareSecondaryVideoProxyInBackground(QString clipId, QString file, QSize picture) {
    QPointer<EditorSession> self(this);
    const int generation = projectGeneration_;
    const auto current = [&] { return self && generation == projectGeneration_ && timelineClipById(clipId); };
    if (!needsPreviewProxy(picture.width(), picture.height())) {
        if (current()) setStatus(QStringLiteral("Vista previa en calidad original."));
        co_return;
    }
    auto making = createSecondaryVideoPreviewProxy(ffmpeg_, file);
    const std::optional<QString> proxy = co_await making;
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
    const TimelineClip clip = *timelineClipById(clipId);
    player->setLooping(false);
    const double playhead = state_.playback.previewPlayheadSeconds;
    const double local = std::clamp(playhead - clip.startSeconds(), 0.0, clip.durationSeconds());
    const double position =
        std::clamp(local + clip.trimStartSeconds(), clip.trimStartSeconds(), clip.effectiveTrimEnd());
    player->seekMs(qint64(std::llround(position * 1000)));
    player->setVolume(clip.enabled() && !clip.muted() ? std::clamp(state_.audio.videoVolume * clip.volume(), 0.0, 1.0)
                                                      : 0.0);
    if (state_.playback.audioPreviewPlaying && clip.enabled() && playhead >= clip.startSeconds() &&
        playhead < clip.endSeconds()) {
        player->play();
    }
    retirePlayer(clipPlayers_.take(clipId));
    clipPlayers_.insert(clipId, player);
    if (const QString old = secondaryProxyFiles_.value(clipId); !old.isEmpty() && old != *proxy) QFile::remove(old);
    secondaryProxyFiles_.insert(clipId, *proxy);
    setStatus(QStringLiteral("Vista previa optimizada lista."));
}

}  // namespace vorela
