// One full frame of the dice, hangman and countdown play screens at
// 1920 x 1080, mid-animation, at device pixel ratios 1 and 1.5 (the second
// argument, in tenths). The first render builds the sprites; the loop
// measures steady frames of the whole screen as the window would draw it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "modules/dice/screens/dice_play_screen.h"
#include "modules/hangman/screens/hangman_screen.h"
#include "modules/hangman/screens/hangman_stage_panel.h"
#include "modules/timer/screens/timer_screen.h"
#include "support/fakes/fake_monotonic_clock.h"
#include "ui/app/application_frame.h"
#include "ui/navigation/navigator.h"

namespace {

using namespace vorela;

const QSize kFullHd(1920, 1080);

// Renders the navigator (and the screen on it) into an image at dpr,
// once to warm up, then per iteration.
void renderFrames(benchmark::State& state, Navigator& navigator) {
    const qreal dpr = state.range(0) / 10.0;
    QImage target(kFullHd * dpr, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(dpr);
    target.fill(Qt::black);
    navigator.render(&target);
    for (auto _ : state) navigator.render(&target);
    benchmark::DoNotOptimize(target.constBits());
}

struct Stage {
    Stage() {
        static bool fonts = [] {
            initialiseApplication(*qApp);
            return true;
        }();
        (void)fonts;
        navigator.setAnimationsEnabled(false);
        navigator.resize(kFullHd);
        navigator.show();
    }
    Navigator navigator;
};

void BM_DiceTheatreFrame(benchmark::State& state) {
    Stage stage;
    auto* screen = new DicePlayScreen(2);
    screen->setRandomSeed(7);
    stage.navigator.push(screen);
    QApplication::processEvents();
    screen->rollDice(throwFromFling(1400, -900));
    screen->freezeRollAt(state.range(1) / 100.0);
    renderFrames(state, stage.navigator);
}
BENCHMARK(BM_DiceTheatreFrame)->Args({10, 72})->Args({15, 72})->Args({10, 40})->Args({10, 95})->Unit(benchmark::kMillisecond);

void BM_HangmanFrame(benchmark::State& state) {
    Stage stage;
    auto* screen = new HangmanScreen(HangmanDifficulty::hard, 7);
    stage.navigator.push(screen);
    QApplication::processEvents();
    screen->startWithWord(QStringLiteral("ELECTROCARDIOGRAMA"));
    for (QChar key : QStringLiteral("EBFHJKPQ")) screen->guessLetter(key);
    screen->stage()->freeze(0.6, 0.3, 0.5);
    screen->finishFades();
    renderFrames(state, stage.navigator);
}
BENCHMARK(BM_HangmanFrame)->Args({10, 0})->Args({15, 0})->Unit(benchmark::kMillisecond);

void BM_TimerFrame(benchmark::State& state) {
    Stage stage;
    test::FakeMonotonicClock clock;
    auto* screen = new TimerScreen(clock);
    stage.navigator.push(screen);
    QApplication::processEvents();
    screen->setDuration(60);
    screen->start();
    clock.advanceMs(53'400);
    screen->poll();
    screen->setLiveMode(state.range(1) == 1);
    screen->freezeClocks(0.3, 0.4, 0);
    renderFrames(state, stage.navigator);
}
BENCHMARK(BM_TimerFrame)->Args({10, 0})->Args({15, 0})->Args({10, 1})->Unit(benchmark::kMillisecond);

}  // namespace
