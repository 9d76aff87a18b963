/*
 * Runs the live preview by keeping several players in step with one timeline position. Each tick
 * takes the time from the running main player, or from wall time when that player gives no usable
 * position, and then places the main, overlay and music players around it. Playhead, levels and
 * the playing flag live in the session, while the clock anchor and the state of each follower live
 * here. Starting and stopping raise playbackSession_, by which delayed work sees that it is stale.
 * Operations hold inOperation_ so that their own session changes do not come back in. A music
 * fragment runs on a separate timer, and the syncs leave its players alone meanwhile.
 */
#include "modules/video_editor/controllers/playback_controller.h"

#include <QCoro/QCoroTimer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

#include "core/platform/services.h"
#include "core/platform/video_player.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

namespace {

constexpr int kFragmentTickMs = 120;
// Delay after a start before the music is synced a second time.
constexpr int kSecondMusicSyncMs = 180;
constexpr int kResumeRetryMs = 120;

bool initialized(const VideoPlayer* player) { return player && player->isInitialized(); }

double seconds(qint64 ms) { return double(ms) / 1000.0; }
qint64 millis(double s) { return qint64(std::llround(s * 1000.0)); }

// Where a clip's source is at timeline time t.
double sourceTarget(const TimelineClip& clip, double t) {
    const double low = clip.trimStartSeconds();
    const double high = std::max(low, clip.effectiveTrimEnd());
    // A clip placed at 10 s and trimmed to 3..8 s gives 5 at t = 12. Outside the clip the result
    // stays at the nearer trim edge, so t = 20 gives 8.
    return std::clamp(t - clip.startSeconds() + low, low, high);
}

bool covers(const TimelineClip& clip, double t) {
    // The end is exclusive: where two clips meet at 5 s, t = 5 belongs to the second alone.
    return clip.startSeconds() <= t && t < clip.startSeconds() + clip.durationSeconds();
}

}  // namespace

PlaybackController::PlaybackController(EditorSession& session, QObject* parent)
    : QObject(parent), session_(session) {
    liveTimer_ = new QTimer(this);
    liveTimer_->setInterval(kTickMs);
    connect(liveTimer_, &QTimer::timeout, this, &PlaybackController::tick);
    fragmentTimer_ = new QTimer(this);
    fragmentTimer_->setInterval(kFragmentTickMs);
    connect(fragmentTimer_, &QTimer::timeout, this, [this] {
        if (!isPlaying()) {
            fragmentTimer_->stop();
            return;
        }
        const double elapsed = seconds(nowMs() - fragmentStartedMs_);
        // While the music loads, -1000 keeps the position test below false, and only the elapsed
        // time can end the fragment.
        const double position = initialized(musicPlayer_) && !musicLoading_ ? seconds(musicPlayer_->positionMs()) : -1000;
        // Whichever comes first ends it: the wall time allowed for the fragment or the music
        // reaching its trim end. Both are looked at once per timer interval, so the stop can come
        // up to about 120 ms late.
        if (elapsed >= fragmentLengthSeconds_ ||
            (position >= fragmentEndSeconds_ - 0.02 && position >= fragmentStartSeconds_)) {
            stopAudioPreview();
        }
    });
    effectSettle_.setSingleShot(true);
    connect(&effectSettle_, &QTimer::timeout, this, &PlaybackController::preparePendingEffectPreviews);
    connect(&session_, &EditorSession::changed, this, &PlaybackController::followSessionChange);
    watchEffectChanges();
}

PlaybackController::~PlaybackController() {
    // Work still waiting with an older number counts as stale from here on.
    ++playbackSession_;
    if (musicPlayer_) {
        musicPlayer_->pause();
        // Deleted here and not left to the QObject parent, which removes its children only after
        // the members of this class are gone.
        delete musicPlayer_.data();
    }
}

// --- Clock and state ------------------------------------------------------------

qint64 PlaybackController::nowMs() const { return services().clock->millisecondsSinceEpoch(); }

// True in live playback and during a music fragment alike. Code that means live playback alone
// also has to look at fragmentTimer_.
bool PlaybackController::isPlaying() const { return session_.state().playback.audioPreviewPlaying; }

double PlaybackController::playheadSeconds() const {
    return std::max(0.0, session_.state().playback.previewPlayheadSeconds);
}

double PlaybackController::compositionDurationSeconds() const {
    return EditorRenderEngine::compositionDuration(session_.project(), session_.loadedVideoSeconds());
}

bool PlaybackController::sessionCurrent(std::optional<int> session) const {
    // The paused syncs pass no number and therefore count as current; a number has to match the
    // running session.
    return !session || *session == playbackSession_;
}

