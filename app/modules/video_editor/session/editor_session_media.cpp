// Media commands of the editor session: the main video, overlay layers and
// music; trimming and muting the main video; the original sound's level and
// detaching it into its own clip.

#include <QFileInfo>
#include <cmath>
#include <exception>

#include "core/platform/services.h"
#include "core/platform/video_player.h"
#include "media/ffmpeg_command.h"
#include "media/ffmpeg_input.h"
#include "media/media_probe_job.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/export_presets.h"
#include "modules/video_editor/services/video_work_files.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

using namespace timeline_ids;

namespace {

// Loads and processes the main video, and adds music, detached sound and overlay layers. The long
// steps share a pattern: set busy and a status, emit changed(), await a player or an FFmpeg job,
// check that the session still exists, then edit the project and clear busy. trimVideo and
// muteVideo build arguments for runMainVideoProcessing, which hands a finished file to
// loadProcessedPreview to become the main video. That path and loadVideo share openMainPlayer,
// which throws on failure, so a catch must stand above it. Project edits go through perform, music
// and level changes through editAudioSettings.
const QString kPickVideoFirst = QStringLiteral("Primero selecciona un video.");
const QStringList kVideoExtensions = {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                      QStringLiteral("mkv"), QStringLiteral("avi"), QStringLiteral("webm")};

QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Whole milliseconds, never below minimum: what a player reports.
double playerSeconds(qint64 ms, double minimum) { return std::max(minimum, double(ms) / 1000.0); }

}  // namespace

// The second dialog opens when pickVideo returns nothing. Without a picker the result is nullopt,
// which the callers treat like a dismissed dialog.
std::optional<QString> EditorSession::chooseVideoFile() {
    FilePicker* picker = services().filePicker.get();
    if (!picker) return std::nullopt;
    if (auto picked = picker->pickVideo()) return picked;
    return picker->pickFile(kVideoExtensions);
}

QCoro::Task<> EditorSession::pickVideo() {
    // loadVideo does not test busy itself, so the check belongs here, before a dialog is shown.
    if (state_.ui.busy) co_return;
    const std::optional<QString> file = chooseVideoFile();
    if (!file) co_return;
    auto loading = loadVideo(*file);
    co_await loading;
}

// Returns the length in seconds, or nullopt when the session or the new player went away during
// the wait. It throws when the file cannot be opened or its length cannot be read. Callers must
// keep these apart: nullopt means there is nothing to report, an exception carries a text for the
// user.
QCoro::Task<std::optional<double>> EditorSession::openMainPlayer(QString file) {
    // The duration comes from the preview player, or from FFmpeg when no
    // player is available (headless use).
    QPointer<EditorSession> self(this);
    // The old player goes before the new file is tried, so after a failure the earlier video is no
    // longer loaded in the main player.
    retirePlayer(state_.media.controller);
    state_.media.controller.clear();
    mainPlayerPath_ = file;
    if (VideoPlayer* made = makePlayer()) {
        QPointer<VideoPlayer> player(made);
        // The controller is set before the wait, so another call in the meantime finds this player
        // and retires it; the !player test below covers the case that it is gone.
        state_.media.controller = player;
        player->open(file);
        auto initializing = player->initialize();
        const bool ready = co_await initializing;
        if (!self || !player) co_return std::nullopt;
        if (!ready) throw std::runtime_error("el reproductor no pudo abrir el archivo");
        player->setVolume(std::clamp(effectiveAudioSettings().videoVolume, 0.0, 1.0));
        player->setLooping(false);
        player->seekMs(0);
        player->pause();
        // A file of 400 ms counts as 1.0 s, so the trim range built from this length is not empty.
        co_return playerSeconds(player->durationMs(), 1.0);
    }
    auto probing = probeMediaAsJob(this, ffmpeg_, QStringLiteral("Leer el video"), file);
    const std::optional<double> seconds = (co_await probing).durationSeconds;
    if (!self) co_return std::nullopt;
    if (!seconds) throw std::runtime_error("no se pudo leer la duración del video");
    // Rounds to whole milliseconds to match what a player reports: 12.34567 s becomes 12.346 s.
    co_return std::max(1.0, std::round(*seconds * 1000) / 1000);
}

