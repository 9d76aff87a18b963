/*
 * Drives the play screen inside a real navigator, with a fake clock and a fake accelerometer in
 * place of the device. Clicks, shakes, flings and direct calls each start a roll, and the tests
 * then read the screen's roll state. completeRoll ends a roll on the spot and clock.advanceMs
 * moves the time between shakes, so no test has to wait.
 */
#include "modules/dice/screens/dice_play_screen.h"

#include <gtest/gtest.h>


#include "modules/dice/screens/dice_mode_screen.h"
#include "modules/dice/screens/dice_stage_view.h"
#include "support/fakes/fake_monotonic_clock.h"
#include "support/fakes/fake_services.h"
#include "support/image_difference.h"
#include "support/input_events.h"
#include "ui/kit/choice_card.h"
#include "ui/navigation/navigator.h"

namespace vorela {
namespace {

class DicePlayScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
        // A plain screen at the bottom, so that popping the screen under test still leaves one to
        // return to.
        navigator.push(new Screen);
    }
    DicePlayScreen* open(int count) {
        auto* screen = new DicePlayScreen(count, clock);
        screen->setRandomSeed(42);
        navigator.push(screen);
        return screen;
    }
    // Members are destroyed in reverse order, so the navigator goes first. The clock must outlive
    // it, because open() hands the clock to the screens the navigator shows.
    test::ScopedFakeServices fakes;
    test::FakeMonotonicClock clock;
    Navigator navigator;
};

TEST_F(DicePlayScreenTest, AClickOnTheTableThrowsTheGentlestRoll) {
    DicePlayScreen* screen = open(2);
    DiceStageView* stage = screen->stage();
    test::click(stage, stage->tableRect().center());
    ASSERT_TRUE(screen->roll().isRolling());
    EXPECT_EQ(screen->roll().currentThrow(), throwFromFling(0, 0));
    // A second click during the roll is ignored.
    test::click(stage, QPoint(10, 10));
    EXPECT_EQ(screen->roll().currentThrow().power, 0.85);
}

TEST_F(DicePlayScreenTest, RollEndsWithTheResultAndTheDiceShowIt) {
    DicePlayScreen* screen = open(2);
    QStringList finished;
    QObject::connect(screen, &DicePlayScreen::rollFinished, [&](const QString& text) { finished << text; });
    screen->rollDice(DiceThrow{80, -40, 1.5});
    screen->completeRoll();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(screen->roll().isRolling());
    EXPECT_TRUE(screen->roll().showResult());
    EXPECT_EQ(screen->roll().faces(), screen->roll().values());
    EXPECT_EQ(finished.at(0), screen->roll().resultText());
    EXPECT_TRUE(screen->roll().resultText().contains(QStringLiteral(" = ")));
}

TEST_F(DicePlayScreenTest, ShakesRollOnceAndTheSensorStopsWhenTheScreenCloses) {
    DicePlayScreen* screen = open(1);
    ASSERT_EQ(fakes.accelerometers.size(), 1);
    QPointer<test::FakeAccelerometer> sensor = fakes.accelerometers.first();
    ASSERT_TRUE(sensor && sensor->started);
    sensor->shake(25, 3, 0);
    ASSERT_TRUE(screen->roll().isRolling());
    EXPECT_EQ(screen->roll().currentThrow(), throwFromShake(25, 3));
    // The roll has to end first. A shake during a roll is refused anyway, so the refusal below
    // would say nothing about the 1200 ms.
    screen->completeRoll();
    // Within 1200 ms of the last accepted shake nothing happens.
    clock.advanceMs(1000);
    sensor->shake(25, 3, 0);
    EXPECT_FALSE(screen->roll().isRolling());
    // 1000 + 201 = 1201 ms since the accepted shake; the refused one in between did not restart
    // the wait.
    clock.advanceMs(201);
    sensor->shake(25, 3, 0);
    EXPECT_TRUE(screen->roll().isRolling());

    navigator.pop();
    // Closing the screen may delete the sensor, which clears the QPointer. Gone or merely stopped,
    // both pass.
    EXPECT_FALSE(sensor && sensor->started);
}

TEST_F(DicePlayScreenTest, NoSensorMeansNoShakesAndNoFailure) {
    Services without = fakes.services();
    // The factory is emptied and registered before open(), so the new screen finds no way to make
    // a sensor. A fling must still roll the dice.
    without.makeAccelerometer = nullptr;
    registerServices(without);
    DicePlayScreen* screen = open(1);
    EXPECT_FALSE(screen->isListeningForShakes());
    screen->handlePanEnd(QPointF(1200, 300));
    EXPECT_TRUE(screen->roll().isRolling());
}

TEST_F(DicePlayScreenTest, ModeCardsOpenOneOrTwoDice) {
    for (int count : {1, 2}) {
        auto* modes = new DiceModeScreen;
        navigator.push(modes);
        modes->card(count)->tap();
        auto* play = qobject_cast<DicePlayScreen*>(navigator.top());
        ASSERT_TRUE(play);
        EXPECT_EQ(play->roll().count(), count);
        // Two pops, one for the play screen and one for the mode screen, so the next count starts
        // from the same stack.
        navigator.pop();
        navigator.pop();
    }
}

// While a roll runs the screen leaves the stage's inside to the stage, which
// covers it with its theatre. Whatever was there before must not show: the
// frame is the same over a black and over a magenta picture, at ratios 1
// and 1.5. With the key colour behind, the screen paints everything again.
TEST_F(DicePlayScreenTest, TheatreCoversWhatTheScreenLeavesToIt) {
    DicePlayScreen* screen = open(2);
    screen->rollDice(throwFromFling(1400, -900));
    // Both pictures must show the same moment of the roll, or its own movement would count as a
    // difference.
    screen->freezeRollAt(0.72);
    for (const qreal dpr : {1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "dpr " << dpr);
        QImage overBlack = test::canvas(screen->size(), dpr, Qt::black);
        screen->render(&overBlack);
        QImage overMagenta = test::canvas(screen->size(), dpr, Qt::magenta);
        screen->render(&overMagenta);
        EXPECT_EQ(test::differingPixels(overBlack, overMagenta), 0);
    }
}

}  // namespace
}  // namespace vorela
