// Audio-effect previews in the preview: after a clip's effects change, its
// sound is rendered with them and the preview plays that file for the clip
// (a video clip through a player of its own, music through the music
// player).

#include <QFile>
#include <QFileInfo>

#include "core/platform/debug_log.h"
#include "core/platform/services.h"
#include "core/platform/video_player.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

namespace {

// The wait begins at the first noted change and later changes don't extend it, because
// watchEffectChanges leaves a running timer alone. The same delay spaces the retries while the
// session is busy.
constexpr int kEffectChangeSettleMs = 300;

// Fades of a millisecond or less count as none. An echo strength alone doesn't count either; the
// effect list or a fade must be present.
bool hasAudibleEffects(const TimelineClip& clip) {
    return !clip.audioEffects().isEmpty() || clip.fadeInSeconds() > 0.001 || clip.fadeOutSeconds() > 0.001;
}

// What the rendered preview depends on.
QString effectSignature(const TimelineClip& clip) {
    // An empty signature stands for "no effects", so trimming a clip without effects doesn't look
    // like a change.
    if (!hasAudibleEffects(clip)) return {};
    // The clip's position on the timeline is left out, so moving a clip renders nothing anew,
    // while a new trim start or duration does.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(clip.audioEffects().join(u','), clip.sourceFile().value_or(QString()))
        .arg(clip.fadeInSeconds())
        .arg(clip.fadeOutSeconds())
        .arg(clip.audioEchoStrength())
        .arg(clip.trimStartSeconds())
        .arg(clip.durationSeconds());
}

}  // namespace

void PlaybackController::watchEffectChanges() {
    QHash<QString, QString> signatures;
    for (const TimelineTrack& track : session_.project().timeline.tracks) {
        for (const TimelineClip& clip : track.clips()) {
            if (clip.type() == TimelineClipType::originalAudio || !clip.sourceFile()) continue;
            signatures.insert(clip.id(), effectSignature(clip));
        }
    }
    // The signatures are stored without queuing anything, so opening a project doesn't render a
    // preview for each clip that already has effects.
    if (session_.projectGeneration() != effectGeneration_) {
        // Another project: its clips are taken as they are.
        effectGeneration_ = session_.projectGeneration();
        effectSignatures_ = signatures;
        pendingEffectClips_.clear();
        return;
    }
    // A clip not seen before yields an empty previous signature: added with effects it is queued,
    // added without them it isn't. Removing the last effect also queues the clip, so that its
    // preview gets withdrawn.
    for (auto it = signatures.cbegin(); it != signatures.cend(); ++it) {
        const QString before = effectSignatures_.value(it.key());
        if (before != it.value() && (!before.isEmpty() || !it.value().isEmpty())) pendingEffectClips_.insert(it.key());
    }
    effectSignatures_ = signatures;
    if (!pendingEffectClips_.isEmpty() && !effectSettle_.isActive()) effectSettle_.start(kEffectChangeSettleMs);
}

void PlaybackController::preparePendingEffectPreviews() {
    // The pending set stays untouched here, so the retry finds the same clips.
    if (session_.state().ui.busy) {
        effectSettle_.start(kEffectChangeSettleMs);  // after the running job
        return;
    }
    // Copied and emptied before the loop, so a clip noted while the loop runs stays queued for the
    // next round.
    const QStringList ids(pendingEffectClips_.begin(), pendingEffectClips_.end());
    pendingEffectClips_.clear();
    for (const QString& id : ids) {
        if (const std::optional<TimelineClip> clip = session_.timelineClipById(id)) {
            // A QCoro task runs at once up to its first suspension, so a render has already marked
            // the session busy when the check below looks. A clip that needs no render leaves it
            // idle and the loop goes on. With a, b and c queued, if b starts a render, c goes back
            // into the set and the timer starts again.
            auto preparing = prepareAudioEffectPreview(*clip);
            Q_UNUSED(preparing);
            if (session_.state().ui.busy) {
                // One render at a time: the rest follow it.
                for (const QString& rest : ids.mid(ids.indexOf(id) + 1)) pendingEffectClips_.insert(rest);
                if (!pendingEffectClips_.isEmpty()) effectSettle_.start(kEffectChangeSettleMs);
                return;
            }
        }
    }
}

