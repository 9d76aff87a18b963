// Censored copies in the preview: after the automatic face censor, a clip
// plays the session's censored copy of its part (a stretch of its file
// starting later than the file itself, hence the offset of its player)
// instead of the uncensored file, until it loses the censor or leaves the
// stretch the copy holds.

#include <QSet>
#include <algorithm>

#include "core/platform/video_player.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

// Lets position and seek arithmetic treat both kinds of player alike: one that plays the clip's
// own file is not in the map and gets 0.
double PlaybackController::sourceOffsetOf(const VideoPlayer* player) const {
    if (!player) return 0;
    for (const CensoredPlayback& censored : censoredPlayers_)
        if (censored.player.data() == player) return censored.sourceOffsetSeconds;
    return 0;
}

QString PlaybackController::censoredCopyPlayedFor(const QString& clipId) const {
    const auto it = censoredPlayers_.constFind(clipId);
    // The entry alone is no proof. It counts while its player is still the one the session holds
    // for the clip; after a replacement the answer is empty.
    if (it == censoredPlayers_.cend() || !it->player || it->player.data() != playerForClip(clipId)) return {};
    return it->file;
}

void PlaybackController::followCensoredPreviews() {
    const EditorProject& project = session_.project();
    QList<TimelineClip> clips = EditorRenderEngine::mainSequence(project);
    for (const TimelineTrack& track : project.timeline.tracks) {
        if (!track.isVideo() || track.id() == timeline_ids::kMainVideoTrack) continue;
        for (const TimelineClip& clip : track.clips())
            if (clip.type() == TimelineClipType::video && clip.sourceFile()) clips << clip;
    }
    QSet<QString> present;
    for (const TimelineClip& clip : std::as_const(clips)) {
        present.insert(clip.id());
        // A copy is still opening for this clip; showCensoredCopy runs this pass again when it is
        // done.
        if (pendingCensoredPlayers_.contains(clip.id())) continue;
        const std::optional<EditorSession::CensoredPreviewCopy> wanted = session_.censoredPreviewFor(clip);
        const QString played = censoredCopyPlayedFor(clip.id());
        if (wanted) {
            if (played != wanted->file) {
                auto showing = showCensoredCopy(clip, wanted->file, wanted->sourceOffsetSeconds);
                Q_UNUSED(showing);
            }
            continue;
        }
        if (!censoredPlayers_.contains(clip.id())) continue;
        // Dropped before the restore, so that a pass started meanwhile does not restore the same
        // clip twice.
        censoredPlayers_.remove(clip.id());
        if (played.isEmpty()) continue;  // someone else gave the clip a player since
        auto restoring = restoreClipPicture(clip);
        Q_UNUSED(restoring);
    }
    // Entries of clips that left the project would otherwise stay, as the loop above visits
    // present clips only.
    for (auto it = censoredPlayers_.begin(); it != censoredPlayers_.end();) {
        if (!present.contains(it.key())) it = censoredPlayers_.erase(it);
        else ++it;
    }
}

// Clip and file are taken by value, because the coroutine goes on after the caller's loop has
// ended.
QCoro::Task<> PlaybackController::showCensoredCopy(TimelineClip clip, QString file, double sourceOffsetSeconds) {
    QPointer<PlaybackController> self(this);
    const QString id = clip.id();
    pendingCensoredPlayers_.insert(id);
    auto replacing = replaceVideoClipPreviewController(clip, file, sourceOffsetSeconds);
    const bool shown = co_await replacing;
    // The controller can be destroyed during the wait; no member may be touched before this test.
    if (!self) co_return;
    // Cleared before the pass below, which would otherwise skip this clip and miss a change of the
    // wanted copy.
    pendingCensoredPlayers_.remove(id);
    if (!shown) censoredPlayers_.remove(id);
    // The project may have moved on while the copy opened.
    followCensoredPreviews();
}

QCoro::Task<> PlaybackController::restoreClipPicture(TimelineClip clip) {
    // An effect preview goes before the plain picture, so a clip that has one gets it back on any
    // track.
    const QString effect = session_.effectPreviewFiles().value(clip.id());
    if (!effect.isEmpty()) {
        auto replacing = replaceVideoClipPreviewController(clip, effect);
        co_await replacing;
        co_return;
    }
    const QList<TimelineClip> sequence = EditorRenderEngine::mainSequence(session_.project());
    const bool main = std::any_of(sequence.begin(), sequence.end(), [&](const TimelineClip& c) { return c.id() == clip.id(); });
    if (main) {
        session_.dropClipPlayer(clip.id());
        // Forgetting the last clip makes the sync treat this one as newly entered, so the player
        // that now serves it is placed and given its volume even in mid-playback.
        lastMainSequenceClipId_.reset();
        syncMainSequencePreview(isPlaying(), playheadSeconds());
        co_return;
    }
    const QString proxy = session_.secondaryProxyFiles().value(clip.id());
    // Overlay clips prefer their proxy file and fall back to the source file when there is none.
    auto replacing = replaceVideoClipPreviewController(clip, proxy.isEmpty() ? *clip.sourceFile() : proxy);
    co_await replacing;
}

}  // namespace vorela
