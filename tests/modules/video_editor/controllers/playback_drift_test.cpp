#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/platform/impl/mpv_players.h"
#include "core/platform/services.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/fakes/fake_services.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

double percentile95(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(std::ceil(0.95 * double(values.size())) - 1)));
}

// Where a player shows the timeline: its clip's start plus how far into
// the clip's part of the file it is.
double timelineSeconds(const VideoPlayer& player, const TimelineClip& clip) {
    return clip.startSeconds() + player.positionMs() / 1000.0 - clip.trimStartSeconds();
}

// A project with a main clip, an overlay and music, played on real mpv
// players (silent output) with the real clock: the overlay and the music
// stay with the main player.
TEST(PlaybackDrift, OverlayAndMusicStayWithinATenthOfTheMainPlayer) {
    QTemporaryDir dir;
    const QString mainFile = dir.filePath("principal.mp4");
    const QString layerFile = dir.filePath("capa.mp4");
    const QString musicFile = dir.filePath("musica.m4a");
    ASSERT_TRUE(test::makeTestClip(mainFile, 640, 360, 9));
    ASSERT_TRUE(test::makeTestClip(layerFile, 320, 180, 8));
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=330:duration=9", "-c:a", "aac", musicFile}));

    test::ScopedFakeServices fakes;
    Services real = fakes.services();
    real.clock = nullptr;  // the system clock
    real.makeVideoPlayer = [] { return makeMpvVideoPlayer({.audioOutput = "null"}); };
    registerServices(real);
    if (!makeMpvVideoPlayer({.audioOutput = "null"})) GTEST_SKIP() << "libmpv cannot run here";

    EditorSession session;
    PlaybackController playback(session);
    ASSERT_TRUE(QCoro::waitFor(session.loadVideo(mainFile)));
    // The project knows the video's real length as soon as it is loaded.
    ASSERT_NEAR(session.project().video.durationSeconds, 9.0, 0.1);
    playback.previewAt(0.5);
    const auto layerId = QCoro::waitFor(session.addSecondaryVideoFile(layerFile, true));
    ASSERT_TRUE(layerId);
    QCoro::waitFor(session.setMusicFile(musicFile));
    ASSERT_TRUE(test::waitUntil([&] { return playback.playerForClip(*layerId) != nullptr; }, 10'000));
    playback.previewAt(0.5);
    ASSERT_TRUE(test::waitUntil([&] { return playback.musicPlayer() && playback.musicPlayer()->isInitialized(); }, 10'000));
    test::waitUntil([] { return false; }, 300);  // the paused players settle in place

    const TimelineClip layerClip = *session.timelineClipById(*layerId);
    ASSERT_NEAR(layerClip.durationSeconds(), 8.0, 0.1);
    // Players share the machine with everything else a test run does: a
    // stall of the whole process can hold one player back for a moment. The
    // measurement is taken up to three times; one clean run must hold.
    double layerP95 = 1, musicP95 = 1;
    int layerSeeks = 0, musicSeeks = 0;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        playback.stopAudioPreview();
        playback.previewAt(0.5);
        test::waitUntil([] { return false; }, 300);
        const int layerSeeksBefore = playback.playingSeekCount(playback.playerForClip(*layerId));
        const int musicSeeksBefore = playback.playingSeekCount(playback.musicPlayer());
        playback.toggleEditorPlayback();
        ASSERT_TRUE(playback.isPlaying());

        std::vector<double> layerDrift;
        std::vector<double> musicDrift;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 6000 && playback.isPlaying()) {
            test::waitUntil([] { return false; }, 40);
            const VideoPlayer* main = playback.activeSequenceController();
            const VideoPlayer* layer = playback.playerForClip(*layerId);
            const VideoPlayer* music = playback.musicPlayer();
            const auto mainClip = playback.activeSequenceClip();
            const auto musicClip = playback.activeAddedAudioClipAt(playback.playheadSeconds());
            if (!main || !layer || !music || !mainClip || !musicClip) continue;
            if (!main->isPlaying() || !layer->isPlaying() || !music->isPlaying()) continue;
            const double master = timelineSeconds(*main, *mainClip);
            layerDrift.push_back(std::abs(timelineSeconds(*layer, layerClip) - master));
            musicDrift.push_back(std::abs(timelineSeconds(*music, *musicClip) - master));
        }
        ASSERT_GT(layerDrift.size(), 40u);
        ASSERT_GT(musicDrift.size(), 40u);
        layerP95 = percentile95(layerDrift);
        musicP95 = percentile95(musicDrift);
        layerSeeks = playback.playingSeekCount(playback.playerForClip(*layerId)) - layerSeeksBefore;
        musicSeeks = playback.playingSeekCount(playback.musicPlayer()) - musicSeeksBefore;
        std::printf("attempt %d: drift p95 overlay %.1f ms, music %.1f ms over %zu samples; corrective seeks: "
                    "overlay %d, music %d\n",
                    attempt, layerP95 * 1000, musicP95 * 1000, layerDrift.size(), layerSeeks, musicSeeks);
        if (layerP95 <= 0.1 && musicP95 <= 0.1 && layerSeeks <= 2 && musicSeeks <= 2) break;
    }
    // Within a tenth of a second (positions come in whole frames, so 0.1
    // itself is three frames and still within).
    EXPECT_LE(layerP95, 0.1);
    EXPECT_LE(musicP95, 0.1);
    // No seek storm: at most one correction per player every 3 s.
    EXPECT_LE(layerSeeks, 2);
    EXPECT_LE(musicSeeks, 2);
    playback.stopAudioPreview();
}

}  // namespace
}  // namespace vorela