// The clip is taken by value because the coroutine outlives the caller's copy. After each wait the
// controller and the session may be gone, hence the guards.
QCoro::Task<> PlaybackController::prepareAudioEffectPreview(TimelineClip clip) {
    QPointer<PlaybackController> self(this);
    if (!clip.sourceFile() || !QFileInfo(*clip.sourceFile()).isFile()) co_return;
    const bool video = clip.type() == TimelineClipType::video;
    // A clip that plays a censored copy keeps it: the preview shows the
    // censored picture (with the copy's plain sound) before the effect.
    if (video && !censoredCopyPlayedFor(clip.id()).isEmpty()) co_return;
    if (!hasAudibleEffects(clip)) {
        session_.dropEffectPreviewFile(clip.id());
        if (video) {
            const QList<TimelineClip> sequence = EditorRenderEngine::mainSequence(session_.project());
            // A main clip without effects falls back to the main player once its own is dropped.
            // An overlay clip has no such fallback, so it gets a new player on its source file.
            const bool main = std::any_of(sequence.begin(), sequence.end(),
                                          [&](const TimelineClip& c) { return c.id() == clip.id(); });
            if (main) {
                session_.dropClipPlayer(clip.id());
                syncMainSequencePreview(isPlaying(), playheadSeconds());
            } else {
                auto replacing = replaceVideoClipPreviewController(clip, *clip.sourceFile());
                co_await replacing;
            }
        }
        if (self) syncLiveMusicPreview();
        co_return;
    }
    // The session is held apart from this controller, so the work after the render can finish and
    // clear the busy state even if the controller is destroyed meanwhile.
    EditorSession* session = &session_;
    QPointer<EditorSession> sessionGuard(session);
    // Stays set until the end of the coroutine, player replacement included;
    // preparePendingEffectPreviews relies on it to run one render at a time.
    session->setBusy(true);
    session->setStatus(QStringLiteral("Preparando vista previa de ") + clip.name() + QStringLiteral("..."));
    auto rendering = session->renderAudioEffectPreview(clip);
    const std::optional<QString> output = co_await rendering;
    if (!sessionGuard) co_return;
    if (output && QFileInfo(*output).isFile()) {
        // Stays true for music, which needs no player of its own here.
        bool ready = true;
        if (video && self) {
            auto replacing = replaceVideoClipPreviewController(clip, *output);
            ready = co_await replacing;
        }
        if (!sessionGuard) co_return;
        // The file is registered with the session after its player has opened it. If the player
        // failed or the controller is gone, nothing will play the file, so it is deleted.
        if (!ready || !self) {
            QFile::remove(*output);
        } else {
            session->setEffectPreviewFile(clip.id(), *output);
            session->setStatus(QStringLiteral("Efecto visible y guardado en ") + clip.name() + QStringLiteral("."));
            if (self) syncLiveMusicPreview();
        }
    } else {
        session->postMessage(QStringLiteral("El efecto quedó guardado, pero no pude generar su vista previa."));
    }
    session->setBusy(false);
}

QCoro::Task<bool> PlaybackController::replaceVideoClipPreviewController(TimelineClip clip, QString file,
                                                                        double sourceOffsetSeconds) {
    QPointer<PlaybackController> self(this);
    if (!services().makeVideoPlayer) co_return false;
    std::unique_ptr<VideoPlayer> made = services().makeVideoPlayer();
    if (!made) co_return false;
    // Owned by this controller as its parent from the next line on, so the player can't leak if
    // the controller goes away while the file opens.
    QPointer<VideoPlayer> player(made.release());
    player->setParent(this);
    player->open(file);
    auto initializing = player->initialize();
    const bool ready = co_await initializing;
    if (!self || !player) {
        if (player) player->deleteLater();
        co_return false;
    }
    if (!ready) {
        debugLog(QStringLiteral("No pude activar preview de efecto para ") + clip.name() +
                 QStringLiteral(": el reproductor no pudo abrir el archivo"));
        player->deleteLater();
        co_return false;
    }
    // Read after the wait, since the playhead may have moved while the file was opening.
    const double t = playheadSeconds();
    const double local = std::clamp(t - clip.startSeconds(), 0.0, std::max(0.0, clip.durationSeconds()));
    // For a clip at 10 s with trim start 2 s, a playhead at 11.5 s gives local 1.5 and source
    // position 3.5 s, if the trim end lies beyond that. With a source offset of 3 s the player is
    // sent to 500 ms.
    const double position = std::clamp(clip.trimStartSeconds() + local, clip.trimStartSeconds(),
                                       std::max(clip.trimStartSeconds(), clip.effectiveTrimEnd()));
    player->setLooping(false);
    player->seekMs(qint64(std::llround(std::max(0.0, position - sourceOffsetSeconds) * 1000)));
    player->setVolume(effectiveVideoClipVolume(clip));
    // Known before the player takes its place, so that the first sync
    // already aims it right.
    if (pendingCensoredPlayers_.contains(clip.id()))
        censoredPlayers_.insert(clip.id(), CensoredPlayback{player, file, sourceOffsetSeconds});
    else
        censoredPlayers_.remove(clip.id());
    session_.adoptClipPlayer(clip.id(), player);
    // The new player takes its place in the running preview at once.
    lastMainSequenceClipId_.reset();
    activeSecondaryClipIds_.remove(clip.id());
    // While the fragment timer runs, the players are synchronised as paused even if isPlaying()
    // holds.
    const bool playing = isPlaying() && !fragmentTimer_->isActive();
    // The session number is read now rather than before the wait, so these steps belong to the
    // playback current at this moment.
    syncMainSequencePreview(playing, t, playbackSession_);
    syncSecondaryVideoPreview(playing, t, playbackSession_);
    co_return true;
}

}  // namespace vorela