QCoro::Task<bool> EditorSession::loadVideo(QString file) {
    QPointer<EditorSession> self(this);
    state_.ui.busy = true;
    state_.ui.status = QStringLiteral("Cargando video...");
    // The last export was made from the previous video, so it is forgotten before the new one is
    // opened.
    state_.media.outputVideo.reset();
    state_.playback.previewPlayheadSeconds = 0;
    state_.playback.audioPreviewPlaying = false;
    emit changed();
    bool loaded = false;
    try {
        if (!QFileInfo(file).isFile()) throw std::runtime_error("el archivo no existe");
        auto opening = openMainPlayer(file);
        const std::optional<double> duration = co_await opening;
        if (!self) co_return false;
        // Without a duration the project stays unchanged and loaded stays false, but busy is still
        // cleared below.
        if (duration) {
            // One edit sets the file, its length and a trim range over the whole of it, so they
            // cannot disagree. A processed copy of the earlier video is dropped with it.
            perform([&](EditorProject& p) {
                p.video.sourceVideo = file;
                p.video.processedVideo.reset();
                p.video.durationSeconds = *duration;
                p.timeline.trimRange = {0.0, *duration};
            });
            state_.ui.status = QStringLiteral("Ajusta el inicio y final del clip.");
            // This has to follow perform, because the media jobs read the active video and its
            // duration from the state.
            startMainMediaJobs();
            // Reconciling is started but not awaited, so loading ends without waiting for it.
            auto reconciling = reconcileTimelineVideoRuntime();
            loaded = true;
        }
    } catch (const std::exception& error) {
        // The session may have gone while the player was opening, so self is tested before the
        // state is written.
        if (!self) co_return false;
        state_.ui.status = QStringLiteral("No pude abrir este video: ") + errorText(error);
    }
    state_.ui.busy = false;
    emit changed();
    co_return loaded;
}

// Leaves busy to its caller and lets exceptions from openMainPlayer pass through;
// runMainVideoProcessing takes care of both.
QCoro::Task<bool> EditorSession::loadProcessedPreview(QString file, QString statusText) {
    // The processed copy becomes the main video of the timeline, the preview
    // and the export alike; the other tracks stay as they are.
    QPointer<EditorSession> self(this);
    auto opening = openMainPlayer(file);
    const std::optional<double> duration = co_await opening;
    if (!self || !duration) co_return false;
    // sourceVideo is left alone, so the project still knows the original file beside the processed
    // copy.
    perform([&](EditorProject& p) {
        p.video.processedVideo = file;
        p.video.durationSeconds = *duration;
        p.timeline.trimRange = {0.0, *duration};
        p.timeline.syncedVideoPath = file;
        // The clips of both built-in tracks were cut from the old file, and their times need not
        // fit the new one, so the tracks are emptied and their edited marks removed. A track that
        // does not exist has a negative index and is skipped.
        for (const QString& trackId : {kMainVideoTrack, kOriginalAudioTrack}) {
            p.timeline.editedTrackIds.remove(trackId);
            const qsizetype index = p.timeline.indexOfTrack(trackId);
            if (index >= 0) p.timeline.tracks[index] = p.timeline.tracks.at(index).copyWith({.clips = QList<TimelineClip>{}});
        }
    });
    state_.media.outputVideo.reset();  // the last export no longer matches
    state_.playback.previewPlayheadSeconds = 0;
    state_.ui.status = statusText;
    startMainMediaJobs();
    emit changed();
    co_return true;
}

