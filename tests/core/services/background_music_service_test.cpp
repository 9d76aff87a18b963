#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <memory>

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

}  // namespace
}  // namespace vorela
