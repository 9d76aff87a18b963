/*
 * Checks a countdown and a stopwatch against a fake clock that moves only when a test advances it,
 * so no test waits in real time. The time left follows the clock at each reading, while the end of
 * a countdown is reported by poll(), which returns true once for it; so the tests advance the
 * clock first and poll afterwards. Lengths are whole seconds held between 1 and 3600, but the time
 * left is kept in milliseconds, which is what pausing and resuming must not lose.
 */
#include "modules/timer/countdown.h"

#include <gtest/gtest.h>

#include "modules/timer/stopwatch.h"
#include "support/fakes/fake_monotonic_clock.h"

namespace vorela {
namespace {

using test::FakeMonotonicClock;

// Polls like the screen's ~100 ms refresh until the end; returns the
// milliseconds it took.
qint64 runToEnd(Countdown& countdown, FakeMonotonicClock& clock, int stepMs = 100) {
    const qint64 start = clock.now;
    // Polling comes before the advance, so the step that reaches the end is counted and none is
    // added after it. The result is a multiple of stepMs: a caller that expects an exact time
    // needs a step that divides it, as 10 divides 1300. The limit on i stops the loop if the
    // countdown never ends, and the caller's comparison then fails instead of hanging.
    for (int i = 0; i < 1'000'000 && !countdown.poll(); ++i) clock.advanceMs(stepMs);
    return clock.now - start;
}

TEST(Countdown, StartsAtSixtySecondsReady) {
    FakeMonotonicClock clock;
    Countdown c(clock);
    EXPECT_EQ(c.totalSeconds(), 60);
    EXPECT_EQ(c.remainingSeconds(), 60);
    EXPECT_FALSE(c.isRunning());
    EXPECT_FALSE(c.isFinished());
    EXPECT_DOUBLE_EQ(c.progress(), 1.0);
}

TEST(Countdown, ShowsWholeSecondsRoundedUp) {
    FakeMonotonicClock clock;
    Countdown c(clock);
    c.setDuration(10);
    c.start();
    // The three readings have 9999, 9000 and 1 ms left. Rounding up shows them as 10, 9 and 1, so
    // 0 appears only when no time is left.
    clock.advanceMs(1);
    EXPECT_EQ(c.remainingSeconds(), 10);
    clock.advanceMs(999);
    EXPECT_EQ(c.remainingSeconds(), 9);
    clock.advanceMs(8999);
    EXPECT_EQ(c.remainingSeconds(), 1);
    EXPECT_FALSE(c.poll());
    clock.advanceMs(1);
    EXPECT_TRUE(c.poll());
    EXPECT_FALSE(c.poll());  // only once
    EXPECT_EQ(c.remainingSeconds(), 0);
    EXPECT_TRUE(c.isFinished());
    EXPECT_FALSE(c.isRunning());
}

TEST(Countdown, DroppedTicksStillShowTheRightTime) {
    FakeMonotonicClock clock;
    Countdown c(clock);
    c.setDuration(30);
    c.start();
    // Nobody polls for 7.3 s (a frozen event loop): the time is still right.
    clock.advanceMs(7300);
    // 30000 - 7300 leaves 22700 ms, which rounds up to 23 s.
    EXPECT_EQ(c.remainingSeconds(), 23);
    EXPECT_EQ(c.remainingMs(), 22700);
    // Nothing for longer than the countdown: it ends at the next poll.
    clock.advanceMs(60000);
    EXPECT_EQ(c.remainingSeconds(), 0);
    EXPECT_TRUE(c.poll());
}

TEST(Countdown, PauseResumeEvery300MsEndsAfterExactlyTheSetTime) {
    FakeMonotonicClock clock;
    Countdown c(clock);
    c.setDuration(5);
    qint64 runningMs = 0;
    c.start();
    while (true) {
        clock.advanceMs(300);
        runningMs += 300;
        // Leaving the loop here, before pause(), keeps the finished state for the checks below.
        // After 16 rounds 4800 ms have run and 200 are left, so round 17 passes the end.
        if (c.poll()) break;
        c.pause();
        const qint64 kept = c.remainingMs();
        clock.advanceMs(1234);  // paused time does not count
        EXPECT_EQ(c.remainingMs(), kept);
        c.start();
    }
    // 5000 ms of running time; the poll that saw the end came at 5100.
    EXPECT_EQ(runningMs, 5100);
    EXPECT_EQ(c.remainingMs(), 0);
    EXPECT_TRUE(c.isFinished());
}

TEST(Countdown, PauseKeepsTheMillisecondsLeft) {
    FakeMonotonicClock clock;
    Countdown c(clock);
    c.setDuration(3);
    c.start();
    clock.advanceMs(1700);
    c.pause();
    EXPECT_EQ(c.remainingMs(), 1300);
    // The display rounds 1300 ms up to 2 s, but resuming must go on from 1300, not from 2000.
    EXPECT_EQ(c.remainingSeconds(), 2);
    c.start();
    EXPECT_EQ(runToEnd(c, clock, 10), 1300);
}

// One row of the table: setDuration(start), then addSeconds(delta), must give total. Rows with a
// delta of 0 show the clamping of setDuration itself.
struct ClampCase {
    const char* name;
    int start;
    int delta;
    int total;
};

class CountdownAdjustTable : public ::testing::TestWithParam<ClampCase> {};

TEST_P(CountdownAdjustTable, AdjustmentsClampTheLength) {
    FakeMonotonicClock clock;
    Countdown c(clock);
    c.setDuration(GetParam().start);
    c.addSeconds(GetParam().delta);
    EXPECT_EQ(c.totalSeconds(), GetParam().total);
    EXPECT_EQ(c.remainingSeconds(), GetParam().total);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores. In hugeDelta the plain sum, 2000000060, still fits a
// 32-bit int, so the row tests the upper limit and not overflow.
INSTANTIATE_TEST_SUITE_P(Cases, CountdownAdjustTable,
                         ::testing::Values(ClampCase{"minus10sOn5s", 5, -10, 1}, ClampCase{"plus1mOn59m30s", 3570, 60, 3600},
                                           ClampCase{"plus10s", 60, 10, 70}, ClampCase{"minus1mOn1m", 60, -60, 1},
                                           ClampCase{"setBelowOne", 0, 0, 1}, ClampCase{"setAboveAnHour", 5000, 0, 3600},
                                           ClampCase{"hugeDelta", 60, 2'000'000'000, 3600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Countdown, AdjustmentWhileRunningStopsAndRewinds) {
    FakeMonotonicClock clock;
    Countdown c(clock);
    c.start();
    clock.advanceMs(20000);
    // The 20 s already run are dropped: the result is 60 + 10 = 70, not 40 + 10 = 50.
    c.addSeconds(10);
    EXPECT_FALSE(c.isRunning());
    EXPECT_EQ(c.remainingSeconds(), 70);
}

TEST(Countdown, WarningThresholds) {
    struct Case {
        int total;
        qint64 elapsedMs;
        bool warning;
    };
    // The threshold depends on the length: a 10 s countdown turns red at 3 s left, an 11 s one
    // already at 10 s. It goes by the seconds shown, so 10001 ms left of 60 s counts as 11 and is
    // no warning yet.
    const Case cases[] = {
        {3, 0, true},       // 3 s or less of a short countdown: red at once
        {10, 6000, false},  // 4 s left of 10
        {10, 7001, true},   // 3 s left
        {11, 500, false},   // 11 s shown
        {11, 1000, true},   // 10 s left of 11
        {60, 49999, false}, {60, 50000, true}, {60, 59999, true},
        {60, 60000, false},  // 0 left: finished, not warning
    };
    for (const Case& k : cases) {
        FakeMonotonicClock clock;
        Countdown c(clock);
        c.setDuration(k.total);
        c.start();
        // There is no poll() before the check, so isWarning() has to work from the clock alone,
        // even at 0 left.
        clock.advanceMs(k.elapsedMs);
        EXPECT_EQ(c.isWarning(), k.warning) << k.total << " s after " << k.elapsedMs << " ms";
    }
}

TEST(Countdown, FinishedStartsAgainFromTheFullLengthResetShowsIt) {
    FakeMonotonicClock clock;
    Countdown c(clock);
    c.setDuration(3);
    c.start();
    EXPECT_EQ(runToEnd(c, clock), 3000);
    EXPECT_EQ(c.remainingSeconds(), 0);
    // No reset() is needed after the end: start() itself goes back to the full 3 s and returns
    // true because it started something.
    EXPECT_TRUE(c.start());
    EXPECT_FALSE(c.isFinished());
    EXPECT_EQ(c.remainingSeconds(), 3);
    EXPECT_FALSE(c.start());  // already running
    clock.advanceMs(1500);
    c.reset();
    EXPECT_FALSE(c.isRunning());
    EXPECT_EQ(c.remainingSeconds(), 3);
}

TEST(Countdown, PlusAndMinusAMinuteWhileRunning) {
    FakeMonotonicClock clock;
    Countdown c(clock);
    c.setDuration(90);
    EXPECT_FALSE(c.adjustWhileRunning(60));  // only while running
    c.start();
    clock.advanceMs(30000);
    // 60 s are left of 90. The minute is added to both the time left (120) and the length (90 + 60
    // = 150).
    ASSERT_TRUE(c.adjustWhileRunning(60));
    EXPECT_TRUE(c.isRunning());
    EXPECT_EQ(c.remainingSeconds(), 120);
    EXPECT_EQ(c.totalSeconds(), 150);
    ASSERT_TRUE(c.adjustWhileRunning(-60));
    // The first -60 leaves 60 s. The second would leave 0, so the time left is held at 1000 ms.
    ASSERT_TRUE(c.adjustWhileRunning(-60));
    // Never below one second left: it keeps running to a proper end.
    EXPECT_EQ(c.remainingMs(), 1000);
    EXPECT_TRUE(c.isRunning());
    EXPECT_GE(c.totalSeconds(), 1);
    EXPECT_EQ(runToEnd(c, clock, 10), 1000);
    // Capped at an hour left.
    c.setDuration(3590);
    c.start();
    // 3590 + 60 would be 3650. No time has passed since start(), so the time left and the length
    // both stop at 3600.
    c.adjustWhileRunning(60);
    EXPECT_EQ(c.remainingSeconds(), 3600);
    EXPECT_EQ(c.totalSeconds(), 3600);
}

TEST(Stopwatch, CountsUpAndKeepsTimeWhenPaused) {
    FakeMonotonicClock clock;
    Stopwatch s(clock);
    EXPECT_EQ(s.elapsedSeconds(), 0);
    s.start();
    clock.advanceMs(61500);
    EXPECT_EQ(s.elapsedSeconds(), 61);
    s.pause();
    clock.advanceMs(10000);
    EXPECT_EQ(s.elapsedMs(), 61500);
    s.start();
    clock.advanceMs(500);
    // 61500 + 500 makes 62000 ms. Had the pause kept only the 61 whole seconds shown, this would
    // still read 61.
    EXPECT_EQ(s.elapsedSeconds(), 62);
    s.reset();
    EXPECT_EQ(s.elapsedMs(), 0);
    EXPECT_FALSE(s.isRunning());
}

}  // namespace
}  // namespace vorela
