/*
 * Drives the timer screen inside a real navigator, with a fake clock and fake services, and checks
 * its texts, its button, its messages and the sounds it asks for. A test changes the time with
 * clock.advanceMs() and then calls poll(), which brings the big text up to date and handles the
 * end of a countdown. Sounds are looked up in the fake audio's list of calls. The last test
 * compares pixels, with the animation clocks frozen so that two renderings show the same moment.
 */
#include "modules/timer/screens/timer_screen.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "support/fakes/fake_monotonic_clock.h"
#include "support/fakes/fake_services.h"
#include "support/image_difference.h"
#include "support/input_events.h"
#include "ui/navigation/navigator.h"

namespace vorela {
namespace {

// The order of the members matters: they are destroyed in reverse, so the navigator goes before
// the clock and the fake services that its screens use.
class TimerScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        // The window must be shown, since isVisible() is false for a widget whose parents are
        // hidden, and the live mode test relies on it.
        navigator.show();
        // A plain screen lies underneath, so popping the timer leaves the navigator with a screen
        // to go back to.
        navigator.push(new Screen);
        screen = new TimerScreen(clock);
        navigator.push(screen);
    }
    test::ScopedFakeServices fakes;
    test::FakeMonotonicClock clock;
    Navigator navigator;
    TimerScreen* screen = nullptr;
};

TEST_F(TimerScreenTest, RunsToTheEndShowsTiempoAndPlaysTheEndSound) {
    QList<int> finished;
    QObject::connect(screen, &TimerScreen::countdownFinished, [&](int seconds) { finished << seconds; });
    screen->setDuration(10);
    EXPECT_EQ(screen->bigText(), QStringLiteral("00:10"));
    EXPECT_EQ(screen->statusText(), QStringLiteral("LISTO"));
    screen->mainButton()->click();
    EXPECT_EQ(screen->statusText(), QStringLiteral("EN VIVO"));
    EXPECT_EQ(screen->mainButton()->text(), QStringLiteral("Pausar"));
    // 2500 ms are left, shown as 00:03, and 3 s is where a 10 s countdown starts to warn.
    clock.advanceMs(7500);
    screen->poll();
    EXPECT_EQ(screen->bigText(), QStringLiteral("00:03"));
    EXPECT_TRUE(screen->isWarning());
    clock.advanceMs(2500);
    screen->poll();
    EXPECT_TRUE(screen->isFinished());
    EXPECT_EQ(screen->bigText(), QStringLiteral("TIEMPO"));
    EXPECT_EQ(screen->statusText(), QStringLiteral("FINALIZADO"));
    EXPECT_EQ(screen->mainButton()->text(), QStringLiteral("Iniciar"));
    // Comparing the whole list checks two things: the signal came once, and it carried the set
    // length.
    EXPECT_EQ(finished, QList<int>{10});
    EXPECT_TRUE(fakes.audio->calls.contains(QStringLiteral("playAsset sounds/timer_end.mp3 0.8")));
    // "Iniciar" after the end starts again from the full length.
    screen->start();
    EXPECT_EQ(screen->bigText(), QStringLiteral("00:10"));
    EXPECT_TRUE(screen->isRunning());
}

TEST_F(TimerScreenTest, EndSoundCanBeSwitchedOff) {
    screen->setEndSound(false);
    screen->setDuration(1);
    screen->start();
    clock.advanceMs(1000);
    screen->poll();
    EXPECT_TRUE(screen->isFinished());
    // Joining the calls finds playAsset in any of them, whatever the asset or the number after it.
    EXPECT_FALSE(fakes.audio->calls.join(u' ').contains(QStringLiteral("playAsset")));
}

