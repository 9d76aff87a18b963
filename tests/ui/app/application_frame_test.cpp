/*
 * Checks that the application frame starts on the splash and reports its first frame even when its
 * window is hidden or it has no size. Each test spins a local event loop until the signal or a
 * two-second timer quits it, so a missing signal fails the count instead of hanging.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/app/application_frame.h"
#include "ui/navigation/navigator.h"
#include "ui/screens/splash/splash_screen.h"

using namespace vorela;

TEST(ApplicationFrameTest, StartsOnTheSplashAndReportsTheFirstFrameWhileHidden) {
    QWidget window;  // hidden, as the runner keeps it until the first frame
    window.resize(1280, 720);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new GlimoraLiveToolsApp;
    layout->addWidget(frame);

    ASSERT_EQ(frame->navigator()->depth(), 1);
    EXPECT_NE(qobject_cast<SplashScreen*>(frame->navigator()->top()), nullptr);

    int painted = 0;
    QEventLoop loop;
    QObject::connect(frame, &GlimoraLiveToolsApp::firstFramePainted, &loop, [&] {
        ++painted;
        loop.quit();
    });
    // With the loop as context, the timer is dropped if the test leaves first.
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(painted, 1);
    // The layout must have run in the hidden window: without margins the frame fills it.
    EXPECT_EQ(frame->size(), QSize(1280, 720));
}

TEST(ApplicationFrameTest, ReportsTheFirstFrameEvenWithoutASizeYet) {
    GlimoraLiveToolsApp frame;
    frame.resize(0, 0);
    int painted = 0;
    QEventLoop loop;
    QObject::connect(&frame, &GlimoraLiveToolsApp::firstFramePainted, &loop, [&] {
        ++painted;
        loop.quit();
    });
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(painted, 1);
}
