#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <cmath>

#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/fakes/fake_services.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;
using test::FakeVideoPlayer;

// A 20 s main video, music from 0 s and (optionally) an overlay clip from
// 2 s to 8 s, all on fake players that move only when a test moves them.
class PlaybackControllerTest : public ::testing::Test {
protected:
    test::ScopedFakeServices fakes;
    EditorSession session;
    PlaybackController playback{session};
    QStringList messages;
    QString overlayId;

    void SetUp() override {
        QObject::connect(&session, &EditorSession::message, [this](const QString& m) { messages << m; });
        EditorProject p;
        p.video.sourceVideo = QStringLiteral("/videos/viaje.mp4");
        p.video.durationSeconds = 20;
        p.timeline.trimRange = {0, 20};
        p.audio.musicFile = QStringLiteral("/music/tema.mp3");
        fakes.video->durationMs = 20'000;
        session.replaceProject(p);
        ASSERT_TRUE(main());
    }

    void addOverlay(double start = 2, double duration = 6) {
        session.perform([&](EditorProject& p) {
            overlayId = p.timeline.addSecondaryVideo(true, QStringLiteral("/videos/capa.mp4"), std::nullopt, duration, start);
        });
        QCoro::waitFor(session.reconcileTimelineVideoRuntime());
        ASSERT_TRUE(overlay());
    }

    FakeVideoPlayer* main() const { return static_cast<FakeVideoPlayer*>(session.mainPlayer()); }
    FakeVideoPlayer* overlay() const { return static_cast<FakeVideoPlayer*>(playback.playerForClip(overlayId)); }
    FakeVideoPlayer* music() const { return static_cast<FakeVideoPlayer*>(playback.musicPlayer()); }
    TimelineClip overlayClip() const { return *session.timelineClipById(overlayId); }
    QString overlayTrackId() const {
        for (const TimelineTrack& t : session.project().timeline.tracks)
            if (t.clipById(overlayId)) return t.id();
        return {};
    }

    // Time passes: the wall clock and every playing player move on by ms
    // (each follower lags by its own extra ms), then one live tick.
    void play(qint64 ms, qint64 overlayLagMs = 0, qint64 musicLagMs = 0) {
        fakes.clock->advanceMs(ms);
        for (FakeVideoPlayer* p : {main(), overlay(), music()}) {
            if (!p || !p->isPlaying()) continue;
            const qint64 lag = p == overlay() ? overlayLagMs : p == music() ? musicLagMs : 0;
            p->advanceTo(p->positionMs() + ms - lag);
        }
        playback.tick();
    }
    // Where a follower of the clip should be for the master's position.
    static qint64 targetMs(const FakeVideoPlayer* master, const TimelineClip& clip) {
        return master->positionMs() - qint64(std::llround(clip.startSeconds() * 1000)) +
               qint64(std::llround(clip.trimStartSeconds() * 1000));
    }
};