// Reads the timeline position off the main player. It gives nothing whenever that player is
// paused, not ready or not yet placed for the active clip, and clockSeconds then goes on by wall
// time.
std::optional<double> PlaybackController::masterSeconds() const {
    if (!isPlaying() || fragmentTimer_->isActive()) return std::nullopt;
    const VideoPlayer* master = activeController_.data();
    if (!activeClip_ || !initialized(master) || !master->isPlaying()) return std::nullopt;
    // The last clip id is set once a sync has placed the player. Until then its position may still
    // belong to the clip before.
    if (lastMainSequenceClipId_ != activeClip_->id()) return std::nullopt;
    const double position = seconds(master->positionMs()) + sourceOffsetOf(master);
    // A position outside the clip's part of its file is not a clock (a seek
    // still on its way, the file's end).
    if (position < activeClip_->trimStartSeconds() - 0.25 || position > activeClip_->effectiveTrimEnd() + 0.5)
        return std::nullopt;
    // A clip at 10 s, trimmed from 3 s, whose copy starts 2 s into the file: a player at 4.5 s is
    // at 6.5 s of the file, which is 13.5 s on the timeline.
    return activeClip_->startSeconds() + position - activeClip_->trimStartSeconds();
}

double PlaybackController::clockSeconds() {
    const EditorPlaybackState& playback = session_.state().playback;
    const qint64 now = nowMs();
    if (const std::optional<double> master = masterSeconds()) {
        // Each reading from the player renews the anchor, so when the player drops out the wall
        // time carries on from the last good position without a jump.
        anchorSeconds_ = *master;
        anchorMs_ = now;
        return *master;
    }
    if (!playback.previewStartedAt) return playheadSeconds();
    // With the anchor at 12 s and 200 ms passed since, the clock says 12.2 s.
    return anchorSeconds_ + seconds(now - anchorMs_);
}

void PlaybackController::setPlayheadInternal(double seconds) {
    session_.updatePlayback([&](EditorPlaybackState& p) { p.previewPlayheadSeconds = std::max(0.0, seconds); });
}

// Stores the new player and clip in any case, but signals only when the player or the clip's
// identity, rotation or flip differs. A change of trim alone is taken over silently, which keeps
// the ticks from signalling each time.
void PlaybackController::publishActive(VideoPlayer* player, const std::optional<TimelineClip>& clip) {
    bool moved = activeController_.data() != player;
    activeController_ = player;
    const auto look = [](const std::optional<TimelineClip>& c) {
        return c ? std::tuple(c->id(), c->rotation(), c->flipHorizontal(), c->flipVertical())
                 : std::tuple(QString(), 0.0, false, false);
    };
    moved = moved || look(activeClip_) != look(clip) || activeClip_.has_value() != clip.has_value();
    activeClip_ = clip;
    if (moved) emit changed();
}

void PlaybackController::followSessionChange() {
    // Session updates made inside an operation arrive here too; without this return a sync would
    // start another one in its midst.
    if (inOperation_) return;
    QScopedValueRollback<bool> guard(inOperation_, true);
    watchEffectChanges();
    followCensoredPreviews();
    const bool timersRunning = liveTimer_->isActive() || fragmentTimer_->isActive();
    if (!isPlaying()) {
        if (timersRunning) {
            // Someone else ended playback (a long job, a new video).
            inOperation_ = false;
            // The stop sets its own guard, syncs the players and signals the change, so nothing is
            // left to do here afterwards.
            stopAudioPreview();
            return;
        }
        // Paused: the players show the project at the playhead as it is now.
        const double t = playheadSeconds();
        syncMainSequencePreview(false, t);
        syncSecondaryVideoPreview(false, t);
        syncLiveMusicPreview();
    } else {
        // Levels may have changed under the running players.
        applyAllVideoPreviewVolumes();
    }
    emit changed();
}

// --- Players ----------------------------------------------------------------------

VideoPlayer* PlaybackController::playerForMainClip(const TimelineClip& clip) const {
    // Clips without a player of their own share the session's main player. Two neighbouring clips
    // can therefore have the same one, and code that pauses or sets levels has to compare players,
    // not clips.
    if (VideoPlayer* own = playerForClip(clip.id())) return own;
    return session_.mainPlayer();
}

VideoPlayer* PlaybackController::playerForClip(const QString& clipId) const {
    return session_.clipPreviewControllers().value(clipId).data();
}

double PlaybackController::effectiveVideoClipVolume(const TimelineClip& clip) const {
    if (clip.muted() || !clip.enabled()) return 0.0;
    // The general video level times the clip's own: 0.5 and 0.8 give 0.4, while 0.8 and 1.5 are
    // held at 1.
    return std::clamp(session_.effectiveAudioSettings().videoVolume * clip.volume(), 0.0, 1.0);
}