// Shared run of the commands that replace the main video. A failed command, an exception, or a
// session closed during the FFmpeg run deletes output; after a successful load the file stays,
// because the project now refers to it.
QCoro::Task<> EditorSession::runMainVideoProcessing(QString title, QStringList arguments, QString output,
                                                   ProcessingTexts texts) {
    QPointer<EditorSession> self(this);
    state_.ui.busy = true;
    state_.ui.status = texts.working;
    emit changed();
    try {
        auto running = runFfmpegJob(title, arguments, output);
        const VideoEditorFfmpegResult result = co_await running;
        if (!self) {
            QFile::remove(output);
            co_return;
        }
        if (result.success && QFileInfo(output).size() > 0) {
            // loadProcessedPreview writes the done status itself, so just the message remains to
            // be shown here.
            auto loading = loadProcessedPreview(output, texts.done);
            const bool loaded = co_await loading;
            if (!self) co_return;
            if (loaded) showMessage(texts.doneMessage);
        } else {
            QFile::remove(output);
            state_.ui.status = texts.failedStatus;
            debugLog(texts.failedLog + result.logs);
            showMessage(texts.failedMessage);
        }
    } catch (const std::exception& error) {
        // Also reached when FFmpeg succeeded but the player could not open the result, since
        // openMainPlayer throws through loadProcessedPreview.
        QFile::remove(output);
        if (!self) co_return;
        debugLog(texts.errorLog + errorText(error));
        showMessage(texts.errorMessage + errorText(error));
    }
    state_.ui.busy = false;
    emit changed();
}

QCoro::Task<> EditorSession::trimVideo() {
    const std::optional<QString> input = state_.video.activeVideo();
    if (!input) {
        showMessage(kPickVideoFirst);
        co_return;
    }
    if (state_.ui.busy) co_return;
    const double loaded = loadedVideoSeconds();
    // Both ends are held within the loaded video: a range of 5 to 90 s on a 60 s video becomes 5
    // to 60 s, so length is 55.
    const double start = std::clamp(state_.timeline.trimRange.start, 0.0, loaded);
    const double end = std::clamp(state_.timeline.trimRange.end, 0.0, loaded);
    const double length = end - start;
    if (length < 0.7) {
        showMessage(QStringLiteral("El clip debe durar al menos 1 segundo."));
        co_return;
    }
    const QString output = freshWorkFile(QStringLiteral("glimora_clip_"), QStringLiteral(".mp4"));
    // With -ss ahead of the input FFmpeg seeks in the source, and -t then counts from that point.
    // It therefore takes the length, not the end: a range of 5 to 20 s gives -ss 5 and -t 15. The
    // ? in 0:a? lets a video without sound pass.
    QStringList args = QStringList{QStringLiteral("-y"), QStringLiteral("-ss"), formatSeconds(start)} +
                       ffmpegFileInput(*input) + QStringList{QStringLiteral("-t"), formatSeconds(length), QStringLiteral("-map"),
                        QStringLiteral("0:v:0"), QStringLiteral("-map"), QStringLiteral("0:a?")};
    args << mp4CompatVideoArgs();
    // The texts are matched by position: working status, done status, done message, failed status,
    // failed log, failed message, error log, error message. Their order must follow the fields of
    // ProcessingTexts.
    auto running = runMainVideoProcessing(
        QStringLiteral("Recortar video"), args, output,
        {QStringLiteral("Recortando video en HD..."), QStringLiteral("Clip listo. Vista previa actualizada. Puedes compartirlo."),
         QStringLiteral("Video recortado correctamente."), QStringLiteral("No se pudo recortar el video."),
         QStringLiteral("FFmpeg trim error: "),
         QStringLiteral("No se pudo recortar. Probamos otra estrategia en la siguiente versión."),
         QStringLiteral("ERROR VIDEO TRIM: "), QStringLiteral("Error al recortar: ")});
    co_await running;
}

