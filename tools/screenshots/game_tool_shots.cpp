// Dice, hangman and countdown: each tool's screens before, during and
// after play.
#include <QPushButton>

#include "core/platform/services.h"
#include "modules/live_kit/capture_settings.h"
#include "modules/dice/screens/dice_mode_screen.h"
#include "modules/dice/screens/dice_play_screen.h"
#include "modules/hangman/screens/hangman_difficulty_screen.h"
#include "modules/hangman/screens/hangman_screen.h"
#include "modules/hangman/screens/hangman_stage_panel.h"
#include "modules/timer/screens/timer_screen.h"
#include "shot_registry.h"
#include "support/fakes/fake_monotonic_clock.h"

namespace vorela::screenshots {
namespace {

// Seeded, so every run shows the same faces and words.
constexpr quint64 kSeed = 20240517;

// The key colour the next play screen starts with (remembered for all).
void useKeyColour(const char* colour) {
    // The preference outlives the shot that wrote it. The dice, hangman and timer factories
    // therefore write it each time, "none" included, or the colour of a capture shot would carry
    // over into the next plain one.
    services().preferences->setString(live::CaptureSettings::preferenceKey(), QString::fromLatin1(colour));
}

// Time stands still for the countdown pictures.
test::FakeMonotonicClock& stillClock() {
    // One clock is shared by all the timer shots and is never set back, so its reading grows from
    // shot to shot. Being static, it also outlives the screens built on it.
    static test::FakeMonotonicClock clock;
    return clock;
}

Screen* dice(int count, const char* colour = "none") {
    useKeyColour(colour);
    auto* screen = new DicePlayScreen(count);
    // The seed has to be in place before the throw, which comes later, when the shot's prepare
    // step calls throwDice.
    screen->setRandomSeed(kSeed);
    return screen;
}

// Below 1 the roll is held part way (0.72 for the "during" shots, 0.95 for the reveal); at 1 it is
// carried to its end. The cast is unchecked, so pair this only with screens made by dice().
void throwDice(Screen& screen, double progress) {
    auto& play = static_cast<DicePlayScreen&>(screen);
    // The fling is the same for every shot, so the throw does not vary between runs.
    play.rollDice(throwFromFling(900, -1100));
    if (progress < 1) play.freezeRollAt(progress);
    else play.completeRoll();
}

// Plays the keys in order against a fixed word. MONTAÑA with AEXNZ leaves M, O and T unguessed, so
// the game is still open. CASTILLO with CASTILOU has all its letters by the O. ELECTROCARDIOGRAMA
// with EBFHJKPQSUV gets one hit, the E, and then ten misses.
Screen* hangman(const QString& word, const QString& keys, const char* colour = "none") {
    useKeyColour(colour);
    auto* screen = new HangmanScreen(HangmanDifficulty::medium, kSeed);
    // The word must be set before the first guess, since the guesses are judged against it.
    screen->startWithWord(word);
    for (QChar key : keys) screen->guessLetter(key);
    return screen;
}

// Prepare step for screens made by hangman(); the cast is unchecked. Only the feedback value
// differs between shots: 0.45 in mid-game, 1 once the game is won or lost.
void settleHangman(Screen& screen, double feedback) {
    auto& game = static_cast<HangmanScreen&>(screen);
    game.stage()->freeze(0.3, 0.25, feedback);
    game.finishFades();
}

// A negative runMs leaves the countdown set but not started. Otherwise it is started and the clock
// moved on by runMs: 300 s after 83'400 ms has 216.6 s left, 60 s after 53'400 ms has 6.6 s left,
// and 10 s after 10'000 ms is exactly used up.
Screen* timerAfter(int lengthSeconds, qint64 runMs, bool live = false, const char* colour = "none") {
    useKeyColour(colour);
    auto* screen = new TimerScreen(stillClock());
    screen->setDuration(lengthSeconds);
    if (runMs >= 0) {
        screen->start();
        // The clock moves only after start(), so the jump counts as running time, and poll() then
        // lets the screen take it in.
        stillClock().advanceMs(runMs);
        screen->poll();
    }
    screen->setLiveMode(live);
    return screen;
}

void holdTimer(Screen& screen, double finish) { static_cast<TimerScreen&>(screen).freezeClocks(0.3, 0.4, finish); }

std::vector<Shot> gameToolShots() {
    // The lambdas run when a shot is taken, not while this table is built, so preferences and the
    // clock change shot by shot. An empty prepare step is skipped by captureShot. Capture rows
    // repeat the arguments of a plain row and add a key colour, except the last one, which has no
    // plain twin; change both rows together to keep them comparable.
    return {
        {QStringLiteral("dice-mode"), [] { return static_cast<Screen*>(new DiceModeScreen); }, {}, 0},
        {QStringLiteral("dice-two-before"), [] { return dice(2); }, {}, 0},
        {QStringLiteral("dice-two-during"), [] { return dice(2); }, [](Screen& s) { throwDice(s, 0.72); }, 0},
        {QStringLiteral("dice-two-reveal"), [] { return dice(2); }, [](Screen& s) { throwDice(s, 0.95); }, 0},
        {QStringLiteral("dice-two-after"), [] { return dice(2); }, [](Screen& s) { throwDice(s, 1); }, 0},
        {QStringLiteral("dice-one-after"), [] { return dice(1); }, [](Screen& s) { throwDice(s, 1); }, 0},
        {QStringLiteral("hangman-difficulty"), [] { return static_cast<Screen*>(new HangmanDifficultyScreen); }, {}, 0},
        {QStringLiteral("hangman-mid-game"), [] { return hangman(QStringLiteral("MONTAÑA"), QStringLiteral("AEXNZ")); },
         [](Screen& s) { settleHangman(s, 0.45); }, 0},
        {QStringLiteral("hangman-won"), [] { return hangman(QStringLiteral("CASTILLO"), QStringLiteral("CASTILOU")); },
         [](Screen& s) { settleHangman(s, 1); }, 0},
        {QStringLiteral("hangman-lost"),
         [] { return hangman(QStringLiteral("ELECTROCARDIOGRAMA"), QStringLiteral("EBFHJKPQSUV")); },
         [](Screen& s) { settleHangman(s, 1); }, 0},
        {QStringLiteral("timer-set"), [] { return timerAfter(300, -1); }, [](Screen& s) { holdTimer(s, 0); }, 0},
        {QStringLiteral("timer-running"), [] { return timerAfter(300, 83'400); }, [](Screen& s) { holdTimer(s, 0); }, 0},
        {QStringLiteral("timer-warning"), [] { return timerAfter(60, 53'400); }, [](Screen& s) { holdTimer(s, 0); }, 0},
        {QStringLiteral("timer-finished"), [] { return timerAfter(10, 10'000); }, [](Screen& s) { holdTimer(s, 0.3); }, 0},
        {QStringLiteral("timer-live"), [] { return timerAfter(600, 61'000, true); }, [](Screen& s) { holdTimer(s, 0); }, 0},
        // Capture mode: the backdrop is the pure key colour.
        {QStringLiteral("dice-capture-before"), [] { return dice(2, "green"); }, {}, 0},
        {QStringLiteral("dice-capture-during"), [] { return dice(2, "green"); }, [](Screen& s) { throwDice(s, 0.72); }, 0},
        {QStringLiteral("dice-capture-after"), [] { return dice(2, "green"); }, [](Screen& s) { throwDice(s, 1); }, 0},
        {QStringLiteral("hangman-capture"),
         [] { return hangman(QStringLiteral("MONTAÑA"), QStringLiteral("AEXNZ"), "magenta"); },
         [](Screen& s) { settleHangman(s, 0.45); }, 0},
        {QStringLiteral("hangman-capture-won"),
         [] { return hangman(QStringLiteral("CASTILLO"), QStringLiteral("CASTILOU"), "magenta"); },
         [](Screen& s) { settleHangman(s, 1); }, 0},
        {QStringLiteral("hangman-capture-lost"),
         [] { return hangman(QStringLiteral("ELECTROCARDIOGRAMA"), QStringLiteral("EBFHJKPQSUV"), "magenta"); },
         [](Screen& s) { settleHangman(s, 1); }, 0},
        {QStringLiteral("timer-capture-set"), [] { return timerAfter(300, -1, false, "blue"); },
         [](Screen& s) { holdTimer(s, 0); }, 0},
        {QStringLiteral("timer-capture-running"), [] { return timerAfter(300, 83'400, false, "blue"); },
         [](Screen& s) { holdTimer(s, 0); }, 0},
        {QStringLiteral("timer-capture-finished"), [] { return timerAfter(10, 10'000, false, "blue"); },
         [](Screen& s) { holdTimer(s, 0.3); }, 0},
        {QStringLiteral("timer-capture-warning"), [] { return timerAfter(60, 53'400, false, "blue"); },
         [](Screen& s) { holdTimer(s, 0); }, 0},
        {QStringLiteral("timer-capture-live-finished"), [] { return timerAfter(10, 10'000, true, "green"); },
         [](Screen& s) { holdTimer(s, 0.3); }, 0},
    };
}

// Registers the group from a constructor that runs during static initialisation. Nothing outside
// can name this object, so a linker may drop it if the file goes into a static library.
const ShotRegistration registration("game-tools", gameToolShots);

}  // namespace
}  // namespace vorela::screenshots