// Brings an overlay or music player to the target and says whether a seek was sent. During steady
// playback it also learns how far ahead to aim, since the target moves on while a seek is being
// carried out.
bool PlaybackController::followSeek(FollowerState& follower, double targetSeconds, bool playing, bool entering) {
    VideoPlayer* player = follower.player.data();
    if (!initialized(player)) return false;
    const double position = seconds(player->positionMs());
    const double drift = std::abs(position - targetSeconds);
    const qint64 now = nowMs();
    if (follower.landingTarget && playing && player->isPlaying() && position > *follower.landingTarget + 0.001) {
        // The last seek has landed and the player runs again: it is now
        // off by what the lead missed.
        follower.leadSeconds = std::clamp(follower.leadSeconds + (targetSeconds - position), 0.0, kMaxSeekLeadSeconds);
        // One seek teaches one correction; left set, the same landing would be added again on the
        // next tick.
        follower.landingTarget.reset();
    }
    bool seek = false;
    // A paused or newly entering player is placed at once, with no minimum time since its last
    // seek.
    if (!playing || entering) {
        seek = drift > kPausedToleranceSeconds;
    } else {
        // Corrections under way are spaced out, because a seek needs time to land and a new one on
        // each tick would keep the player from running. A negative lastSeekMs means none was sent
        // yet, so the first need not wait.
        seek = drift > kFollowToleranceSeconds &&
               (follower.lastSeekMs < 0 || now - follower.lastSeekMs >= kCorrectionIntervalMs);
    }
    if (!seek) return false;
    // Only while the master plays on does the seek need to aim ahead.
    const bool lead = playing && steadyPlayback_;
    // The tick sets steadyPlayback_; a start or a jump does not, and there the seek goes to the
    // target itself.
    const double aim = targetSeconds + (lead ? follower.leadSeconds : 0.0);
    player->seekMs(millis(aim));
    // Seeks while paused leave the time stamp alone, so they do not hold up the first correction
    // after the start.
    if (playing) {
        follower.lastSeekMs = now;
        ++playingSeeks_[player];
    }
    if (lead) follower.landingTarget = aim;
    else follower.landingTarget.reset();
    return true;
}

// Finds the main clip under t, makes its player the active one, pauses the others and then seeks,
// sets the level and plays or pauses. The first clip that covers t wins. A null session skips the
// check for stale calls.
void PlaybackController::syncMainSequencePreview(bool playing, double t, std::optional<int> session) {
    const EditorProject& project = session_.project();
    const QList<TimelineClip> sequence = EditorRenderEngine::mainSequence(project);
    if (sequence.isEmpty()) return;
    std::optional<TimelineClip> clip;
    for (const TimelineClip& candidate : sequence) {
        if (covers(candidate, t)) {
            clip = candidate;
            break;
        }
    }
    VideoPlayer* player = clip ? playerForMainClip(*clip) : session_.mainPlayer();
    publishActive(player, clip);
    const bool changedClip = (clip ? std::optional(clip->id()) : std::nullopt) != lastMainSequenceClipId_;

    for (const TimelineClip& other : sequence) {
        VideoPlayer* otherPlayer = playerForMainClip(other);
        // The comparison is by player: a neighbour that shares the main player must not pause it
        // under the clip now playing.
        if (otherPlayer != player && initialized(otherPlayer) && otherPlayer->isPlaying()) otherPlayer->pause();
    }

    if (!clip || !initialized(player)) {
        // With no last clip, the next one found counts as changed and is placed and given its
        // level.
        lastMainSequenceClipId_.reset();
        // In a gap the main player does not run on past its clip.
        if (initialized(player) && player->isPlaying()) player->pause();
        return;
    }
    // Counted in the player's own seconds: 5 s into the file is 3 s into a copy that starts 2 s
    // later.
    const double target = sourceTarget(*clip, t) - sourceOffsetOf(player);
    const double drift = std::abs(seconds(player->positionMs()) - target);
    const qint64 now = nowMs();
    bool seek = false;
    if (!playing || changedClip) {
        // A player already in place is not seeked again (a split of one
        // file plays on without a stall).
        seek = drift > kPausedToleranceSeconds;
    } else {
        // While the clock is read from this same player the drift is close to zero. The seek is
        // there for the times when masterSeconds refuses the position and wall time leads.
        seek = now - lastPlayingSeekMs_ >= kMainCorrectionIntervalMs && drift > kMainDriftSeconds;
    }
    if (seek) {
        player->seekMs(millis(target));
        if (playing) {
            lastPlayingSeekMs_ = now;
            ++playingSeeks_[player];
        }
    }
    // Set on entry and while paused, not on each tick. Level changes during playback come through
    // applyAllVideoPreviewVolumes.
    if (changedClip || !playing) player->setVolume(effectiveVideoClipVolume(*clip));
    // Only live playback of the current session may start the player. A running fragment plays the
    // main player by itself, so neither branch below touches it then.
    const bool run = playing && isPlaying() && sessionCurrent(session) && !fragmentTimer_->isActive();
    if (run) {
        if (!player->isPlaying()) player->play();
    } else if (player->isPlaying() && !fragmentTimer_->isActive()) {
        player->pause();
    }
    lastMainSequenceClipId_ = clip->id();
}