QCoro::Task<> EditorSession::muteVideo() {
    const std::optional<QString> input = state_.video.activeVideo();
    if (!input) {
        showMessage(kPickVideoFirst);
        co_return;
    }
    if (state_.ui.busy) co_return;
    const QString output = freshWorkFile(QStringLiteral("glimora_silent_"), QStringLiteral(".mp4"));
    // Only the picture is mapped, and -an keeps sound out of the new file. As that file becomes
    // the main video, this goes further than setOriginalAudioLevel, which merely changes a level.
    // +faststart moves the MP4 index to the front so playback can begin before the whole file is
    // read.
    QStringList args = QStringList{QStringLiteral("-y")} + ffmpegFileInput(*input) +
                       QStringList{QStringLiteral("-map"), QStringLiteral("0:v:0")};
    args << mp4CompatVideoOnlyArgs() << QStringLiteral("-an") << QStringLiteral("-movflags")
         << QStringLiteral("+faststart");
    auto running = runMainVideoProcessing(
        QStringLiteral("Quitar audio"), args, output,
        {QStringLiteral("Quitando audio del video..."),
         QStringLiteral("Video sin audio listo. Vista previa actualizada. Puedes compartirlo."),
         QStringLiteral("Audio eliminado correctamente."), QStringLiteral("No se pudo quitar el audio."),
         QStringLiteral("FFmpeg mute error: "), QStringLiteral("No se pudo quitar el audio de este video."),
         QStringLiteral("ERROR VIDEO MUTE: "), QStringLiteral("Error al quitar audio: ")});
    co_await running;
}

// --- Music -------------------------------------------------------------------------

QCoro::Task<> EditorSession::pickMusic() {
    // busy and the picker are both tested first, so pickFile is not called through a null pointer.
    if (state_.ui.busy || !services().filePicker) co_return;
    const std::optional<QString> file = services().filePicker->pickFile(
        {QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("ogg")});
    if (!file) co_return;
    auto setting = setMusicFile(*file);
    co_await setting;
}

QCoro::Task<> EditorSession::setMusicFile(QString file) {
    QPointer<EditorSession> self(this);
    state_.ui.busy = true;
    state_.ui.status = QStringLiteral("Analizando duración del audio...");
    emit changed();
    std::optional<double> probed;
    try {
        auto probing = probeMediaAsJob(this, ffmpeg_, QStringLiteral("Leer el audio"), file);
        probed = (co_await probing).durationSeconds;
    } catch (const std::exception& error) {
        // An unreadable length is not fatal: it is logged and the default below takes its place.
        debugLog(QStringLiteral("No pude leer duración del audio: ") + errorText(error));
    }
    if (!self) co_return;
    // No readable length gives 180 s; the rest is held between 1 s and one hour, so 0.4 s becomes
    // 1 and 5400 s becomes 3600.
    const double duration = std::clamp(probed.value_or(180.0), 1.0, 3600.0);
    state_.ui.busy = false;
    // Trim range and offset start afresh with the file, since the old values were measured on
    // other music.
    editAudioSettings([&](EditorAudioState& a) {
        a.musicFile = file;
        a.musicDurationSeconds = duration;
        a.musicTrimRange = {0.0, duration};
        a.musicOffsetSeconds = 0;
    });
    state_.ui.audioTimelineZoom = 1;
    state_.ui.status = QStringLiteral("Audio agregado como borrador. Haz clic en Aplicar para guardarlo en el proyecto.");
    emit changed();
}

void EditorSession::removeMusic() {
    editAudioSettings([](EditorAudioState& a) {
        a.musicFile.reset();
        a.musicOffsetSeconds = 0;
        // The same 180 s that setMusicFile assumes for a file whose length is unknown.
        a.musicDurationSeconds = 180;
    });
    state_.ui.audioTimelineZoom = 1;
    state_.ui.status = QStringLiteral("Audio eliminado del proyecto.");
    emit changed();
}

// --- Original sound ------------------------------------------------------------------

std::optional<QString> EditorSession::originalAudioSummary() const {
    if (!state_.video.activeVideo()) return std::nullopt;
    const double volume = effectiveAudioSettings().videoVolume;
    // Up to 0.001 the level counts as off, which absorbs rounding in a slider's value.
    // setOriginalAudioLevel and the separation below use the same limit.
    if (volume <= 0.001) return QStringLiteral("Audio original desactivado");
    return QStringLiteral("Audio original activo: %1%").arg(std::lround(volume * 100));
}