// The follow rules for an overlay player: placed when paused or entering,
// corrected while playing only beyond 100 ms and at most once in 3 s.
TEST_F(PlaybackControllerTest, OverlayFollowRules) {
    struct Case {
        const char* name;
        bool playing;
        qint64 sinceLastCorrectionMs;  // -1: never corrected while playing
        qint64 driftMs;
        bool seeks;
    };
    const Case cases[] = {
        {"paused, in place", false, -1, 30, false},
        {"paused, 50 ms off", false, -1, 50, true},
        {"playing, 90 ms off", true, -1, 90, false},
        {"playing, 150 ms off, never corrected", true, -1, 150, true},
        {"playing, 150 ms behind, never corrected", true, -1, -150, true},
        {"playing, 150 ms off, corrected 1 s ago", true, 1000, 150, false},
        {"playing, 2 s off, corrected 2.9 s ago", true, 2900, 2000, false},
        {"playing, 150 ms off, corrected 3 s ago", true, 3000, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedFakeServices fakes;
        fakes.video->durationMs = 20'000;
        EditorSession session;
        PlaybackController playback(session);
        EditorProject p;
        p.video.sourceVideo = QStringLiteral("/videos/viaje.mp4");
        p.video.durationSeconds = 20;
        p.timeline.trimRange = {0, 20};
        session.replaceProject(p);
        QString id;
        session.perform([&](EditorProject& p) {
            id = p.timeline.addSecondaryVideo(true, QStringLiteral("/videos/capa.mp4"), std::nullopt, 10, 2);
        });
        QCoro::waitFor(session.reconcileTimelineVideoRuntime());
        auto* main = static_cast<FakeVideoPlayer*>(session.mainPlayer());
        auto* layer = static_cast<FakeVideoPlayer*>(playback.playerForClip(id));
        ASSERT_TRUE(main && layer);
        const auto advance = [&](qint64 ms) {
            fakes.clock->advanceMs(ms);
            for (FakeVideoPlayer* player : {main, layer})
                if (player->isPlaying()) player->advanceTo(player->positionMs() + ms);
            playback.tick();
        };
        playback.previewAt(3);
        if (c.playing) {
            playback.toggleEditorPlayback();
            ASSERT_TRUE(layer->isPlaying());
            advance(90);
            if (c.sinceLastCorrectionMs >= 0) {
                layer->advanceTo(layer->positionMs() + 500);
                const qsizetype before = layer->seeks.size();
                advance(90);
                ASSERT_EQ(layer->seeks.size(), before + 1) << "the earlier correction";
                advance(c.sinceLastCorrectionMs);
            }
        }
        const qint64 target = main->positionMs() - 2000;
        layer->advanceTo(target + c.driftMs);
        const qsizetype before = layer->seeks.size();
        if (c.playing) playback.tick();
        else playback.previewAt(3);
        EXPECT_EQ(layer->seeks.size() > before, c.seeks);
        // While playing a first correction aims ahead by the initial lead; a
        // later one by what the earlier landing showed (nothing, for a fake).
        const qint64 lead = c.playing && c.sinceLastCorrectionMs < 0 ? 60 : 0;
        if (c.seeks) EXPECT_EQ(layer->seeks.last(), target + lead);
    }
}

TEST_F(PlaybackControllerTest, ThePlayheadFollowsTheMainPlayerAndTheOthersFollowIt) {
    addOverlay();
    playback.previewAt(3);
    playback.toggleEditorPlayback();
    ASSERT_TRUE(playback.isPlaying());
    ASSERT_TRUE(main()->isPlaying() && overlay()->isPlaying());
    ASSERT_TRUE(music() && music()->isPlaying());
    EXPECT_EQ(session.state().ui.status,
              "Vista previa en vivo: proyecto completo según el último multimedia del timeline.");

    // The wall clock runs 1 s, the main player only 0.6 s (it stalled):
    // the playhead stays with the main player, and so do the others.
    fakes.clock->advanceMs(1000);
    main()->advanceTo(3600);
    overlay()->advanceTo(1000 + 1000);  // ran on with the wall clock
    music()->advanceTo(3000 + 1000);
    playback.tick();
    EXPECT_NEAR(playback.playheadSeconds(), 3.6, 1e-9);
    EXPECT_TRUE(main()->seeks.isEmpty() || main()->seeks.last() != 3600);
    ASSERT_FALSE(overlay()->seeks.isEmpty());
    EXPECT_EQ(overlay()->seeks.last(), 1600 + 60);  // aimed ahead by the time a seek takes
    ASSERT_FALSE(music()->seeks.isEmpty());
    EXPECT_EQ(music()->seeks.last(), 3600 + 60);
}

TEST_F(PlaybackControllerTest, MusicFollowsWithinATenthAndCorrectsAtMostOnceInThreeSeconds) {
    playback.previewAt(1);
    ASSERT_TRUE(music());
    EXPECT_EQ(music()->openedPath, "/music/tema.mp3");
    EXPECT_EQ(music()->positionMs(), 1000) << "waits in place while paused";
    EXPECT_FALSE(music()->isPlaying());

    playback.toggleEditorPlayback();
    ASSERT_TRUE(music()->isPlaying());
    const qsizetype placed = music()->seeks.size();
    play(90);
    play(1000, 0, 90);  // 90 ms behind: left alone
    EXPECT_EQ(music()->seeks.size(), placed);
    play(100, 0, 80);  // now 170 ms behind: corrected, aimed 60 ms ahead
    ASSERT_EQ(music()->seeks.size(), placed + 1);
    EXPECT_EQ(music()->seeks.last(), main()->positionMs() + 60);
    play(90);  // the fake landed at once: no lead next time
    play(910, 0, 300);  // off again 1 s later: waits
    EXPECT_EQ(music()->seeks.size(), placed + 1);
    play(2000);  // 3 s after the correction
    EXPECT_EQ(music()->seeks.size(), placed + 2);
    EXPECT_EQ(music()->seeks.last(), main()->positionMs());
}

TEST_F(PlaybackControllerTest, StartingAtTheEndStartsFromZeroAndTheEndStopsEverything) {
    session.removeMusic();  // the project ends with the video at 20 s
    addOverlay(2, 18);
    ASSERT_DOUBLE_EQ(playback.compositionDurationSeconds(), 20);
    playback.previewAt(19.9995);
    playback.toggleEditorPlayback();
    EXPECT_DOUBLE_EQ(playback.playheadSeconds(), 0);
    EXPECT_EQ(main()->positionMs(), 0);

    playback.previewAt(19.5);
    play(400);
    EXPECT_TRUE(playback.isPlaying()) << playback.playheadSeconds();
    play(100);
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_TRUE(session.state().playback.reachedNaturalEnd);
    EXPECT_NEAR(playback.playheadSeconds(), 19.999, 1e-9);
    for (FakeVideoPlayer* p : {main(), overlay()}) EXPECT_FALSE(p->isPlaying());

    playback.toggleEditorPlayback();  // after the end: again from 0
    EXPECT_DOUBLE_EQ(playback.playheadSeconds(), 0);
    EXPECT_TRUE(main()->isPlaying());
}

TEST_F(PlaybackControllerTest, CrossingIntoTheNextMainClipSeeksItOnlyWhenNotInPlace) {
    ASSERT_TRUE(session.splitClip(kMainVideoClip, kMainVideoTrack, 5));
    const QList<TimelineClip> pieces = session.project().timeline.trackById(kMainVideoTrack)->orderedClips();
    ASSERT_EQ(pieces.size(), 2);
    // The second piece plays more quietly.
    ASSERT_TRUE(session.updateClip(pieces[1].copyWith({.volume = 0.5}), kMainVideoTrack));
    playback.previewAt(4.8);
    playback.toggleEditorPlayback();
    const qsizetype seeks = main()->seeks.size();
    play(300);  // 5.1 s: the same file goes on, no stall
    EXPECT_EQ(playback.activeSequenceClip()->id(), pieces[1].id());
    EXPECT_EQ(main()->seeks.size(), seeks);
    EXPECT_DOUBLE_EQ(main()->volume, 0.5);

    // The second piece now starts 3 s later in its file: crossing seeks.
    const TimelineClip second = *session.timelineClipById(pieces[1].id());
    ASSERT_TRUE(session.updateClip(second.copyWith({.durationSeconds = 12, .trimStartSeconds = 8}), kMainVideoTrack));
    playback.previewAt(4.8);
    const qsizetype before = main()->seeks.size();
    play(300);
    ASSERT_EQ(main()->seeks.size(), before + 1);
    EXPECT_EQ(main()->seeks.last(), 8100);
    play(90);  // the clock reads the master in its new place
    EXPECT_NEAR(playback.playheadSeconds(), 5.19, 1e-6);
    EXPECT_EQ(main()->seeks.size(), before + 1);
}

TEST_F(PlaybackControllerTest, MutedClipsPlaySilentlyAndVolumesFollowTheLevels) {
    addOverlay();
    ASSERT_TRUE(session.updateClip(overlayClip().copyWith({.volume = 0.5}), overlayTrackId()));
    const TimelineClip mainClip = *session.timelineClipById(kMainVideoClip);
    ASSERT_TRUE(session.updateClip(mainClip.copyWith({.muted = true}), kMainVideoTrack));
    playback.previewAt(3);
    playback.toggleEditorPlayback();
    EXPECT_DOUBLE_EQ(main()->volume, 0.0);
    EXPECT_DOUBLE_EQ(overlay()->volume, 0.5);
    playback.setVideoPreviewVolume(0.5);
    EXPECT_DOUBLE_EQ(session.project().audio.videoVolume, 0.5);
    EXPECT_DOUBLE_EQ(overlay()->volume, 0.25);
    EXPECT_DOUBLE_EQ(main()->volume, 0.0);
    playback.setMusicPreviewVolume(1.4);
    EXPECT_DOUBLE_EQ(session.project().audio.musicVolume, 1.0);
    EXPECT_DOUBLE_EQ(music()->volume, 1.0);
}

TEST_F(PlaybackControllerTest, AProjectWithoutMainClipsLeavesThePlayersAlone) {
    session.perform([](EditorProject& p) {
        const qsizetype i = p.timeline.indexOfTrack(kMainVideoTrack);
        p.timeline.tracks[i] = p.timeline.tracks.at(i).copyWith({.clips = QList<TimelineClip>{}});
        p.timeline.editedTrackIds.insert(kMainVideoTrack);
    });
    ASSERT_TRUE(session.project().timeline.trackById(kMainVideoTrack)->clips().isEmpty());
    const qsizetype seeks = main()->seeks.size();
    playback.previewAt(4);
    EXPECT_EQ(main()->seeks.size(), seeks);
    EXPECT_FALSE(main()->isPlaying());
}

TEST_F(PlaybackControllerTest, StoppingEndsEveryPendingStepOfThatPlayback) {
    addOverlay();
    playback.previewAt(3);
    playback.toggleEditorPlayback();
    playback.toggleEditorPlayback();
    EXPECT_FALSE(playback.isPlaying());
    // The second music sync of the start (180 ms later) belongs to the old
    // playback and does nothing.
    test::waitUntil([] { return false; }, 260);
    for (FakeVideoPlayer* p : {main(), overlay(), music()}) EXPECT_FALSE(p->isPlaying());
    EXPECT_DOUBLE_EQ(playback.playheadSeconds(), 3.0);

    // Someone else ends playback (a long job): the live tick stops too.
    playback.toggleEditorPlayback();
    session.updatePlayback([](EditorPlaybackState& p) { p.audioPreviewPlaying = false; });
    for (FakeVideoPlayer* p : {main(), overlay(), music()}) EXPECT_FALSE(p->isPlaying());
}

TEST_F(PlaybackControllerTest, SeekingWhilePlayingPlacesEveryPlayerAtOnce) {
    addOverlay();
    playback.previewAt(1);
    playback.toggleEditorPlayback();
    play(90);
    playback.previewAt(6.5);
    EXPECT_EQ(main()->positionMs(), 6500);
    EXPECT_EQ(overlay()->positionMs(), 4500);
    EXPECT_EQ(music()->positionMs(), 6500);
    EXPECT_TRUE(overlay()->isPlaying());
    play(90);
    EXPECT_NEAR(playback.playheadSeconds(), 6.59, 1e-6);
}

TEST_F(PlaybackControllerTest, MusicFragmentPlaysWhereTheMusicEntersAndStopsAfterItsLength) {
    session.editAudioSettings([](EditorAudioState& a) {
        a.musicTrimRange = {4, 6};
        a.musicOffsetSeconds = 10;
    });
    playback.toggleAudioPreview();
    ASSERT_TRUE(playback.isPlaying());
    EXPECT_EQ(session.state().ui.status, "Vista previa: escuchando el fragmento seleccionado donde entra en el video.");
    EXPECT_EQ(main()->positionMs(), 10'000);
    EXPECT_TRUE(main()->isPlaying());
    ASSERT_TRUE(music());
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_EQ(music()->positionMs(), 4000);
    EXPECT_DOUBLE_EQ(music()->volume, 0.85);

    fakes.clock->advanceMs(2100);
    EXPECT_TRUE(test::waitUntil([&] { return !playback.isPlaying(); }, 2000));
    EXPECT_FALSE(main()->isPlaying());
    EXPECT_FALSE(music()->isPlaying());

    session.removeMusic();
    playback.toggleAudioPreview();
    EXPECT_FALSE(playback.isPlaying());
    EXPECT_EQ(messages.last(), "Agrega un audio para escuchar la vista previa.");
}

}  // namespace
}  // namespace vorela