// Places the overlay players the way the main one is placed, except that several can run at once,
// each with its own follower state.
void PlaybackController::syncSecondaryVideoPreview(bool playing, double t, std::optional<int> session) {
    QSet<QString> active;
    const bool run = playing && isPlaying() && sessionCurrent(session) && !fragmentTimer_->isActive();
    for (const TimelineTrack& track : session_.project().timeline.tracks) {
        if (!track.isVideo() || track.id() == timeline_ids::kMainVideoTrack) continue;
        for (const TimelineClip& clip : track.clips()) {
            VideoPlayer* player = playerForClip(clip.id());
            // A clip whose player is not ready stays out of the active set, so it counts as
            // entering once the player is.
            if (!initialized(player)) continue;
            if (!clip.enabled() || !covers(clip, t)) {
                if (player->isPlaying()) player->pause();
                continue;
            }
            active.insert(clip.id());
            FollowerState& follower = overlayFollowers_[clip.id()];
            bool entering = !activeSecondaryClipIds_.contains(clip.id());
            if (follower.player.data() != player) {
                // The learned lead and seek time belonged to the old player, so a new one starts
                // afresh and is placed as if the clip had just entered.
                follower = FollowerState{player, -1};
                entering = true;
            }
            followSeek(follower, sourceTarget(clip, t) - sourceOffsetOf(player), playing, entering);
            if (entering || !playing) player->setVolume(effectiveVideoClipVolume(clip));
            if (run) {
                if (!player->isPlaying()) player->play();
            } else if (player->isPlaying()) {
                player->pause();
            }
        }
    }
    for (auto it = overlayFollowers_.begin(); it != overlayFollowers_.end();) {
        // State is kept as long as the session holds a player for the clip, even while the clip is
        // out of view, so a lead once learned serves the next entry.
        if (!session_.clipPreviewControllers().contains(it.key())) it = overlayFollowers_.erase(it);
        else ++it;
    }
    // Replaced only after the loop, which compares against the set of the previous pass to see
    // which clips are entering.
    activeSecondaryClipIds_ = active;
}

// --- Music --------------------------------------------------------------------------

std::optional<TimelineClip> PlaybackController::activeAddedAudioClipAt(double t) const {
    for (const TimelineTrack& track : session_.project().timeline.tracks) {
        if (!track.isAudio()) continue;
        for (const TimelineClip& clip : track.clips()) {
            // There is one music player, so where music clips overlap only the first in track
            // order is heard.
            if (clip.type() == TimelineClipType::music && clip.enabled() && covers(clip, t)) return clip;
        }
    }
    return std::nullopt;
}

std::optional<QString> PlaybackController::activeAddedAudioPreviewFile(double t) const {
    const std::optional<TimelineClip> clip = activeAddedAudioClipAt(t);
    if (!clip) return std::nullopt;
    // A rendered effect preview of the clip goes before its source file. With neither, the caller
    // gets nothing to play.
    if (const QString preview = session_.effectPreviewFiles().value(clip->id()); !preview.isEmpty()) return preview;
    if (clip->sourceFile() && !clip->sourceFile()->isEmpty()) return clip->sourceFile();
    return std::nullopt;
}

void PlaybackController::openMusicPlayer(const QString& file) {
    // The same player is used for one file after another and is made on first need. If none can be
    // made, the path and the loading flag stay untouched.
    if (!musicPlayer_) {
        if (!services().makeVideoPlayer) return;
        std::unique_ptr<VideoPlayer> made = services().makeVideoPlayer();
        if (!made) return;
        made->setParent(this);
        // The parent set just before owns the player, so the unique_ptr can let go of it.
        musicPlayer_ = made.release();
    }
    musicPreviewSourcePath_ = file;
    musicPreviewActive_ = false;
    // Holds the syncs off the player until loadMusic has finished; the path has to be set before
    // that starts, as it is compared after the wait.
    musicLoading_ = true;
    musicFollower_ = FollowerState{musicPlayer_, -1};
    auto loading = loadMusic(file);
    Q_UNUSED(loading);
}

QCoro::Task<> PlaybackController::loadMusic(QString file) {
    QPointer<PlaybackController> self(this);
    QPointer<VideoPlayer> player = musicPlayer_;
    player->open(file);
    auto initializing = player->initialize();
    const bool ready = co_await initializing;
    // If another file was asked for during the wait, the loading flag now belongs to that later
    // call and must stay set.
    if (!self || !player || musicPreviewSourcePath_ != file) co_return;
    musicLoading_ = false;
    // After a failure the path stays as it is, so the following syncs do not open the same file
    // again on each tick.
    if (!ready) {
        debugLog(QStringLiteral("No pude abrir la música de la vista previa: ") + file);
        co_return;
    }
    player->setLooping(false);
    player->pause();
    if (pendingFragment_) {
        // Copied before the reset, which destroys the stored value.
        const auto fragment = *pendingFragment_;
        pendingFragment_.reset();
        // A fragment stopped or replaced while its file loaded carries an old session number and
        // is dropped without a sound.
        if (fragment.session == playbackSession_ && isPlaying()) startMusicAt(fragment.fromSeconds, fragment.volume);
        co_return;
    }
    syncLiveMusicPreview();
}