TEST_F(TimerScreenTest, TypedTimeSetsTheLengthBadTextIsRefused) {
    screen->timeField()->setText(QStringLiteral("05:30"));
    test::pressKey(screen->timeField(), Qt::Key_Return);
    EXPECT_EQ(screen->countdown().totalSeconds(), 330);
    EXPECT_EQ(screen->bigText(), QStringLiteral("05:30"));
    EXPECT_TRUE(screen->timeField()->text().isEmpty());
    // 61:00 is 3660 s, above the limit of 3600; 0:00 is below the least length of 1 s; abc is no
    // time at all. Each must leave the 330 s untouched.
    for (const char* bad : {"61:00", "0:00", "abc"}) {
        EXPECT_FALSE(screen->applyTypedTime(QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Escribe un tiempo entre 00:01 y 60:00 (mm:ss)."));
    }
    EXPECT_EQ(screen->countdown().totalSeconds(), 330);
}

TEST_F(TimerScreenTest, PlusAMinuteWhileRunningKeepsRunningAdjustmentRowRewinds) {
    screen->setDuration(60);
    screen->start();
    clock.advanceMs(20000);
    // 40 s are left of 60, so a minute more shows 100 s, 01:40, and the length becomes 120 s. That
    // is why addSeconds(10) below rewinds to 130 s, 02:10, and not to 70 s.
    screen->adjustRunning(60);
    EXPECT_TRUE(screen->isRunning());
    EXPECT_EQ(screen->bigText(), QStringLiteral("01:40"));
    screen->addSeconds(10);
    EXPECT_FALSE(screen->isRunning());
    EXPECT_EQ(screen->bigText(), QStringLiteral("02:10"));
}

TEST_F(TimerScreenTest, StopwatchCountsUpAndNeverFinishes) {
    screen->setMode(TimerScreen::Mode::stopwatch);
    EXPECT_EQ(screen->bigText(), QStringLiteral("00:00"));
    screen->start();
    // 3725 s are 1 h, 2 min and 5 s. The text gains an hours field, and the count goes past the
    // hour that limits a countdown.
    clock.advanceMs(3'725'000);
    screen->poll();
    EXPECT_EQ(screen->bigText(), QStringLiteral("01:02:05"));
    EXPECT_FALSE(screen->isFinished());
    EXPECT_FALSE(screen->isWarning());
    screen->reset();
    EXPECT_EQ(screen->bigText(), QStringLiteral("00:00"));
}

TEST_F(TimerScreenTest, LiveModeHidesTheControlsAndKeepsRunning) {
    screen->start();
    screen->setLiveMode(true);
    EXPECT_FALSE(screen->mainButton()->isVisible());
    EXPECT_TRUE(screen->isRunning());
    // With the controls hidden, Escape is the way back tested here: it ends live mode and brings
    // the button back.
    test::pressKey(screen, Qt::Key_Escape);
    EXPECT_FALSE(screen->liveMode());
    EXPECT_TRUE(screen->mainButton()->isVisible());
}

TEST_F(TimerScreenTest, LeavingStopsTheCountdownTicker) {
    screen->start();
    // A QPointer turns null when its object is deleted, so the test holds whether or not the pop
    // destroys the screen.
    QPointer<TimerScreen> guard(screen);
    navigator.pop();
    // Polls after leaving change nothing and end no countdown.
    clock.advanceMs(120000);
    if (guard) guard->poll();
    EXPECT_FALSE(fakes.audio->calls.join(u' ').contains(QStringLiteral("playAsset")));
}

// The screen adds its drifting lights in bands of rows on the pool's
// threads when it paints into a picture the pool can reach. It must look as
// painted in place (as into a pixmap, which the pool never paints): set at
// ratio 1.5, and in the warning's red with its scanning band at 1 and 1.5.
TEST_F(TimerScreenTest, LightsInBandsLookAsPaintedInPlace) {
    screen->setDuration(60);
    // The order counts, because the second round starts the countdown and the screen stays in its
    // warning from then on.
    for (const bool warning : {false, true}) {
        if (warning) {
            screen->start();
            // 6600 ms are left of 60 s, within the last 10 s, so the warning is on.
            clock.advanceMs(53'400);
            screen->poll();
            ASSERT_TRUE(screen->isWarning());
        }
        // Without this the lights could move between the two renderings, and the pictures would
        // differ for that reason alone.
        screen->freezeClocks(0.3, 0.4, 0);
        for (const qreal dpr : warning ? std::vector<qreal>{1.0, 1.5} : std::vector<qreal>{1.5}) {
            SCOPED_TRACE(testing::Message() << "warning " << warning << " dpr " << dpr);
            QImage inBands = test::canvas(screen->size(), dpr);
            screen->render(&inBands);
            QPixmap pixmap(screen->size() * dpr);
            pixmap.setDevicePixelRatio(dpr);
            pixmap.fill(QColor(20, 40, 60));
            screen->render(&pixmap);
            const QImage inPlace = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // Both pictures now have the same pixel format, so they can be compared channel by
            // channel; a difference of up to 2 levels passes.
            EXPECT_LE(test::largestChannelDifference(inBands, inPlace), 2);
        }
    }
}

}  // namespace
}  // namespace vorela