void EditorSession::showOriginalAudioControls() {
    if (!state_.video.activeVideo()) {
        showMessage(kPickVideoFirst);
        return;
    }
    // The session opens no window of its own; it asks for the sheet by signal.
    emit originalAudioSheetRequested();
}

void EditorSession::setOriginalAudioLevel(double level) {
    editAudioSettings([level](EditorAudioState& a) { a.videoVolume = std::clamp(level, 0.0, 1.0); });
    state_.ui.selectedTool = QStringLiteral("audio");
    state_.ui.status = level <= 0.001
                           ? QStringLiteral("Audio original deshabilitado en la mezcla.")
                           : QStringLiteral("Audio original activado al %1%.").arg(std::lround(level * 100));
    emit changed();
}

// Finds the video clip whose sound is to be detached. A selected video clip wins; for a selected
// original-audio clip it is the video clip of the same file at the same start; failing both, the
// first video clip in track order is taken, so a selection of another kind still gives a source.
std::optional<ClipRef> EditorSession::separationSource() const {
    const EditorTimelineState& t = state_.timeline;
    const auto selected = t.selectedClip();
    if (selected && selected->type() == TimelineClipType::video) return ClipRef{*t.selectedTrackId, selected->id()};
    if (selected && selected->type() == TimelineClipType::originalAudio) {
        for (const TimelineTrack& track : t.tracks) {
            if (!track.isVideo()) continue;
            for (const TimelineClip& c : track.clips()) {
                // Starts are compared with a tolerance of 0.01 s because they are floating-point
                // sums: 12.000 and 12.004 match, 12.000 and 12.020 do not.
                if (c.type() == TimelineClipType::video && c.sourceFile() == selected->sourceFile() &&
                    std::abs(c.startSeconds() - selected->startSeconds()) < 0.01) {
                    return ClipRef{track.id(), c.id()};
                }
            }
        }
    }
    for (const TimelineTrack& track : t.tracks) {
        if (!track.isVideo()) continue;
        for (const TimelineClip& c : track.clips()) {
            if (c.type() == TimelineClipType::video) return ClipRef{track.id(), c.id()};
        }
    }
    return std::nullopt;
}