void PlaybackController::startMusicAt(double fromSeconds, double volume) {
    if (!initialized(musicPlayer_)) return;
    musicPlayer_->seekMs(millis(fromSeconds));
    musicPlayer_->setVolume(std::clamp(volume, 0.0, 1.0));
    musicPlayer_->play();
    musicPreviewActive_ = true;
}

void PlaybackController::stopMusic() {
    // Otherwise a file that finishes loading later could still start a fragment that has been
    // stopped.
    pendingFragment_.reset();
    if (musicPlayer_ && musicPlayer_->isPlaying()) musicPlayer_->pause();
    musicPreviewActive_ = false;
}

double PlaybackController::musicClipVolume(const TimelineClip& clip) const {
    if (clip.muted()) return 0.0;
    // The canonical music clip sounds at the level the audio panel shows.
    if (clip.id() == timeline_ids::kMusicClip) return std::clamp(session_.effectiveAudioSettings().musicVolume, 0.0, 1.0);
    return std::clamp(clip.volume(), 0.0, 1.0);
}

void PlaybackController::syncLiveMusicPreview() {
    // A fragment has the music player to itself; a sync would pull it away to the playhead.
    if (fragmentTimer_->isActive()) return;
    const double t = playheadSeconds();
    const std::optional<TimelineClip> clip = activeAddedAudioClipAt(t);
    const std::optional<QString> file = activeAddedAudioPreviewFile(t);
    const bool playing = isPlaying();
    VideoPlayer* video = activeController_ ? activeController_.data() : session_.mainPlayer();
    if (!clip || !file || !initialized(video)) {
        // No music under the playhead, nothing to play for it, or no ready video: the sound ends,
        // but the file stays open for the next clip.
        if (musicPreviewActive_ || (musicPlayer_ && musicPlayer_->isPlaying())) stopMusic();
        return;
    }
    if (musicPreviewSourcePath_ != *file || !musicPlayer_) {
        // Loading ends in another sync.
        openMusicPlayer(*file);
        return;
    }
    if (musicLoading_ || !initialized(musicPlayer_)) return;
    const double target = sourceTarget(*clip, t);
    // Past the end of its file the music has nothing to play.
    const double fileEnd = musicPlayer_->durationMs() > 0 ? seconds(musicPlayer_->durationMs()) : 1e9;
    if (!playing) {
        if (musicPlayer_->isPlaying()) musicPlayer_->pause();
        musicPreviewActive_ = false;
        // Waits where the music enters, so that a start is in step at once.
        followSeek(musicFollower_, std::min(target, fileEnd), false, true);
        return;
    }
    // A cleared flag means that the music has just come in, or that previewAt asked for a new
    // placing, and the seek then does not wait.
    const bool entering = !musicPreviewActive_;
    musicPlayer_->setVolume(musicClipVolume(*clip));
    // In a 60 s file the player stops at 59.98 s, so no seek is sent to the very end. The flag
    // stays set because the clip still covers the playhead.
    if (target >= fileEnd - 0.02) {
        if (musicPlayer_->isPlaying()) musicPlayer_->pause();
        musicPreviewActive_ = true;
        return;
    }
    followSeek(musicFollower_, target, true, entering);
    if (!musicPlayer_->isPlaying()) musicPlayer_->play();
    musicPreviewActive_ = true;
    // The music sounds while the main clip under the playhead stands still, so its player is
    // started again.
    if (activeClip_ && covers(*activeClip_, t) && !video->isPlaying()) {
        auto resuming = resumeVideoForLivePreview();
        Q_UNUSED(resuming);
    }
}

QCoro::Task<> PlaybackController::resumeVideoForLivePreview() {
    // The ticks go on while this coroutine waits; the flag keeps them from starting a second one
    // beside it.
    if (!isPlaying() || restoringVideo_) co_return;
    QPointer<PlaybackController> self(this);
    restoringVideo_ = true;
    // Clears the flag on each way out. It goes through self because the controller may be gone
    // when the coroutine ends.
    auto clearFlag = qScopeGuard([self] {
        if (self) self->restoringVideo_ = false;
    });
    const int session = playbackSession_;
    QPointer<VideoPlayer> video = activeController_ ? activeController_.data() : session_.mainPlayer();
    if (!initialized(video)) co_return;
    const std::optional<TimelineClip> clip = EditorRenderEngine::mainClipAt(session_.project(), playheadSeconds());
    video->setVolume(clip ? effectiveVideoClipVolume(*clip)
                          : std::clamp(session_.effectiveAudioSettings().videoVolume, 0.0, 1.0));
    if (isPlaying() && session == playbackSession_) video->play();
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(kResumeRetryMs);
    co_await qCoro(wait).waitForTimeout();
    // Playback may have been stopped or started anew during the wait, and a player paused by that
    // must not be woken.
    if (!self || !isPlaying() || session != playbackSession_) co_return;
    // Second and last try of this call; if the video still stands, a later music sync can ask
    // again.
    if (initialized(video) && !video->isPlaying()) video->play();
}

