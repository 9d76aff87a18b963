#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <memory>
#include <stdexcept>

#include "core/services/background_music_service.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

const QString kLoop = QStringLiteral("loopAsset sounds/1.mp3 0.1");

class BackgroundMusicServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<test::AudioPlayerLog> log = std::make_shared<test::AudioPlayerLog>();
    BackgroundMusicService music{std::make_unique<test::RecordingAudioPlayer>(log)};
};

TEST_F(BackgroundMusicServiceTest, StartTwicePlaysTheTrackOnce) {
    QCoro::waitFor(music.start());
    QCoro::waitFor(music.start());
    EXPECT_EQ(log->calls, QStringList{kLoop});
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(BackgroundMusicServiceTest, ToggleStartsThenStops) {
    EXPECT_TRUE(QCoro::waitFor(music.toggle()));
    EXPECT_FALSE(QCoro::waitFor(music.toggle()));
    EXPECT_EQ(log->calls, (QStringList{kLoop, "stop"}));
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(BackgroundMusicServiceTest, StartAfterStopLoopsFromTheBeginningAgain) {
    QCoro::waitFor(music.start());
    QCoro::waitFor(music.stop());
    QCoro::waitFor(music.start());
    // loopAsset always starts the asset from its beginning.
    EXPECT_EQ(log->calls, (QStringList{kLoop, "stop", kLoop}));
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(BackgroundMusicServiceTest, StartsThatOverlapPlayOnce) {
    auto first = music.start();
    auto second = music.start();
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    EXPECT_EQ(log->calls, QStringList{kLoop});
}

// Fails the first time it is asked to play.
class FailingOncePlayer : public test::RecordingAudioPlayer {
public:
    using RecordingAudioPlayer::RecordingAudioPlayer;
    void loopAsset(const QString& assetPath, double volume) override {
        if (!failed_) {
            failed_ = true;
            throw std::runtime_error("no audio device");
        }
        RecordingAudioPlayer::loopAsset(assetPath, volume);
    }

private:
    bool failed_ = false;
};

// Whether start() handed the player's error to its caller. (Awaited inside
// a coroutine: waitFor itself never returns when the task throws.)
QCoro::Task<bool> startFails(BackgroundMusicService& music) {
    try {
        co_await music.start();
    } catch (const std::runtime_error&) {
        co_return true;
    }
    co_return false;
}

TEST(BackgroundMusicService, FailedStartReachesTheCallerAndLeavesTheMusicOff) {
    auto log = std::make_shared<test::AudioPlayerLog>();
    BackgroundMusicService music(std::make_unique<FailingOncePlayer>(log));
    EXPECT_TRUE(QCoro::waitFor(startFails(music)));
    EXPECT_FALSE(music.isPlaying());
    // One toggle is enough to start it once the player works again.
    EXPECT_TRUE(QCoro::waitFor(music.toggle()));
    EXPECT_EQ(log->calls, QStringList{kLoop});
}

}  // namespace
}  // namespace vorela
