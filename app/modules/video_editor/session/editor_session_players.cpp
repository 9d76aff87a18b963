// Preview players of the editor session: the main player and one player per
// overlay clip, kept in step with the timeline.

#include <QFile>
#include <QSet>
#include <algorithm>

#include "core/platform/services.h"
#include "core/platform/video_player.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

// Keeps one preview player for the main video and one for each video clip on the other video
// tracks. Players come from an optional platform factory, so each caller handles null; a made
// player is released from its unique_ptr because the session has become its QObject parent. The
// two coroutines open a player, wait for it to initialize, then check again that the session, the
// player and the project state still match before using it. Replaced or unwanted players are
// retired, not deleted on the spot.
VideoPlayer* EditorSession::makePlayer() {
    if (!services().makeVideoPlayer) return nullptr;
    std::unique_ptr<VideoPlayer> made = services().makeVideoPlayer();
    if (!made) return nullptr;
    made->setParent(this);
    return made.release();
}

void EditorSession::retirePlayer(VideoPlayer* player) {
    // A view or a suspended step may still hold it: it goes with the next
    // turn of the event loop, and everyone holds it through a QPointer.
    if (!player) return;
    // Deletion comes later, so pausing here is what stops playback now.
    player->pause();
    player->deleteLater();
}

// Drops everything kept under the clip id. An id with no player is fine: take() then yields a null
// pointer, which retirePlayer ignores. The proxy is also removed from disk, not just from the map.
void EditorSession::retireClipPlayer(const QString& clipId) {
    retirePlayer(clipPlayers_.take(clipId));
    secondaryThumbnails_.remove(clipId);
    if (const QString proxy = secondaryProxyFiles_.take(clipId); !proxy.isEmpty()) QFile::remove(proxy);
}

void EditorSession::setMainPlayerVolume(double volume) {
    // Before initialization the volume is not forwarded; reopenMainVideo sets it once the player
    // is ready.
    if (VideoPlayer* player = mainPlayer(); player && player->isInitialized()) {
        player->setVolume(std::clamp(volume, 0.0, 1.0));
    }
}

QCoro::Task<> EditorSession::reopenMainVideo() {
    QPointer<EditorSession> self(this);
    retirePlayer(state_.media.controller);
    // Cleared before the path is looked at, so the controller stays null when there is no active
    // video or no player can be made.
    state_.media.controller.clear();
    const std::optional<QString> path = state_.video.activeVideo();
    mainPlayerPath_ = path;
    VideoPlayer* made = path ? makePlayer() : nullptr;
    if (!made) co_return;
    QPointer<VideoPlayer> player(made);
    state_.media.controller = player;
    player->open(*path);
    auto initializing = player->initialize();
    const bool ready = co_await initializing;
    // While this was suspended the session may have been destroyed, or another call may have put a
    // different player in the controller. Only the call whose player is still current goes on.
    if (!self || !player || state_.media.controller != player) co_return;
    if (!ready) {
        debugLog(QStringLiteral("No pude abrir el video principal: ") + *path);
        co_return;
    }
    player->setVolume(std::clamp(effectiveAudioSettings().videoVolume, 0.0, 1.0));
    player->setLooping(false);
    player->pause();
    emit changed();
}

QCoro::Task<> EditorSession::reconcileTimelineVideoRuntime() {
    QPointer<EditorSession> self(this);
    const int generation = projectGeneration_;
    // Clips on the main track are left out because the main player covers them. Disabled and muted
    // clips still count: they get a player at volume 0.
    QHash<QString, TimelineClip> wanted;
    for (const TimelineTrack& track : state_.timeline.tracks) {
        if (!track.isVideo() || track.id() == timeline_ids::kMainVideoTrack) continue;
        for (const TimelineClip& clip : track.clips()) {
            if (clip.type() == TimelineClipType::video && clip.sourceFile()) wanted.insert(clip.id(), clip);
        }
    }
    // A clip can have a proxy or a thumbnail without a player, so the ids of all three maps are
    // joined before looking for leftovers.
    QSet<QString> known(clipPlayers_.keyBegin(), clipPlayers_.keyEnd());
    for (auto it = secondaryProxyFiles_.keyBegin(); it != secondaryProxyFiles_.keyEnd(); ++it) known.insert(*it);
    for (auto it = secondaryThumbnails_.keyBegin(); it != secondaryThumbnails_.keyEnd(); ++it) known.insert(*it);
    for (const QString& id : known) {
        if (wanted.contains(id)) continue;
        // A main clip with an effect preview or a censored copy keeps the
        // player that plays it.
        const std::optional<TimelineClip> clip = timelineClipById(id);
        if (clip && (effectPreviewFiles_.contains(id) || censoredPreviewFor(*clip))) continue;
        retireClipPlayer(id);
    }
    // keys() returns a separate list, so dropping entries inside the loop does not disturb the
    // iteration.
    for (const QString& id : effectPreviewFiles_.keys()) {
        if (!timelineClipById(id)) dropEffectPreviewFile(id);
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QString id = it.key();
        const TimelineClip clip = it.value();
        // The pending set covers the time between making a player and storing it; without it, an
        // overlapping run would open a second player for the same clip.
        if (clipPlayers_.contains(id) || pendingClipPlayers_.contains(id)) continue;
        VideoPlayer* made = makePlayer();
        if (!made) co_return;
        QPointer<VideoPlayer> player(made);
        pendingClipPlayers_.insert(id);
        player->open(*clip.sourceFile());
        auto initializing = player->initialize();
        const bool ready = co_await initializing;
        if (!self) co_return;
        // Cleared ahead of the checks below, so a clip that fails here can be tried again by a
        // later run.
        pendingClipPlayers_.remove(id);
        if (!player) continue;
        // The clip may have been deleted, or the project generation may have moved on, during the
        // wait; the new player is then retired instead of stored.
        if (!ready || projectGeneration_ != generation || !timelineClipById(id)) {
            if (!ready) debugLog(QStringLiteral("No pude preparar el clip ") + id + QStringLiteral(": el video no abrió"));
            retirePlayer(player);
            continue;
        }
        player->setLooping(false);
        // Session volume times clip volume, kept within 0 to 1: 0.8 and 0.5 give 0.4, while 0.8
        // and 1.5 give 1.2, cut to 1.0.
        const double volume = clip.enabled() && !clip.muted()
                                  ? std::clamp(state_.audio.videoVolume * clip.volume(), 0.0, 1.0)
                                  : 0.0;
        player->setVolume(volume);
        clipPlayers_.insert(id, player);
    }
    if (self) emit changed();
}

std::optional<TimelineClip> EditorSession::timelineClipById(const QString& id) const {
    for (const TimelineTrack& track : state_.timeline.tracks) {
        if (auto clip = track.clipById(id)) return clip;
    }
    return std::nullopt;
}

}  // namespace vorela
