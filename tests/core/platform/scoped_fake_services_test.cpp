/*
 * Checks that the test fakes stand in for the registered services while a scope object lives and
 * that the earlier set comes back when it dies. The test registers its own set, opens a block with
 * the fakes, then drives preferences, folders, players and the debug log through services() and
 * reads the results on the fakes.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFileInfo>

#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

TEST(ScopedFakeServices, RegistersFakesAndRestoresThePreviousSet) {
    auto outside = std::make_shared<test::FakePreferenceStore>();
    Services before;
    before.preferences = outside;
    registerServices(before);
    {
        test::ScopedFakeServices fakes;
        ASSERT_TRUE(services().preferences->setString("k", "v"));
        EXPECT_EQ(fakes.preferences->values.value("k"), "v");
        EXPECT_TRUE(QFileInfo(services().folders->picturesDir()).isDir());

        auto player = services().makeAudioPlayer();
        player->loopAsset("sounds/1.mp3", 0.1);
        player->stop();
        EXPECT_EQ(fakes.audio->calls, (QStringList{"loopAsset sounds/1.mp3 0.1", "stop"}));

        auto video = services().makeVideoPlayer();
        video->open("/tmp/x.mp4");
        EXPECT_TRUE(QCoro::waitFor(video->initialize()));
        EXPECT_EQ(video->naturalSize(), QSize(1280, 720));
        ASSERT_EQ(fakes.video->players.size(), 1);

        debugLog("hola");
        EXPECT_EQ(fakes.debugLog->lines, QStringList{"hola"});
    }
    EXPECT_EQ(services().preferences, outside);
    // The earlier set held preferences and nothing else, so an empty folders service shows that
    // the fake one did not stay behind.
    EXPECT_FALSE(services().folders);
    registerServices({});
}

}  // namespace
}  // namespace vorela
