/*
 * Tests how the splash screen hands over to the home screen and how its animation curves behave.
 * The timing tests run a real event loop, since the delayed navigation needs timers and events to
 * be handled. The curve test needs no waiting, because it sets the clock values by hand and the
 * clocks then stand still.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "ui/navigation/navigator.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/splash/splash_screen.h"

using namespace vorela;

namespace {

// Keeps handling events for about ms milliseconds, which a plain sleep would not do, so timers of
// the screens can fire meanwhile.
void spinEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int homeScreensUnder(const QWidget& root) { return int(root.findChildren<HomeScreen*>().size()); }

TEST(SplashScreenTest, ReplacesItselfByTheHomeScreenAfterTheDelay) {
    Navigator navigator;
    navigator.setAnimationsEnabled(false);
    navigator.resize(1280, 720);
    QElapsedTimer clock;
    clock.start();
    QPointer<SplashScreen> splash = new SplashScreen;
    navigator.push(splash);
    EXPECT_TRUE(splash->isNavigationPending());

    // When the home screen arrives is measured, not assumed, so a slow
    // machine cannot make the test fail; arriving early is the fault.
    qint64 replacedAt = -1;
    QEventLoop loop;
    QObject::connect(&navigator, &Navigator::topChanged, &loop, [&] {
        replacedAt = clock.elapsed();
        loop.quit();
    });
    // Ends the wait if the change never comes; replacedAt then stays -1 and the check below fails.
    QTimer::singleShot(SplashScreen::kNavigationDelayMs + 5000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_GE(replacedAt, SplashScreen::kNavigationDelayMs - 5);
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_NE(qobject_cast<HomeScreen*>(navigator.top()), nullptr);
    // A widget released with deleteLater lives on until its deferred deletion is handled; this
    // forces it before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

// A splash that was left (popped or destroyed) before the delay must never
// open the home screen afterwards.
TEST(SplashScreenTest, NeverNavigatesOnceItIsGone) {
    Navigator popped;
    popped.setAnimationsEnabled(false);
    popped.resize(1280, 720);
    auto* base = new Screen;
    popped.push(base);
    auto* splashToPop = new SplashScreen;
    popped.push(splashToPop);

    Navigator destroyed;
    destroyed.setAnimationsEnabled(false);
    destroyed.resize(1280, 720);
    auto* splashToDelete = new SplashScreen;
    destroyed.push(splashToDelete);

    spinEventLoop(300);
    splashToPop->pop();
    EXPECT_FALSE(splashToPop->clocksRunning());
    delete splashToDelete;

    // Waits past the whole delay, so a timer that outlived its screen would have fired by now.
    spinEventLoop(SplashScreen::kNavigationDelayMs + 300);
    EXPECT_EQ(popped.depth(), 1);
    EXPECT_EQ(popped.top(), base);
    EXPECT_EQ(homeScreensUnder(popped), 0);
    EXPECT_EQ(destroyed.depth(), 0);
    EXPECT_EQ(homeScreensUnder(destroyed), 0);
}

TEST(SplashScreenTest, FrozenClocksGiveTheCurveValues) {
    SplashScreen splash;
    splash.setClockValues(0.0, 0.0, 0.0);
    EXPECT_FALSE(splash.clocksRunning());
    EXPECT_DOUBLE_EQ(splash.fadeOpacity(), 0.0);
    EXPECT_DOUBLE_EQ(splash.pictureScale(), 1.07);
    EXPECT_DOUBLE_EQ(splash.glowOpacity(), 0.08);

    splash.setClockValues(1.0, 1.0, 0.5);
    EXPECT_DOUBLE_EQ(splash.fadeOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(splash.pictureScale(), 1.008);
    EXPECT_NEAR(splash.glowOpacity(), 0.18, 1e-12);

    splash.setClockValues(0.5, 0.0, 0.0);  // ease-out cubic: 1 - (1 - t)^3
    // With t = 0.5 this is 1 - 0.125 = 0.875.
    EXPECT_NEAR(splash.fadeOpacity(), 0.875, 1e-9);
}

}  // namespace
