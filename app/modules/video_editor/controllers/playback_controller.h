#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <optional>

#include <qcoro/qcorotask.h>

#include "modules/video_editor/models/timeline_clip.h"

namespace vorela {

class EditorSession;
class VideoPlayer;

// The preview's transport: the playhead, live playback and the players that
// show and sound the project at the playhead (the main player or a main
// clip's own player, one player per overlay clip, and the music player).
//
// One clock: while the preview plays, the main player is the master. The
// playhead follows its position (the wall clock only bridges moments when
// no main clip plays, such as a gap), and every other player is kept within
// kFollowToleranceSeconds of it with at most one corrective seek per player
// every kCorrectionIntervalMs. A player that enters (its clip starts, the
// preview starts or the user seeks) is placed at once.
//
// Every start and stop opens a new playback session; asynchronous steps of
// an older session stop acting. Headless: the live tick can be driven by
// tests through tick(); time comes from the registered clock.
class PlaybackController : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 90;
    static constexpr double kPausedToleranceSeconds = 0.04;
    static constexpr double kFollowToleranceSeconds = 0.1;
    static constexpr qint64 kCorrectionIntervalMs = 3000;
    // The main player is only corrected (while playing, without a clip
    // change) when the clock left it this far behind.
    static constexpr double kMainDriftSeconds = 1.2;
    static constexpr qint64 kMainCorrectionIntervalMs = 900;
    // A follower seeked while the master plays on aims this far ahead at
    // first; afterwards by what its last seek took.
    static constexpr double kInitialSeekLeadSeconds = 0.06;
    static constexpr double kMaxSeekLeadSeconds = 0.4;

    explicit PlaybackController(EditorSession& session, QObject* parent = nullptr);
    ~PlaybackController() override;

    EditorSession& session() const { return session_; }

    // --- Transport -------------------------------------------------------------
    // Moves the playhead to seconds (not below 0) and brings every player
    // there; while playing, playback goes on from there.
    void previewAt(double seconds);
    // Starts live playback from the playhead (from 0 after the end), or stops.
    void toggleEditorPlayback();
    // Stops live playback or the music fragment, leaving every player paused
    // at the playhead.
    void stopAudioPreview();
    bool isPlaying() const;
    double playheadSeconds() const;
    double compositionDurationSeconds() const;

    // --- Players -----------------------------------------------------------------
    // The player showing the main clip at the playhead (the main player
    // when the clip has none of its own) and that clip.
    VideoPlayer* activeSequenceController() const { return activeController_.data(); }
    const std::optional<TimelineClip>& activeSequenceClip() const { return activeClip_; }
    // The player of a main clip: its own (an effect preview) or the main one.
    VideoPlayer* playerForMainClip(const TimelineClip& clip) const;
    // The player of an overlay clip; null while it has none.
    VideoPlayer* playerForClip(const QString& clipId) const;
    VideoPlayer* musicPlayer() const { return musicPlayer_.data(); }
    // How often the player was seeked while playing (placements and
    // corrections), for diagnostics.
    int playingSeekCount(const VideoPlayer* player) const { return playingSeeks_.value(player); }

    // Synchronisation steps (public for the screen's event handlers and for
    // tests); session: the playback session they belong to, none for "now".
    void syncMainSequencePreview(bool playing, double seconds, std::optional<int> session = std::nullopt);
    void syncSecondaryVideoPreview(bool playing, double seconds, std::optional<int> session = std::nullopt);
    void syncLiveMusicPreview();
    QCoro::Task<> resumeVideoForLivePreview();
    // One step of live playback (the 90 ms timer calls it).
    void tick();
    void ensureLivePreviewTimer();

    // --- Volumes -------------------------------------------------------------------
    void applyAllVideoPreviewVolumes();
    void setVideoPreviewVolume(double volume);
    void setMusicPreviewVolume(double volume);
    // 0 when muted or disabled, else the project's video level × the clip's.
    double effectiveVideoClipVolume(const TimelineClip& clip) const;

    // --- Music -----------------------------------------------------------------------
    // The audio panel's listen button: plays the chosen music fragment where
    // it enters the video, or stops.
    void toggleAudioPreview();
    // The enabled music clip at seconds, and the file to play for it.
    std::optional<TimelineClip> activeAddedAudioClipAt(double seconds) const;
    std::optional<QString> activeAddedAudioPreviewFile(double seconds) const;

    // --- Overlay layers on the preview -----------------------------------------------
    void selectSecondaryVideoLayer(const QString& trackId, const QString& clipId);
    // A move or pinch of an overlay layer: between begin and end every update
    // belongs to one history step.
    void beginSecondaryLayerGesture();
    void updateSecondaryVideoLayer(const QString& trackId, const TimelineClip& clip);
    void endSecondaryLayerGesture();

