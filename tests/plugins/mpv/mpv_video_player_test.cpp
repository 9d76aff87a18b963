/*
 * Runs mpv video players on two short generated clips and checks duration, size, frames, seeking,
 * looping, replacement and failure. A player is used in the order open, initialize, then playback;
 * initialize is a coroutine whose result tells whether the file loaded, and waitFor runs the event
 * loop until it finishes. Size and frames can still arrive afterwards, so tests poll for them with
 * time limits. The clips are made once for the suite, while each test creates its own players.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include "core/platform/impl/mpv_players.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

// Players run with the silent audio output, as on a machine without sound.
MpvVideoOptions silent() { return {.audioOutput = "null"}; }

class MpvVideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        clip = dir->filePath("clip.mp4");
        wide = dir->filePath("wide.mp4");
        ASSERT_TRUE(test::makeTestClip(clip, 320, 240, 2.0));
        ASSERT_TRUE(test::makeTestClip(wide, 640, 360, 1.0));
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    // Gives back a player whose file has loaded, or null when loading failed, so callers assert on
    // the pointer before using it.
    static std::unique_ptr<VideoPlayer> openLoaded(const QString& path) {
        auto player = makeMpvVideoPlayer(silent());
        player->open(path);
        if (!QCoro::waitFor(player->initialize())) return nullptr;
        return player;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString clip;
    static inline QString wide;
};

TEST_F(MpvVideoPlayerTest, ReportsDurationSizeAspectAndAFrameOfAGeneratedClip) {
    auto player = openLoaded(clip);
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isInitialized());
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(test::waitUntil([&] { return player->durationMs() > 0 && !player->naturalSize().isEmpty(); }, 5000));
    EXPECT_NEAR(player->durationMs(), 2000, 100);
    EXPECT_EQ(player->naturalSize(), QSize(320, 240));
    EXPECT_DOUBLE_EQ(player->aspectRatio(), 4.0 / 3.0);

    ASSERT_TRUE(test::waitUntil([&] { return !player->currentFrame().isNull(); }, 5000));
    const QImage frame = player->currentFrame();
    EXPECT_EQ(frame.size(), QSize(320, 240));
    // Pixel data must start on a 64-byte boundary and each row must fill a multiple of 64 bytes;
    // at four bytes per pixel, 320 px make 1280 = 20 × 64.
    EXPECT_EQ(reinterpret_cast<quintptr>(frame.constBits()) % 64, 0u);
    EXPECT_EQ(frame.bytesPerLine() % 64, 0);
    // The test pattern is colourful, not a blank surface.
    QSet<QRgb> colours;
    for (int x = 0; x < frame.width(); x += 8) colours.insert(frame.pixel(x, frame.height() / 3));
    EXPECT_GT(colours.size(), 4);
    EXPECT_EQ(qAlpha(frame.pixel(10, 10)), 255);
}

TEST_F(MpvVideoPlayerTest, PlayMovesThePositionAndPauseHoldsIt) {
    auto player = openLoaded(clip);
    ASSERT_TRUE(player);
    int changes = 0;
    QObject::connect(player.get(), &VideoPlayer::changed, [&] { ++changes; });
    player->play();
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(test::waitUntil([&] { return player->positionMs() >= 400; }, 5000))
        << "position " << player->positionMs();
    EXPECT_GT(changes, 3);
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    // The position gets 150 ms to settle before it is taken as the reference. Had playback gone
    // on, the next 300 ms would exceed the 40 ms tolerance.
    test::waitUntil([] { return false; }, 150);
    const qint64 held = player->positionMs();
    test::waitUntil([] { return false; }, 300);
    EXPECT_NEAR(player->positionMs(), held, 40);
}

TEST_F(MpvVideoPlayerTest, SeekWhilePausedMovesThePositionAndTheFrame) {
    auto player = openLoaded(clip);
    ASSERT_TRUE(player);
    ASSERT_TRUE(test::waitUntil([&] { return !player->currentFrame().isNull(); }, 5000));
    const QImage first = player->currentFrame();
    player->seekMs(1500);
    // The target is reported at once, without waiting for the new frame; the check after the wait
    // shows that the position settles there too.
    EXPECT_EQ(player->positionMs(), 1500);
    // testsrc draws a running counter, so a later frame differs.
    ASSERT_TRUE(test::waitUntil([&] { return player->currentFrame() != first; }, 5000));
    test::waitUntil([] { return false; }, 200);
    EXPECT_NEAR(player->positionMs(), 1500, 60);
}

TEST_F(MpvVideoPlayerTest, PlaysToTheEndAndStopsThereUnlessLooping) {
    auto player = openLoaded(wide);  // 1 s
    ASSERT_TRUE(player);
    player->play();
    ASSERT_TRUE(test::waitUntil([&] { return !player->isPlaying(); }, 5000));
    // At the end the position stays near the clip's 1000 ms instead of returning to 0.
    EXPECT_GE(player->positionMs(), 800);
    EXPECT_FALSE(player->currentFrame().isNull());  // the last frame stays

    player->setLooping(true);
    player->play();  // from the start again
    // A position under 500 proves the restart, since the player stood at 800 ms or more before.
    ASSERT_TRUE(test::waitUntil([&] { return player->positionMs() < 500; }, 3000));
    // Looping: still playing after more than the clip's length.
    test::waitUntil([] { return false; }, 1300);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(MpvVideoPlayerTest, SeveralPlayersRunAtOnce) {
    auto a = openLoaded(clip);
    auto b = openLoaded(wide);
    ASSERT_TRUE(a && b);
    a->play();
    b->play();
    ASSERT_TRUE(test::waitUntil([&] { return a->positionMs() > 300 && b->positionMs() > 300; }, 5000));
    ASSERT_TRUE(test::waitUntil([&] { return b->naturalSize() == QSize(640, 360); }, 2000));
    EXPECT_NEAR(b->aspectRatio(), 16.0 / 9.0, 1e-9);
    EXPECT_EQ(a->naturalSize(), QSize(320, 240));
    a.reset();  // destroying one leaves the other playing
    const qint64 before = b->positionMs();
    // The clip in b lasts 1 s, so it may end before gaining another 100 ms; having stopped counts
    // as well.
    ASSERT_TRUE(test::waitUntil([&] { return b->positionMs() > before + 100 || !b->isPlaying(); }, 3000));
}

TEST_F(MpvVideoPlayerTest, FramesAreScaledDownToTheLimitWhileTheNaturalSizeStays) {
    const auto owned = makeMpvVideoPlayer({.audioOutput = "null", .maxFrameSize = QSize(160, 160)});
    VideoPlayer& player = *owned;
    player.open(wide);
    ASSERT_TRUE(QCoro::waitFor(player.initialize()));
    ASSERT_TRUE(test::waitUntil([&] { return player.currentFrame().width() == 160; }, 5000));
    // The tighter side sets the factor: 160 / 640 = 0.25 against 160 / 360 = 0.44, so 640 × 360
    // becomes 160 × 90 and keeps its shape.
    EXPECT_EQ(player.currentFrame().size(), QSize(160, 90));
    EXPECT_EQ(player.naturalSize(), QSize(640, 360));
}

TEST_F(MpvVideoPlayerTest, TheDefaultAudioOutputFallsBackToSilenceWithoutASoundDevice) {
    const auto owned = makeMpvVideoPlayer();  // as the application makes it
    VideoPlayer& player = *owned;
    player.setVolume(0);
    player.open(wide);
    ASSERT_TRUE(QCoro::waitFor(player.initialize()));
    player.play();
    EXPECT_TRUE(test::waitUntil([&] { return player.positionMs() >= 300; }, 5000));
}

TEST_F(MpvVideoPlayerTest, OpeningAnotherFileReplacesTheFirst) {
    auto player = openLoaded(clip);
    ASSERT_TRUE(player);
    player->open(wide);
    // Opening drops the loaded state right away, so initialize has to be awaited again for the new
    // file.
    EXPECT_FALSE(player->isInitialized());
    ASSERT_TRUE(QCoro::waitFor(player->initialize()));
    ASSERT_TRUE(test::waitUntil([&] { return player->naturalSize() == QSize(640, 360); }, 5000));
    ASSERT_TRUE(test::waitUntil([&] { return player->currentFrame().size() == QSize(640, 360); }, 5000));
    EXPECT_NEAR(player->durationMs(), 1000, 100);
}

TEST_F(MpvVideoPlayerTest, AFileThatCannotBeLoadedAnswersFalse) {
    // Two kinds of failure are tried: a file that exists but holds 4096 bytes of x, and a path
    // with no file.
    QFile junk(dir->filePath("junk.mp4"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    for (const QString& path : {junk.fileName(), dir->filePath("missing.mp4")}) {
        const auto owned = makeMpvVideoPlayer(silent());
        VideoPlayer& player = *owned;
        player.open(path);
        EXPECT_FALSE(QCoro::waitFor(player.initialize())) << path.toStdString();
        EXPECT_FALSE(player.isInitialized());
        EXPECT_EQ(player.durationMs(), 0);
    }
    // With no file opened there is nothing to wait for, so initialize must answer false rather
    // than hang.
    const auto ownedUnopened = makeMpvVideoPlayer(silent());
    VideoPlayer& unopened = *ownedUnopened;
    EXPECT_FALSE(QCoro::waitFor(unopened.initialize()));
}

TEST_F(MpvVideoPlayerTest, DestroyingAPlayerWhileItLoadsEndsTheWaitWithFalse) {
    auto player = makeMpvVideoPlayer(silent());
    player->open(clip);
    // The wait has to be started before the player is destroyed. The task outlives the player, and
    // waitFor would not return if the destruction left it unfinished.
    QCoro::Task<bool> waiting = player->initialize();
    player.reset();
    EXPECT_FALSE(QCoro::waitFor(std::move(waiting)));
}

}  // namespace
}  // namespace vorela