// --- Transport --------------------------------------------------------------------------

void PlaybackController::previewAt(double t) {
    if (!initialized(session_.mainPlayer())) return;
    QScopedValueRollback<bool> guard(inOperation_, true);
    t = std::max(0.0, t);
    // During a fragment this is false, so the jump moves the playhead without touching the clock
    // or the start time.
    const bool playing = isPlaying() && !fragmentTimer_->isActive();
    const qint64 now = nowMs();
    session_.updatePlayback([&](EditorPlaybackState& p) {
        p.reachedNaturalEnd = false;
        p.previewPlayheadSeconds = t;
        if (playing) {
            p.previewStartSeconds = t;
            p.previewStartedAt = services().clock->now();
        }
    });
    if (playing) {
        // A jump: every player is placed again at once.
        anchorSeconds_ = t;
        anchorMs_ = now;
        // With these three cleared, each sync takes its clip as just entered and seeks without the
        // spacing meant for running corrections.
        lastMainSequenceClipId_.reset();
        activeSecondaryClipIds_.clear();
        musicPreviewActive_ = false;
    }
    syncMainSequencePreview(playing, t);
    syncLiveMusicPreview();
    syncSecondaryVideoPreview(playing, t);
    emit changed();
}

void PlaybackController::toggleEditorPlayback() {
    // Signals sent during a start or stop can lead back here, and a second toggle in the middle of
    // the first would undo it half done.
    if (!initialized(session_.mainPlayer()) || transitionInProgress_) return;
    QScopedValueRollback<bool> transition(transitionInProgress_, true);
    QScopedValueRollback<bool> guard(inOperation_, true);
    if (isPlaying()) {
        stopAudioPreview();
        return;
    }
    // A very short or empty project still counts as 0.5 s long, here and in the tick, so both
    // agree on where the end is.
    const double duration = std::max(0.5, compositionDurationSeconds());
    double start = playheadSeconds();
    // At the end of the project, play begins again from the top.
    if (session_.state().playback.reachedNaturalEnd || start >= duration - 0.001) start = 0;
    const int session = ++playbackSession_;

    // Every player waits in place first, then all start in the same turn.
    syncMainSequencePreview(false, start);
    syncSecondaryVideoPreview(false, start);
    const bool hasMusic = session_.effectiveAudioSettings().musicFile.has_value() ||
                          activeAddedAudioClipAt(start).has_value();
    anchorSeconds_ = start;
    anchorMs_ = nowMs();
    session_.updatePlayback([&](EditorPlaybackState& p) {
        p.reachedNaturalEnd = false;
        p.audioPreviewPlaying = true;
        p.previewStartSeconds = start;
        p.previewPlayheadSeconds = start;
        p.previewStartedAt = services().clock->now();
        p.playbackSessionId = session;
    });
    session_.setStatus(hasMusic ? QStringLiteral("Vista previa en vivo: proyecto completo según el último multimedia del timeline.")
                                : QStringLiteral("Reproduciendo video."));
    // The paused syncs above have just recorded their clips. Forgetting them makes the real start
    // count as an entry, with fresh placing and levels.
    lastMainSequenceClipId_.reset();
    activeSecondaryClipIds_.clear();
    syncMainSequencePreview(true, start, session);
    // The sync before can emit a change whose receiver stops playback, so flag and session are
    // checked again before each further step.
    if (isPlaying() && session == playbackSession_) syncSecondaryVideoPreview(true, start, session);
    if (isPlaying() && session == playbackSession_) {
        ensureLivePreviewTimer();
        syncLiveMusicPreview();
        QPointer<PlaybackController> self(this);
        QTimer::singleShot(kSecondMusicSyncMs, this, [self, session] {
            // Playback may have ended or begun again before the delay is over, and the controller
            // may be gone.
            if (self && self->isPlaying() && session == self->playbackSession_) self->syncLiveMusicPreview();
        });
    }
    emit changed();
}

void PlaybackController::ensureLivePreviewTimer() {
    liveTimer_->stop();
    // Ties the ticks to this session; a tick that finds another number does nothing.
    liveSession_ = playbackSession_;
    liveTimer_->start();
}