QCoro::Task<> EditorSession::separateOriginalAudioFromSelectedVideo() {
    if (state_.ui.busy) co_return;
    const std::optional<ClipRef> source = separationSource();
    // No source, a missing track and a missing clip all end as an empty clip, so the one test
    // below covers them.
    const auto track = source ? state_.timeline.trackById(source->trackId) : std::nullopt;
    const auto clip = track ? track->clipById(source->clipId) : std::nullopt;
    if (!clip || !clip->sourceFile()) {
        showMessage(QStringLiteral("Selecciona el video cuyo audio quieres separar."));
        co_return;
    }
    // Only this clip's own sound is detached; a clip already silent has
    // nothing left to give.
    if (state_.timeline.originalAudioRemoved() || state_.audio.videoVolume <= 0.001 || clip->muted()) {
        showMessage(QStringLiteral("Este video ya no tiene audio original disponible para separar."));
        co_return;
    }
    QPointer<EditorSession> self(this);
    state_.ui.busy = true;
    state_.ui.status = QStringLiteral("Separando audio del video...");
    emit changed();
    const QString output = freshWorkFile(QStringLiteral("vorela_audio_separado_"), QStringLiteral(".wav"));
    try {
        // The sound of the whole file is extracted, not just the clip's stretch, so the clip's
        // trim values fit the WAV unchanged: a clip trimmed to 3–8 s in the video uses 3–8 s of
        // the WAV. 0:a:0 has no ?, so a video without sound makes FFmpeg fail and leads to the
        // message below.
        const QStringList args = QStringList{QStringLiteral("-y")} + ffmpegFileInput(*clip->sourceFile()) +
                                  QStringList{QStringLiteral("-vn"),
                                  QStringLiteral("-map"), QStringLiteral("0:a:0"), QStringLiteral("-c:a"),
                                  QStringLiteral("pcm_s16le")};
        auto running = runFfmpegJob(QStringLiteral("Separar audio"), args, output);
        const VideoEditorFfmpegResult result = co_await running;
        if (!self) {
            QFile::remove(output);
            co_return;
        }
        if (result.success && QFileInfo(output).size() > 0) {
            // The source length comes from the clip if it is known, else from a probe, and as a
            // last resort from the clip's own duration.
            double sourceDuration = clip->sourceDurationSeconds().value_or(0);
            if (sourceDuration <= 0) {
                auto probing = probeMediaAsJob(this, ffmpeg_, QStringLiteral("Leer el video"), *clip->sourceFile());
                sourceDuration = (co_await probing).durationSeconds.value_or(clip->durationSeconds());
                if (!self) co_return;
            }
            const QString stamp = QString::number(state_.timeline.takeMillisStamp());
            // Start, duration and trim are those of the video clip, which keeps the detached sound
            // in step with the picture.
            const TimelineClip detached =
                TimelineClip({.id = kDetachedAudioPrefix + stamp,
                              .type = TimelineClipType::music,
                              .name = clip->name() + kDetachedAudioNameSuffix,
                              .sourceFile = output,
                              .startSeconds = clip->startSeconds(),
                              .durationSeconds = clip->durationSeconds(),
                              .sourceDurationSeconds = sourceDuration,
                              .trimStartSeconds = clip->trimStartSeconds(),
                              .trimEndSeconds = clip->effectiveTrimEnd()})
                    .normalized();
            const ClipRef from = *source;
            // The clip is looked up again because it may have been edited or removed during the
            // FFmpeg run. If it is gone nothing is muted, yet the detached track is added. Muting
            // and adding form one edit, so the sound is not left playing twice in between.
            perform([&](EditorProject& p) {
                const auto current = p.timeline.trackById(from.trackId);
                const auto videoClip = current ? current->clipById(from.clipId) : std::nullopt;
                if (videoClip) p.timeline.updateClip(videoClip->copyWith({.muted = true}), from.trackId);
                p.timeline.editedTrackIds.insert(kOriginalAudioTrack);
                p.timeline.addIndependentAudioTrack(detached);
            });
            state_.ui.selectedTool = QStringLiteral("audio");
            state_.ui.status = QStringLiteral(
                "Audio separado. Ahora puedes moverlo, dividirlo, copiarlo, aplicarle efectos o eliminarlo sin modificar "
                "el video.");
            if (from.trackId == kMainVideoTrack) setMainPlayerVolume(state_.audio.videoVolume);
            auto reconciling = reconcileTimelineVideoRuntime();
            if (!self) co_return;
            showMessage(QStringLiteral("Audio separado en una pista independiente."));
        } else {
            // Nothing in the project refers to the file on this path, so it is removed.
            QFile::remove(output);
            showMessage(QStringLiteral(
                "No se pudo separar el audio. El video podría no contener una pista de audio compatible."));
        }
    } catch (const std::exception& error) {
        QFile::remove(output);
        if (!self) co_return;
        debugLog(QStringLiteral("ERROR SEPARANDO AUDIO: ") + errorText(error));
        showMessage(QStringLiteral("Error al separar el audio: ") + errorText(error));
    }
    state_.ui.busy = false;
    emit changed();
}

// --- Overlay layers ------------------------------------------------------------------

QCoro::Task<> EditorSession::pickSecondaryVideo(bool createNewLayer) {
    if (state_.ui.busy) co_return;
    // An overlay needs a main picture beneath it, and the render plan decides whether there is
    // one.
    if (!EditorRenderEngine::plan(state_, loadedVideoSeconds()).hasVideo()) {
        showMessage(QStringLiteral("Primero agrega un video principal."));
        co_return;
    }
    const std::optional<QString> file = chooseVideoFile();
    if (!file) co_return;
    auto adding = addSecondaryVideoFile(*file, createNewLayer);
    co_await adding;
}

