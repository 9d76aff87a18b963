// Dice, hangman and countdown on the live-tools kit: capture mode keeps the
// key colour pure, the shortcuts act (and R stays a letter in the hangman),
// and every result goes into the draw log, replayable from its seed.
#include <gtest/gtest.h>

#include <QShortcut>
#include <functional>

#include "modules/dice/dice_roll.h"
#include "modules/dice/screens/dice_play_screen.h"
#include "modules/hangman/screens/hangman_screen.h"
#include "modules/hangman/screens/hangman_stage_panel.h"
#include "modules/live_kit/capture_settings.h"
#include "modules/live_kit/draw_log.h"
#include "modules/live_kit/random_source.h"
#include "modules/timer/screens/timer_screen.h"
#include "support/fakes/fake_monotonic_clock.h"
#include "support/fakes/fake_services.h"
#include "support/input_events.h"
#include "ui/navigation/navigator.h"

namespace vorela {
namespace {

using live::DrawLog;
using live::KeyColour;

// Every test gets its own fakes, clock and navigator, so a remembered key colour or a logged draw
// does not carry over to the next test.
class GameToolsOnKit : public ::testing::Test {
protected:
    void SetUp() override {
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
        navigator.push(new Screen);
    }
    // Returns the screen with its own type, so a test can call the tool's methods without a cast.
    template <typename S>
    S* open(S* screen) {
        navigator.push(screen);
        return screen;
    }
    test::ScopedFakeServices fakes;
    // Screens keep using this clock after they are built, so it is declared before the navigator
    // and outlives it.
    test::FakeMonotonicClock clock;
    Navigator navigator;
};

// Every pixel of the left and right margins is exactly the key colour: no
// shade, light, flash or theatre darkens it.
void expectPureMargins(live::LivePlayScreen* screen, KeyColour colour, const char* what) {
    const QImage shot = screen->grab().toImage();
    const QColor key = live::keyColourValue(colour);
    // Counts the mismatches instead of failing at each one, which gives a single message per
    // screen.
    int wrong = 0;
    // Samples four columns on every seventh row: a picture 1280 by 720 gives 103 rows and 412
    // pixels. The comparison is exact, since a keyed background must not drift by even one level.
    for (int y = 0; y < shot.height(); y += 7)
        for (int x : {1, 4, shot.width() - 5, shot.width() - 2})
            if (shot.pixelColor(x, y) != key) ++wrong;
    EXPECT_EQ(wrong, 0) << what;
}

struct CaptureCase {
    const char* name;
    // Builds a fresh screen for each colour, because midPlay leaves the previous one rolling or
    // finished.
    std::function<live::LivePlayScreen*(test::FakeMonotonicClock&)> make;
    // Runs once the key colour is set, and brings the screen to its most heavily painted moment.
    std::function<void(live::LivePlayScreen*, test::FakeMonotonicClock&)> midPlay;
};

TEST_F(GameToolsOnKit, CaptureModePaintsThePureKeyColourEvenMidPlay) {
    const CaptureCase cases[] = {
        {"dice rolling",
         [](test::FakeMonotonicClock& c) -> live::LivePlayScreen* { return new DicePlayScreen(2, c); },
         [](live::LivePlayScreen* s, test::FakeMonotonicClock&) {
             // The cast holds because make in the same row builds a DicePlayScreen; the two
             // functions of a row must be changed together.
             auto* dice = static_cast<DicePlayScreen*>(s);
             dice->rollDice(throwFromFling(900, -1100));
             dice->freezeRollAt(0.93);  // blackout, lights and the reveal flash
         }},
        {"hangman lost",
         [](test::FakeMonotonicClock&) -> live::LivePlayScreen* { return new HangmanScreen(HangmanDifficulty::easy, 3); },
         [](live::LivePlayScreen* s, test::FakeMonotonicClock&) {
             auto* game = static_cast<HangmanScreen*>(s);
             EXPECT_TRUE(game->stage()->isSolid());  // keying leaves the panel whole
             game->startWithWord(QStringLiteral("SOL"));
             // None of these nine letters is in SOL, so the ninth miss loses the game.
             for (QChar c : QStringLiteral("ABCDEFGHI")) game->guessLetter(c);
         }},
        {"countdown finishing",
         [](test::FakeMonotonicClock& c) -> live::LivePlayScreen* { return new TimerScreen(c); },
         [](live::LivePlayScreen* s, test::FakeMonotonicClock& c) {
             auto* timer = static_cast<TimerScreen*>(s);
             timer->setDuration(5);
             timer->start();
             // Moving the clock alone does not finish the countdown here; the poll that follows
             // makes the timer read it.
             c.advanceMs(5000);
             timer->poll();
             timer->freezeClocks(0.3, 0.4, 0.5);  // the finish flash at its brightest
         }},
    };
    for (const CaptureCase& c : cases) {
        for (KeyColour colour : {KeyColour::green, KeyColour::magenta, KeyColour::blue}) {
            live::LivePlayScreen* screen = open(c.make(clock));
            screen->setKeyColour(colour);
            c.midPlay(screen, clock);
            expectPureMargins(screen, colour, c.name);
            navigator.pop();
        }
    }
}

TEST_F(GameToolsOnKit, KeyColourChosenInOneToolIsUsedByTheOthers) {
    auto* dice = open(new DicePlayScreen(1, clock));
    dice->cycleKeyColour();  // none → green, remembered
    navigator.pop();
    auto* timer = open(new TimerScreen(clock));
    // The test gives this screen no colour, so green can only come from what the dice screen
    // stored.
    EXPECT_EQ(timer->keyColour(), KeyColour::green);
    expectPureMargins(timer, KeyColour::green, "countdown at rest");
}

TEST_F(GameToolsOnKit, DiceThrowsWithSpaceAndLogsAReplayableResult) {
    auto* dice = open(new DicePlayScreen(2, clock));
    dice->setRandomSeed(99);
    // Checked with ASSERT because the rest of the test needs a roll in progress.
    ASSERT_TRUE(dice->handleShortcut(Qt::Key_Space));
    ASSERT_TRUE(dice->roll().isRolling());
    EXPECT_GE(dice->roll().currentThrow().power, 1.5);  // a brisk throw, not the gentlest
    // Space during the roll changes nothing, and nothing is logged before the
    // dice settle.
    const DiceThrow first = dice->roll().currentThrow();
    dice->handleShortcut(Qt::Key_Space);
    EXPECT_EQ(dice->roll().currentThrow(), first);
    EXPECT_TRUE(DrawLog().entries().isEmpty());
    dice->completeRoll();

    // A newly made DrawLog sees the screen's entry, so the records live outside the object and a
    // test can read them at any time.
    const QList<live::DrawRecord> log = DrawLog().entries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.at(0).tool, QStringLiteral("Dados"));
    EXPECT_EQ(log.at(0).listName, QStringLiteral("Dos dados"));
    // Two dice took part; the result is the card's text, ending in the total.
    EXPECT_EQ(log.at(0).entrants, 2);
    EXPECT_EQ(log.at(0).result, dice->roll().resultText());
    EXPECT_TRUE(log.at(0).result.endsWith(QStringLiteral(" = %1").arg(dice->roll().sum()))) << log.at(0).result.toStdString();
    EXPECT_EQ(live::drawDetailLine(log.at(0)),
              QStringLiteral("Dados · Dos dados · 2 dados · semilla %1").arg(log.at(0).seed));
    // The seed alone gives the same faces.
    const std::array<int, 2> replay = diceFromSeed(log.at(0).seed, 2);
    // Arrays compare element by element, so the replay must give the same faces in the same order,
    // not just the same total.
    EXPECT_EQ(replay, dice->roll().values());
}

TEST_F(GameToolsOnKit, LeavingMidRollLogsNothing) {
    auto* dice = open(new DicePlayScreen(1, clock));
    dice->rollDice(throwFromFling(600, 0));
    // The roll is abandoned before it settles, and only a settled roll may reach the log.
    navigator.pop();
    EXPECT_TRUE(DrawLog().entries().isEmpty());
}

TEST_F(GameToolsOnKit, HangmanKeepsRForGuessesAndSpaceNeverDropsAGame) {
    auto* game = open(new HangmanScreen(HangmanDifficulty::easy, 5));
    // The search covers all descendants: a shortcut on R anywhere below the screen could take the
    // key before it arrives as a letter.
    for (QShortcut* shortcut : game->findChildren<QShortcut*>())
        EXPECT_NE(shortcut->key(), QKeySequence(Qt::Key_R)) << "R would never reach the game";
    // False means the key was not used as a shortcut and is left for guessing.
    EXPECT_FALSE(game->handleShortcut(Qt::Key_R));
    game->startWithWord(QStringLiteral("RELOJ"));
    game->setFocus();
    test::typeText(game, QStringLiteral("r"));
    EXPECT_TRUE(game->game().guessedLetters().contains(u'R'));
    // Mid-game Space keeps the game; after the end it deals a new word.
    game->handleShortcut(Qt::Key_Space);
    EXPECT_EQ(game->game().word(), QStringLiteral("RELOJ"));
    // With the R typed before, these complete RELOJ; the mixed case shows that both forms count.
    test::typeText(game, QStringLiteral("elOj"));
    ASSERT_TRUE(game->game().isWon());
    game->handleShortcut(Qt::Key_Space);
    // A game still running with no misses shows that Space dealt a new one; the word itself could
    // by chance be the same.
    EXPECT_FALSE(game->game().gameOver());
    EXPECT_EQ(game->game().wrongGuesses(), 0);
}

TEST_F(GameToolsOnKit, HangmanLogsEachFinishedGameOnceWithTheWordsSeed) {
    auto* game = open(new HangmanScreen(HangmanDifficulty::medium, 1234));
    const QString word = game->game().word();
    // Read before playing, to compare with the seed logged at the end.
    const quint64 seed = game->game().wordSeed();
    // The seed alone gives the word.
    EXPECT_EQ(game->game().words().at(live::fairIndex(seed, int(game->game().words().size()))), word);
    QString misses;
    // Nine misses can always be found: a word of the medium bank has at most 10 letters, which
    // leaves at least 17 of the 27.
    for (QChar c : QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"))
        if (!word.contains(c) && misses.size() < 9) misses += c;
    for (QChar c : misses) game->guessLetter(c);
    ASSERT_TRUE(game->game().isLost());
    game->guessLetter(u'Z');  // ignored after the end: no second entry
    const QList<live::DrawRecord> log = DrawLog().entries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.at(0).tool, QStringLiteral("Ahorcado"));
    EXPECT_EQ(log.at(0).listName, QStringLiteral("Medio"));
    EXPECT_EQ(log.at(0).seed, seed);
    // The entrants are the words the draw chose from, so this figure follows the size of the
    // medium bank.
    EXPECT_EQ(log.at(0).entrants, 190);
    EXPECT_EQ(log.at(0).result, QStringLiteral("Perdieron: ") + word);
}

TEST_F(GameToolsOnKit, TimerKeysEscLeavesLiveModeFirstAndTheEndIsLogged) {
    auto* timer = open(new TimerScreen(clock));
    timer->setDuration(10);
    ASSERT_TRUE(timer->handleShortcut(Qt::Key_Space));
    EXPECT_TRUE(timer->isRunning());
    // Space toggles: the first press starts, this one pauses and the next starts again.
    timer->handleShortcut(Qt::Key_Space);
    EXPECT_FALSE(timer->isRunning());
    timer->handleShortcut(Qt::Key_Space);
    clock.advanceMs(4000);
    timer->handleShortcut(Qt::Key_R);
    EXPECT_FALSE(timer->isRunning());
    // R goes back to the full ten seconds, not to the six that were left.
    EXPECT_EQ(timer->bigText(), QStringLiteral("00:10"));

    timer->setLiveMode(true);
    // Escape undoes one layer at a time: live mode now, and the screen itself only with the second
    // press at the end.
    timer->handleShortcut(Qt::Key_Escape);
    EXPECT_FALSE(timer->liveMode());
    EXPECT_EQ(navigator.top(), timer);

    timer->start();
    // The full ten seconds are needed, since the reset discarded the four already run.
    clock.advanceMs(10'000);
    timer->poll();
    ASSERT_TRUE(timer->isFinished());
    const QList<live::DrawRecord> log = DrawLog().entries();
    // Exactly one record: pausing and resetting earlier added none.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.at(0).tool, QStringLiteral("Cronómetro"));
    EXPECT_EQ(log.at(0).result, QStringLiteral("Finalizado: 00:10"));
    timer->handleShortcut(Qt::Key_Escape);
    // Compares the pointer only; the screen may no longer exist after it was left, so it must not
    // be used here.
    EXPECT_NE(navigator.top(), timer);
}

}  // namespace
}  // namespace vorela
