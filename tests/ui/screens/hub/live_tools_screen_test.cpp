/*
 * Follows the background music through the life of the hub: opening starts it, the button toggles
 * it, a screen above leaves it playing and popping the hub stops it. A recording player writes its
 * calls to a log shared with the fixture, so the tests can check the calls themselves as well as
 * the service's state. The hub, its button and the service must agree after each toggle.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "core/services/background_music_service.h"
#include "support/fakes/fake_services.h"
#include "ui/navigation/navigator.h"
#include "ui/screens/hub/live_tools_screen.h"
#include "ui/screens/hub/music_button.h"
#include "ui/screens/hub/tools_grid.h"

using namespace vorela;

namespace {

class LiveToolsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
        // It also keeps the navigator from being empty when a test pops the hub.
        navigator.push(new Screen);  // stands for the home screen
    }
    LiveToolsScreen* openHub() {
        auto* hub = new LiveToolsScreen(&music);
        navigator.push(hub);
        return hub;
    }
    // The order of these members matters. The log must exist before the service's player takes it,
    // and the navigator comes last so that it is destroyed before the service its hubs point to.
    std::shared_ptr<test::AudioPlayerLog> log = std::make_shared<test::AudioPlayerLog>();
    BackgroundMusicService music{std::make_unique<test::RecordingAudioPlayer>(log)};
    Navigator navigator;
};

TEST_F(LiveToolsScreenTest, OpeningStartsTheMusic) {
    LiveToolsScreen* hub = openHub();
    EXPECT_TRUE(hub->musicOn());
    EXPECT_TRUE(music.isPlaying());
    // Comparing the whole list also proves that opening makes just one call to the player.
    EXPECT_EQ(log->calls, QStringList{"loopAsset sounds/1.mp3 0.1"});
    EXPECT_EQ(hub->musicButton()->toolTip(), QStringLiteral("Desactivar música"));
    EXPECT_EQ(hub->musicButton()->glyph(), QStringLiteral("music_note"));
}

TEST_F(LiveToolsScreenTest, ToggleSwitchesMusicAndButton) {
    LiveToolsScreen* hub = openHub();
    hub->musicButton()->click();
    EXPECT_FALSE(hub->musicOn());
    // Read straight after the click, with no waiting: with this player the toggle has to be
    // finished when click() returns.
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(hub->musicButton()->toolTip(), QStringLiteral("Activar música"));
    EXPECT_EQ(hub->musicButton()->glyph(), QStringLiteral("music_off"));

    // The same toggle called directly as a coroutine; waitFor runs it to its end before the
    // checks.
    QCoro::waitFor(hub->toggleMusic());
    EXPECT_TRUE(hub->musicOn());
    EXPECT_EQ(hub->musicButton()->toolTip(), QStringLiteral("Desactivar música"));
}

TEST_F(LiveToolsScreenTest, ToolsAboveTheHubKeepTheMusicPlaying) {
    LiveToolsScreen* hub = openHub();
    hub->push(new Screen);
    EXPECT_TRUE(music.isPlaying());
    // A stop followed by a restart would leave isPlaying() true, so the log is searched too.
    EXPECT_FALSE(log->calls.contains(QStringLiteral("stop")));
}

TEST_F(LiveToolsScreenTest, LeavingStopsTheMusicAndReopeningStartsItAgain) {
    openHub()->pop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(log->calls.last(), QStringLiteral("stop"));

    LiveToolsScreen* again = openHub();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(again->musicOn());
    EXPECT_EQ(again->musicButton()->toolTip(), QStringLiteral("Desactivar música"));
    // The full log shows one stop between two starts, and that the second hub starts the same
    // sound with the same arguments.
    EXPECT_EQ(log->calls,
              (QStringList{"loopAsset sounds/1.mp3 0.1", "stop", "loopAsset sounds/1.mp3 0.1"}));
}

TEST_F(LiveToolsScreenTest, LayoutFollowsTheWidth) {
    LiveToolsScreen* hub = openHub();
    EXPECT_TRUE(hub->isDesktopLayout());
    // The desktop layout begins at 900, so 899 is the widest compact case.
    navigator.resize(899, 700);
    EXPECT_FALSE(hub->isDesktopLayout());
    ASSERT_NE(hub->toolsGrid(), nullptr);
    EXPECT_FALSE(hub->toolsGrid()->isHidden());
    // The compact layout's button shows the same state.
    EXPECT_EQ(hub->musicButton()->toolTip(), QStringLiteral("Desactivar música"));
}

}  // namespace
