// The automatic face censor's preview version in the editor session: the
// selected clip's part is censored at 6 frames per second as a job of the
// session (closing the editor or Cancel stops it and leaves no file). The
// export recomputes the censor from the clip's settings.

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/platform/debug_log.h"
#include "core/platform/video_player.h"
#include "media/jobs/job_runner.h"
#include "modules/video_editor/services/video_face_censor.h"
#include "modules/video_editor/services/video_work_files.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

// Censors the faces in a clip's trimmed stretch as a heavy job and records the finished copy under
// the clip's id. censorFacesVideo pauses playback and marks the session busy, then awaits the job
// while a callback reports through setCensorProgress. That helper changes state without emitting
// changed(), so its callers emit once the status text is set too. On success the path goes into
// censoredPreviews_ and the source stretch into censoredStretches_; otherwise the output is
// deleted. While the session exists, every ending of the job clears busy and the progress.
void EditorSession::setCensorProgress(const QString& phase, std::optional<double> progress, double processedSeconds) {
    state_.exportState.exportPhase = phase;
    state_.exportState.exportProgress = progress;
    state_.exportState.exportProcessed = std::chrono::milliseconds(std::llround(processedSeconds * 1000));
}

QCoro::Task<bool> EditorSession::censorFacesVideo(TimelineClip clip) {
    QPointer<EditorSession> self(this);
    if (!clip.sourceFile() || !QFileInfo(*clip.sourceFile()).isFile()) {
        showMessage(QStringLiteral("Selecciona en el timeline el video que quieres censurar."));
        co_return false;
    }
    if (state_.media.controller) state_.media.controller->pause();
    for (const QPointer<VideoPlayer>& player : std::as_const(clipPlayers_))
        if (player) player->pause();
    state_.playback.audioPreviewPlaying = false;
    state_.ui.busy = true;
    state_.ui.status = QStringLiteral("Preparando análisis facial · 0 %");
    setCensorProgress(QStringLiteral("Preparando análisis facial"), 0.0, 0);
    emit changed();

    const double duration = clip.durationSeconds();
    VideoCensorRequest request;
    request.input = *clip.sourceFile();
    request.output = freshWorkFile(QStringLiteral("glimora_censored_"), QStringLiteral(".mp4"));
    request.startSeconds = clip.trimStartSeconds();
    request.durationSeconds = duration;
    request.detectEvery = clip.censorDetectEvery();
    request.pixelLevel = clip.censorPixelLevel();
    request.boxScale = clip.censorBoxScale();

    // The job's fraction fills the span from 15 to 85 %: 0.5 gives 0.15 + 0.35 = 0.5, shown as 50
    // %. The + 1 counts the current frame as done, so frame 29 of 60 in a 10 s clip reports 5 s
    // processed.
    const VideoCensorProgress onProgress = [this, self, duration](double fraction, int frame, int frames) {
        if (!self) return;
        const double p = 0.15 + 0.7 * fraction;
        state_.ui.status = QStringLiteral("Analizando rostros · %1 %").arg(std::clamp(int(std::lround(p * 100)), 15, 85));
        setCensorProgress(QStringLiteral("Analizando rostros"), std::min(p, 0.85), duration * (frame + 1) / frames);
        emit changed();
    };
    const JobOptions options{.title = QStringLiteral("Censurar rostros"), .heavy = true, .owner = this,
                             .outlivesOwner = false};
    std::function<QCoro::Task<VideoCensorOutcome>(Job&)> work = [this, request, onProgress](Job& job) {
        return censorVideoFile(ffmpeg_, request, job, onProgress);
    };
    auto running = runJob<VideoCensorOutcome>(jobRunner(), options, std::move(work));
    const std::optional<VideoCensorOutcome> outcome = co_await running;
    // The output is not registered yet, so nothing else would delete it once the session is gone.
    if (!self) {
        QFile::remove(request.output);
        co_return false;
    }
    bool censored = false;
    if (outcome && outcome->succeeded()) {
        censored = true;
        // A second run for the same clip replaces the map entry, so the earlier copy has to be
        // removed here while its path is still known.
        const QString old = censoredPreviews_.value(clip.id());
        if (!old.isEmpty()) QFile::remove(old);
        censoredPreviews_.insert(clip.id(), request.output);
        // The stretch records which seconds of which file the copy covers, with the values the job
        // was given.
        censoredStretches_.insert(clip.id(), {*clip.sourceFile(), request.startSeconds, duration});
        perform([](EditorProject& p) { p.censor.autoFaceCensorEnabled = true; });
        setCensorProgress(QStringLiteral("Censura lista"), 1.0, duration);
        // The preview's playback plays the copy for the clip (and for the
        // pieces it is split into) while the clip keeps automatic censor.
        state_.ui.status = QStringLiteral("Censura guardada; se aplicará al exportar.");
        showMessage(QStringLiteral("Censura confirmada para la exportación final."));
    } else {
        QFile::remove(request.output);
        // No outcome at all is treated like a cancel: a status line but no message.
        if (!outcome || outcome->result == VideoCensorOutcome::Result::cancelled) {
            state_.ui.status = QStringLiteral("Censura automática cancelada.");
        } else {
            if (!outcome->status.isEmpty()) state_.ui.status = outcome->status;
            showMessage(outcome->message);
        }
    }
    state_.ui.busy = false;
    setCensorProgress(QString(), std::nullopt, 0);
    emit changed();
    co_return censored;
}

}  // namespace vorela