// Adds a file as an overlay clip and returns the new clip's id, or nullopt on failure. The file is
// opened or probed before the project is touched, so an unreadable one leaves the timeline
// unchanged. The light preview copy is made afterwards, without holding up the return.
QCoro::Task<std::optional<QString>> EditorSession::addSecondaryVideoFile(QString file, bool createNewLayer) {
    QPointer<EditorSession> self(this);
    state_.ui.busy = true;
    state_.ui.status = QStringLiteral("Analizando nueva capa de video...");
    emit changed();
    std::optional<QString> added;
    // Holds the new player until clipPlayers_ has it. It stands outside the try block so that the
    // catch can retire a player that was not handed over.
    QPointer<VideoPlayer> player;
    try {
        if (!QFileInfo(file).isFile()) throw std::runtime_error("el archivo no existe");
        double duration = 0.5;
        QSize picture;
        if (VideoPlayer* made = makePlayer()) {
            player = made;
            player->open(file);
            auto initializing = player->initialize();
            const bool ready = co_await initializing;
            if (!self) co_return std::nullopt;
            if (!player || !ready) throw std::runtime_error("el reproductor no pudo abrir el archivo");
            // Overlays may be as short as 0.5 s, where the main video is held to at least 1 s; the
            // probe branch uses the same minimum.
            duration = playerSeconds(player->durationMs(), 0.5);
            picture = player->naturalSize();
            player->setLooping(false);
            player->setVolume(std::clamp(state_.audio.videoVolume, 0.0, 1.0));
        } else {
            auto probing = probeMediaAsJob(this, ffmpeg_, QStringLiteral("Leer la capa de video"), file);
            const ProbedVideo probed = co_await probing;
            if (!self) co_return std::nullopt;
            if (!probed.durationSeconds) throw std::runtime_error("no se pudo leer la duración del video");
            duration = std::max(0.5, *probed.durationSeconds);
            // Without a player the probed frame size takes the place of naturalSize; it later
            // decides whether a proxy is needed.
            if (probed.picture) picture = probed.picture->codedSize;
        }
        const auto selected = state_.timeline.selectedTrack();
        // The clip joins the selected track if that is a video track other than the main one and
        // no new layer was asked for. In the other cases target stays empty and the call below
        // asks for a new layer.
        const std::optional<QString> target =
            !createNewLayer && selected && selected->isVideo() && selected->id() != kMainVideoTrack
                ? std::optional<QString>(selected->id())
                : std::nullopt;
        // The playhead is read after the wait, so the clip starts where it stands now, not where
        // it stood when the file was chosen.
        const double start = std::max(0.0, state_.playback.previewPlayheadSeconds);
        QString clipId;
        perform([&](EditorProject& p) {
            clipId = p.timeline.addSecondaryVideo(createNewLayer || !target, file, target, duration, start);
        });
        added = clipId;
        if (player) {
            clipPlayers_.insert(clipId, player);
            // The map has the player from here on; clearing the local pointer keeps the catch from
            // retiring a player in use.
            player.clear();
        }
        state_.ui.status = QStringLiteral("Capa agregada. Optimizando vista previa en segundo plano...");
        // This has to follow perform, because the overlay tasks drop their results when the clip
        // id is not in the timeline.
        if (const auto clip = timelineClipById(clipId)) startOverlayMedia(*clip, picture);
    } catch (const std::exception& error) {
        if (!self) co_return std::nullopt;
        retirePlayer(player);
        // The message carries the reason, while the shared lines below clear busy and return an
        // empty id.
        showMessage(QStringLiteral("No pude leer la nueva capa de video: ") + errorText(error));
    }
    state_.ui.busy = false;
    emit changed();
    co_return added;
}

}  // namespace vorela
