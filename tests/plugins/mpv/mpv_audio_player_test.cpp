/*
 * Plays sounds through the mpv audio player with the null output and judges playback by its
 * reported position, which is 0.0 when nothing plays. Playback runs in real time, so the tests
 * poll with waitUntil and a time limit. Tone files are made once for the suite, while each fixture
 * test gets its own player.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/platform/impl/mpv_players.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

class MpvAudioPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        QDir(dir->path()).mkpath("assets/sounds");
        ASSERT_TRUE(test::makeTone(dir->filePath("assets/sounds/tone.mp3"), 1.5));
        ASSERT_TRUE(test::makeTone(dir->filePath("long.mp3"), 4.0));
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    // Assets are read from a temporary folder instead of the resources.
    // Made through the plug-in, as the application makes its players.
    std::unique_ptr<AudioPlayer> owned = makeMpvAudioPlayer({.assetRoot = dir->filePath("assets"), .audioOutput = "null"});
    AudioPlayer& player = *owned;
    static inline QTemporaryDir* dir = nullptr;
};

TEST_F(MpvAudioPlayerTest, LoopsAnAssetPastItsEndAndStops) {
    player.loopAsset("sounds/tone.mp3", 0.1);
    // Being past 1.0 s first matters: the position starts at 0, so the wait for less than 0.5
    // would otherwise succeed without any loop.
    ASSERT_TRUE(test::waitUntil([&] { return player.positionSeconds() > 1.0; }, 5000));
    // The tone is 1.5 s long: the position comes back to the start.
    ASSERT_TRUE(test::waitUntil([&] { return player.positionSeconds() < 0.5; }, 3000));
    ASSERT_TRUE(test::waitUntil([&] { return player.positionSeconds() > 0.6; }, 3000));
    player.stop();
    ASSERT_TRUE(test::waitUntil([&] { return player.positionSeconds() == 0.0; }, 3000));
}

TEST_F(MpvAudioPlayerTest, PlaysAnAssetOnceThenFallsSilent) {
    player.playAsset("sounds/tone.mp3", 0.1);
    ASSERT_TRUE(test::waitUntil([&] { return player.positionSeconds() > 1.0; }, 5000));
    // Past its 1.5 s the tone ends instead of starting over.
    ASSERT_TRUE(test::waitUntil([&] { return player.positionSeconds() == 0.0; }, 3000));
    // A condition that is never true makes this a plain 600 ms wait, enough for a restarted tone
    // to show a position above 0.
    test::waitUntil([] { return false; }, 600);
    EXPECT_EQ(player.positionSeconds(), 0.0);
}

TEST_F(MpvAudioPlayerTest, PlaysAFileFromAPosition) {
    player.playFile(dir->filePath("long.mp3"), 2.5);
    // Only 1.5 s of the 4 s file remain after 2.5, so a position counted from the starting point
    // could not reach 2.6.
    ASSERT_TRUE(test::waitUntil([&] { return player.positionSeconds() > 2.6; }, 5000));
    EXPECT_LT(player.positionSeconds(), 3.8);
}

TEST_F(MpvAudioPlayerTest, AssetsOutsideTheRootAreNotServed) {
    // The file is really there, so silence for the first path comes from the root limit and not
    // from a missing file.
    ASSERT_TRUE(QFile::exists(dir->filePath("assets/../long.mp3")));
    for (const char* asset : {"../long.mp3", "sounds/missing.mp3"}) {
        player.loopAsset(asset, 0.1);
        test::waitUntil([] { return false; }, 400);
        EXPECT_EQ(player.positionSeconds(), 0.0) << asset;
    }
}

TEST(MpvAudioPlayerResources, TheApplicationAssetsAreReadFromTheResources) {
    // Without a custom root, asset paths resolve inside ":/".
    if (!QFile::exists(":/sounds/1.mp3")) GTEST_SKIP() << "the music asset is not embedded yet";
    const std::unique_ptr<AudioPlayer> owned = makeMpvAudioPlayer({.audioOutput = "null"});
    ASSERT_TRUE(owned);
    AudioPlayer& player = *owned;
    player.setVolume(0);
    player.loopAsset("sounds/1.mp3", 0.1);
    EXPECT_TRUE(test::waitUntil([&] { return player.positionSeconds() > 0.2; }, 5000));
}

}  // namespace
}  // namespace vorela
