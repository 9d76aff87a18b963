/*
 * Shows a fake player's frame in the view and samples pixels of a grabbed picture to see where the
 * frame and the black bars fall. The second test covers lifetimes: the view keeps a plain pointer
 * to a player it does not own.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "support/fakes/fake_services.h"
#include "ui/platform/video_frame_view.h"

namespace vorela {
namespace {

TEST(VideoFrameView, DrawsTheFrameFittedAndCentredOnBlack) {
    auto settings = std::make_shared<test::FakeVideoSettings>();
    settings->size = QSize(400, 200);  // 2:1, grey frame
    test::FakeVideoPlayer player(settings);
    player.open("/tmp/clip.mp4");
    ASSERT_TRUE(QCoro::waitFor(player.initialize()));

    VideoFrameView view;
    view.resize(200, 200);
    view.setPlayer(&player);
    // The 2:1 frame takes the full width of 200, so it is 100 high and (200 - 100) / 2 = 50
    // remains above and below.
    EXPECT_EQ(view.frameRect(2.0), QRect(0, 50, 200, 100));

    const QImage shot = view.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(100, 100)), QColor(Qt::gray));
    EXPECT_EQ(QColor(shot.pixel(100, 10)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(100, 190)), QColor(Qt::black));
}

TEST(VideoFrameView, APlayerDestroyedFirstLeavesABlackView) {
    VideoFrameView view;
    view.resize(50, 50);
    {
        auto settings = std::make_shared<test::FakeVideoSettings>();
        test::FakeVideoPlayer player(settings);
        view.setPlayer(&player);
    }
    EXPECT_EQ(view.player(), nullptr);
    EXPECT_EQ(QColor(view.grab().toImage().pixel(25, 25)), QColor(Qt::black));
}

}  // namespace
}  // namespace vorela
