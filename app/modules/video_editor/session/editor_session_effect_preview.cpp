// Audio-effect previews of the editor session: the clip's sound rendered
// with its effects into a work file that the preview plays instead, and the
// clip players that play such files.

#include <QFile>
#include <QFileInfo>

#include "core/platform/debug_log.h"
#include "core/platform/video_player.h"
#include "modules/video_editor/services/audio_effects.h"
#include "modules/video_editor/services/export_presets.h"
#include "modules/video_editor/services/video_work_files.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

// Renders a clip's sound through its audio effects into a fresh work file, and keeps two maps by
// clip id: the effect files and the clip players. renderAudioEffectPreview just returns the path,
// or nullopt on failure or cancel; registering it is the part of setEffectPreviewFile, after which
// the session deletes the file when it is replaced or dropped. A replaced or dropped player goes
// to retirePlayer in the same way. The player functions emit changed(), while the file functions
// leave that to their callers.
QCoro::Task<std::optional<QString>> EditorSession::renderAudioEffectPreview(TimelineClip clip) {
    QPointer<EditorSession> self(this);
    if (!clip.sourceFile() || !QFileInfo(*clip.sourceFile()).isFile()) co_return std::nullopt;
    const bool video = clip.type() == TimelineClipType::video;
    const QString output = freshWorkFile(QStringLiteral("gl_effect_preview_") + clip.id() + QStringLiteral("_"),
                                         video ? QStringLiteral(".mp4") : QStringLiteral(".m4a"));
    // A clip shorter than 0.1 s is filtered as 0.1 s, so the filter is not built for a zero or
    // negative length.
    const QString filter = audioEffectFilter(clip.audioEffects(), std::max(0.1, clip.durationSeconds()),
                                             clip.audioEchoStrength(), clip.fadeInSeconds(), clip.fadeOutSeconds(),
                                             clip.trimStartSeconds());
    const QString source = *clip.sourceFile();
    QList<QStringList> attempts;
    if (video) {
        // The first attempt copies the picture unchanged, which is fast. The second encodes it
        // anew and is tried when the copy fails, for instance because MP4 cannot hold the source's
        // codec.
        attempts << QStringList{"-y", "-i", source, "-map", "0:v:0", "-map", "0:a:0?", "-c:v", "copy", "-af", filter,
                                "-c:a", "aac", "-b:a", "160k", "-movflags", "+faststart"};
        attempts << (QStringList{"-y", "-i", source, "-map", "0:v:0", "-map", "0:a:0?", "-af", filter} +
                     mp4CompatVideoArgs());
    } else {
        attempts << QStringList{"-y", "-i", source, "-af", filter, "-c:a", "aac", "-b:a", "160k"};
    }
    QString logs;
    for (const QStringList& arguments : std::as_const(attempts)) {
        try {
            auto running = runFfmpegJob(QStringLiteral("Vista previa de efecto"), arguments, output);
            const VideoEditorFfmpegResult result = co_await running;
            if (!self) {
                QFile::remove(output);
                co_return std::nullopt;
            }
            // Cancelling ends the loop, as an exception does; an ordinary FFmpeg failure or an
            // empty file goes on to the next attempt.
            if (result.cancelled) break;
            if (result.success && QFileInfo(output).size() > 0) co_return output;
            logs = result.logs;
        } catch (const std::exception& error) {
            if (!self) co_return std::nullopt;
            logs = QString::fromUtf8(error.what());
            break;
        }
    }
    QFile::remove(output);
    debugLog(QStringLiteral("Preview de efecto falló: ") + logs);
    co_return std::nullopt;
}

void EditorSession::setEffectPreviewFile(const QString& clipId, const QString& file) {
    const QString previous = effectPreviewFiles_.value(clipId);
    effectPreviewFiles_.insert(clipId, file);
    // Registering the same path again must not delete it, since the map now points to that very
    // file.
    if (!previous.isEmpty() && previous != file) QFile::remove(previous);
}

void EditorSession::dropEffectPreviewFile(const QString& clipId) {
    const QString previous = effectPreviewFiles_.take(clipId);
    if (!previous.isEmpty()) QFile::remove(previous);
}

void EditorSession::dropEffectPreviews() {
    for (const QString& file : std::as_const(effectPreviewFiles_)) QFile::remove(file);
    effectPreviewFiles_.clear();
}

void EditorSession::adoptClipPlayer(const QString& clipId, VideoPlayer* player) {
    if (!player) return;
    player->setParent(this);
    VideoPlayer* previous = clipPlayers_.value(clipId).data();
    clipPlayers_.insert(clipId, player);
    // The map already holds the new player here, so the old one is no longer reachable by clip id
    // when it is retired.
    if (previous && previous != player) retirePlayer(previous);
    emit changed();
}

void EditorSession::dropClipPlayer(const QString& clipId) {
    if (!clipPlayers_.contains(clipId)) return;
    retirePlayer(clipPlayers_.take(clipId));
    emit changed();
}

}  // namespace vorela