    // --- Effect previews ------------------------------------------------------------
    // Renders the clip's sound with its effects into a preview file that the
    // preview then plays for it (no effects: the clip plays its own file
    // again). Runs by itself shortly after a clip's effects change.
    QCoro::Task<> prepareAudioEffectPreview(TimelineClip clip);
    // Gives the clip its own player on file, placed at the playhead; false
    // when the file cannot be opened (the clip keeps its player).
    // sourceOffsetSeconds: the file's time t shows the clip's source at
    // t + sourceOffsetSeconds (a censored copy of a stretch of it).
    QCoro::Task<bool> replaceVideoClipPreviewController(TimelineClip clip, QString file,
                                                        double sourceOffsetSeconds = 0);

    // --- Censored copies ------------------------------------------------------------
    // Clips with automatic censor play the session's censored copy that
    // holds their part; a clip that no longer has one plays its own file
    // again. Runs after every change of the session.
    void followCensoredPreviews();
    // The censored copy the clip's player plays; empty when none.
    QString censoredCopyPlayedFor(const QString& clipId) const;

signals:
    // Playing state, playhead or active player changed.
    void changed();

private:
    struct FollowerState {
        QPointer<VideoPlayer> player;
        qint64 lastSeekMs = -1;  // wall clock of the last seek while playing
        // A seek while the others play costs the player the time the seek
        // takes; it is aimed that far ahead, learnt from the last landing.
        double leadSeconds = kInitialSeekLeadSeconds;
        std::optional<double> landingTarget;  // aimed at, not yet measured
    };


    struct PendingFragment {
        int session = 0;
        double fromSeconds = 0;
        double volume = 1;
    };

    qint64 nowMs() const;
    bool sessionCurrent(std::optional<int> session) const;
    // The timeline position of the master (the main clip's player), when it
    // plays the clip at the playhead.
    std::optional<double> masterSeconds() const;
    // Where playback is now: the master, else the wall clock since the last
    // time the master (or a start or seek) set it.
    double clockSeconds();
    void setPlayheadInternal(double seconds);
    void publishActive(VideoPlayer* player, const std::optional<TimelineClip>& clip);
    // Seeks a follower: paused or entering, when it is more than the paused
    // tolerance away; playing, when it drifted beyond the follow tolerance
    // and its last correction is old enough.
    bool followSeek(FollowerState& follower, double targetSeconds, bool playing, bool entering);
    // The session changed: while paused the players follow it; playback
    // ended by someone else stops here too.
    void followSessionChange();
    void openMusicPlayer(const QString& file);
    QCoro::Task<> loadMusic(QString file);
    void startMusicAt(double fromSeconds, double volume);
    void stopMusic();
    double musicClipVolume(const TimelineClip& clip) const;
    // Notes clips whose effects changed and renders their previews soon.
    void watchEffectChanges();
    void preparePendingEffectPreviews();
    // Where in its file a player shows the source: the source time of the
    // player's time 0 (0 but for a censored copy).
    double sourceOffsetOf(const VideoPlayer* player) const;
    QCoro::Task<> showCensoredCopy(TimelineClip clip, QString file, double sourceOffsetSeconds);
    // The clip's picture without a censored copy: its effect preview, else
    // its own file (an overlay) or the main player (a main clip).
    QCoro::Task<> restoreClipPicture(TimelineClip clip);

    EditorSession& session_;
    int playbackSession_ = 0;
    int liveSession_ = -1;
    bool steadyPlayback_ = false;  // inside a live tick: the master plays on
    bool inOperation_ = false;
    double anchorSeconds_ = 0;
    qint64 anchorMs_ = 0;
    QTimer* liveTimer_ = nullptr;
    QTimer* fragmentTimer_ = nullptr;
    bool liveTickInProgress_ = false;
    bool transitionInProgress_ = false;
    bool restoringVideo_ = false;

    QPointer<VideoPlayer> activeController_;
    std::optional<TimelineClip> activeClip_;
    std::optional<QString> lastMainSequenceClipId_;
    qint64 lastPlayingSeekMs_ = 0;  // main player
    QSet<QString> activeSecondaryClipIds_;
    QHash<QString, FollowerState> overlayFollowers_;
    QHash<const VideoPlayer*, int> playingSeeks_;

    QPointer<VideoPlayer> musicPlayer_;
    std::optional<QString> musicPreviewSourcePath_;
    bool musicLoading_ = false;
    bool musicPreviewActive_ = false;
    FollowerState musicFollower_;
    std::optional<PendingFragment> pendingFragment_;

    // Fragment preview (audio panel).
    qint64 fragmentStartedMs_ = 0;
    double fragmentLengthSeconds_ = 0;
    double fragmentEndSeconds_ = 0;
    double fragmentStartSeconds_ = 0;

    int effectGeneration_ = -1;
    QHash<QString, QString> effectSignatures_;
    QSet<QString> pendingEffectClips_;
    QTimer effectSettle_;

    struct CensoredPlayback {
        QPointer<VideoPlayer> player;
        QString file;
        double sourceOffsetSeconds = 0;
    };
    QHash<QString, CensoredPlayback> censoredPlayers_;  // by clip id
    QSet<QString> pendingCensoredPlayers_;

    QString gestureKey_;
    int gestureSerial_ = 0;
};

}  // namespace vorela