// One step of live playback: read the clock, store the playhead, sync main, overlays and music in
// that order, then look for the end. The main player goes first because it is the one the clock is
// read from.
void PlaybackController::tick() {
    if (!isPlaying() || liveTickInProgress_ || liveSession_ != playbackSession_ || fragmentTimer_->isActive()) return;
    if (!session_.state().playback.previewStartedAt) return;
    QScopedValueRollback<bool> guard(inOperation_, true);
    QScopedValueRollback<bool> steady(steadyPlayback_, true);
    liveTickInProgress_ = true;
    auto clear = qScopeGuard([this] { liveTickInProgress_ = false; });
    const int session = playbackSession_;
    const double duration = std::max(0.5, compositionDurationSeconds());
    const double position = std::clamp(clockSeconds(), 0.0, duration);
    // Moves of 0.03 s or less are not stored, which spares the session an update; the syncs below
    // still use the exact position.
    if (std::abs(position - playheadSeconds()) > 0.03) setPlayheadInternal(position);

    syncMainSequencePreview(true, position, session);
    // The sync may have ended playback through a signal, and going on would start players that
    // were just paused.
    if (!isPlaying() || session != playbackSession_) return;
    syncSecondaryVideoPreview(true, position, session);
    if (!isPlaying() || session != playbackSession_) return;
    syncLiveMusicPreview();

    // A 10 s project ends from 9.97 s on, with the playhead put at 9.999. At 10 itself no clip
    // would cover it, and the last picture would be lost. The values are stored before the stop,
    // which places the paused players at the stored playhead.
    if (position >= duration - 0.03 && session == playbackSession_) {
        const double end = std::max(0.0, duration - 0.001);
        session_.updatePlayback([&](EditorPlaybackState& p) {
            p.reachedNaturalEnd = true;
            p.previewPlayheadSeconds = end;
            p.previewStartSeconds = end;
        });
        stopAudioPreview();
    }
}

// Ends live playback and fragments alike and leaves the players paused at the playhead.
void PlaybackController::stopAudioPreview() {
    QScopedValueRollback<bool> guard(inOperation_, true);
    // Raised first, so that anything waiting on the old number is stale before the players are
    // touched.
    ++playbackSession_;
    liveTimer_->stop();
    // Has to stop before the syncs below, as these hold back while it is active.
    fragmentTimer_->stop();
    session_.updatePlayback([&](EditorPlaybackState& p) {
        p.musicPreviewActive = false;
        p.audioPreviewPlaying = false;
        p.previewStartedAt.reset();
        p.playbackSessionId = playbackSession_;
    });
    stopMusic();
    if (VideoPlayer* main = session_.mainPlayer(); initialized(main) && main->isPlaying()) main->pause();
    // Takes in players whose clips the syncs would not visit, such as those no longer on a track.
    for (const QPointer<VideoPlayer>& player : session_.clipPreviewControllers()) {
        if (initialized(player) && player->isPlaying()) player->pause();
    }
    lastMainSequenceClipId_.reset();
    activeSecondaryClipIds_.clear();
    const double t = playheadSeconds();
    syncMainSequencePreview(false, t);
    syncSecondaryVideoPreview(false, t);
    syncLiveMusicPreview();
    emit changed();
}

// --- Volumes ------------------------------------------------------------------------------

void PlaybackController::applyAllVideoPreviewVolumes() {
    // One player can serve several clips. The clip under the playhead sets its level first, and
    // later clips that share the player are passed over.
    QSet<VideoPlayer*> handled;
    const EditorProject& project = session_.project();
    if (const auto clip = EditorRenderEngine::mainClipAt(project, playheadSeconds())) {
        if (VideoPlayer* player = playerForMainClip(*clip); initialized(player)) {
            player->setVolume(effectiveVideoClipVolume(*clip));
            handled.insert(player);
        }
    }
    for (const TimelineClip& clip : EditorRenderEngine::mainSequence(project)) {
        VideoPlayer* player = playerForMainClip(clip);
        if (!initialized(player) || handled.contains(player)) continue;
        player->setVolume(effectiveVideoClipVolume(clip));
        handled.insert(player);
    }
    const auto& players = session_.clipPreviewControllers();
    for (auto it = players.cbegin(); it != players.cend(); ++it) {
        VideoPlayer* player = it.value().data();
        if (!initialized(player) || handled.contains(player)) continue;
        const std::optional<TimelineClip> clip = session_.timelineClipById(it.key());
        // What remains are mostly overlay players; an id without a video clip in the project is
        // left at its level.
        if (!clip || clip->type() != TimelineClipType::video) continue;
        player->setVolume(effectiveVideoClipVolume(*clip));
        handled.insert(player);
    }
}

void PlaybackController::setVideoPreviewVolume(double volume) {
    const double v = std::clamp(volume, 0.0, 1.0);
    session_.editAudioSettings([v](EditorAudioState& a) { a.videoVolume = v; }, QStringLiteral("preview-video-volume"));
    applyAllVideoPreviewVolumes();
    if (isPlaying() && musicPreviewActive_) syncLiveMusicPreview();
}

void PlaybackController::setMusicPreviewVolume(double volume) {
    const double v = std::clamp(volume, 0.0, 1.0);
    session_.editAudioSettings([v](EditorAudioState& a) { a.musicVolume = v; }, QStringLiteral("preview-music-volume"));
    if (musicPlayer_) musicPlayer_->setVolume(v);
}

// --- Music fragment --------------------------------------------------------------------------

void PlaybackController::toggleAudioPreview() {
    const EditorAudioState& audio = session_.effectiveAudioSettings();
    // An added music clip under the playhead goes before the file in the audio settings.
    std::optional<QString> file = activeAddedAudioPreviewFile(playheadSeconds());
    if (!file) file = audio.musicFile;
    VideoPlayer* main = session_.mainPlayer();
    if (!initialized(main) || !file) {
        session_.postMessage(QStringLiteral("Agrega un audio para escuchar la vista previa."));
        return;
    }
    // Any running playback is stopped by this button, whether it was the live preview or a
    // fragment.
    if (isPlaying()) {
        stopAudioPreview();
        return;
    }
    QScopedValueRollback<bool> guard(inOperation_, true);
    const double composition = compositionDurationSeconds();
    const double musicLength = std::max(0.0, audio.musicDurationSeconds);
    const double start = std::clamp(audio.musicTrimRange.start, 0.0, musicLength);
    const double end = std::max(start + 0.5, std::min(audio.musicTrimRange.end, musicLength));
    double length = std::max(0.5, end - start);
    // The entry is held at least 0.25 s before the end of the composition, so that some video is
    // left to play.
    const double offset = std::clamp(audio.musicOffsetSeconds, 0.0, std::max(0.0, composition - 0.25));
    // Music trimmed to 10..25 s and entering at 20 s of a 30 s video: the fragment is 15 s long,
    // but only 10 s are left and it stops after those. The result is never below 0.5 s.
    length = std::min(length, std::max(0.5, composition - offset));

    stopMusic();
    main->setVolume(std::clamp(audio.videoVolume, 0.0, 1.0));
    main->seekMs(millis(offset));
    const int session = ++playbackSession_;
    // The ticks would move the players to the playhead, while the fragment plays from the music's
    // entry.
    liveTimer_->stop();
    session_.updatePlayback([&](EditorPlaybackState& p) {
        p.audioPreviewPlaying = true;
        p.musicPreviewActive = true;
        p.playbackSessionId = session;
    });
    session_.setStatus(QStringLiteral("Vista previa: escuchando el fragmento seleccionado donde entra en el video."));
    fragmentStartSeconds_ = start;
    fragmentEndSeconds_ = end;
    fragmentLengthSeconds_ = length;
    fragmentStartedMs_ = nowMs();
    // Started before the main player, because an active fragment timer is what keeps the syncs
    // from pausing it.
    fragmentTimer_->start();
    main->play();
    const double volume = std::clamp(audio.musicVolume, 0.0, 1.0);
    // A file already open starts at once. Otherwise start and volume are remembered with the
    // session number, and loadMusic begins the fragment when the file is ready.
    if (musicPreviewSourcePath_ == *file && initialized(musicPlayer_) && !musicLoading_) {
        startMusicAt(start, volume);
    } else {
        openMusicPlayer(*file);
        pendingFragment_ = PendingFragment{session, start, volume};
    }
    emit changed();
}

// --- Overlay layers -----------------------------------------------------------------------------

void PlaybackController::selectSecondaryVideoLayer(const QString& trackId, const QString& clipId) {
    session_.selectClip(clipId, trackId);
}

void PlaybackController::beginSecondaryLayerGesture() {
    // Updates until the end of the gesture carry this one key, and the serial keeps two gestures
    // apart.
    gestureKey_ = QStringLiteral("overlay-gesture:%1").arg(++gestureSerial_);
}

void PlaybackController::updateSecondaryVideoLayer(const QString& trackId, const TimelineClip& clip) {
    if (clip.type() != TimelineClipType::video || clip.locked()) return;
    const auto track = session_.project().timeline.trackById(trackId);
    // The clip may have left the track since the caller took its copy; such an update is dropped
    // and makes no step.
    if (!track || !track->clipById(clip.id())) return;
    // Without an open gesture every update is a step of its own.
    const QString key = gestureKey_.isEmpty() ? QStringLiteral("overlay-update:%1").arg(++gestureSerial_) : gestureKey_;
    // The project gets the normalized form, not the raw values of the drag.
    const TimelineClip normalized = clip.normalized();
    session_.perform([&](EditorProject& p) { p.timeline.updateClip(normalized, trackId); }, key);
}

void PlaybackController::endSecondaryLayerGesture() { gestureKey_.clear(); }

}  // namespace vorela
