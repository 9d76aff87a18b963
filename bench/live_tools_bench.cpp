// Frame costs of the live tools' play screens at 1920 x 1080, mid-animation:
// the whole screen rendered (scenery, stage, panels; the neon scenery of the
// wheel and the raffle moving on from frame to frame), at device pixel ratio
// 1 and 1.5; the cost of building each screen's sprites from cold caches;
// and a 5,000-name raffle board after one elimination. Targets: a frame
// under 8 ms, sprites under 50 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "modules/challenge_wheel/screens/challenge_spin_screen.h"
#include "modules/challenge_wheel/screens/wheel_scene_painter.h"
#include "modules/chest/screens/chest_stage_painter.h"
#include "modules/chest/screens/mystery_chest_play_screen.h"
#include "modules/live_kit/one_shot_animation.h"
#include "modules/live_kit/pending_step.h"
#include "modules/raffle/raffle_draw_session.h"
#include "modules/raffle/screens/raffle_board_view.h"
#include "modules/raffle/screens/raffle_draw_screen.h"
#include "modules/raffle/screens/raffle_machine_painter.h"
#include "support/fakes/fake_services.h"
#include "ui/decor/animated_neon_background.h"
#include "ui/decor/neon_scene_painter.h"
#include "ui/paint/animation_clock.h"

namespace {

const QSize kFullHd(1920, 1080);

QImage frameBuffer(QSize size, double dpr) {
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::black);
    return image;
}

double dprArg(const benchmark::State& state) { return state.range(0) / 100.0; }

QStringList names(int count, const QString& stem) {
    QStringList list;
    for (int i = 0; i < count; ++i) list << stem.arg(i + 1);
    return list;
}

// Renders the screen once per iteration. With `scenery` at 0 or more the
// neon scenery's clock starts there (a fraction of its period) and runs on
// by a frame at 60 fps per iteration, as it does on screen: what the
// backdrop remakes as it moves is paid for here too.
template <typename Screen>
void renderFrames(benchmark::State& state, Screen& screen, double scenery = -1) {
    QImage target = frameBuffer(kFullHd, dprArg(state));
    vorela::paint::AnimationClock* clock = scenery >= 0 ? screen.neonBackground()->clock() : nullptr;
    double elapsed = scenery * vorela::AnimatedNeonBackground::kPeriodMs;
    if (clock) clock->setElapsedMs(elapsed);
    screen.render(&target);  // builds the sprites
    for (auto _ : state) {
        if (clock) clock->setElapsedMs(elapsed += 1000.0 / 60);
        screen.render(&target);
    }
    benchmark::DoNotOptimize(target.constBits());
}

void BM_WheelSpinScreenFrame(benchmark::State& state) {
    vorela::test::ScopedFakeServices fakes;
    vorela::ChallengeSpinScreen screen({"1", "Sala", names(12, "Reto número %1"), {}, {}});
    screen.resize(kFullHd);
    screen.spinWheel();
    screen.spinAnimation()->setProgress(0.35);
    screen.particlesStep()->fireNow();
    screen.burstAnimation()->setProgress(0.4);
    screen.stage()->freezeClocks(0.2, 0.6);
    renderFrames(state, screen, 0.3);
}
BENCHMARK(BM_WheelSpinScreenFrame)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_ChestPlayScreenFrame(benchmark::State& state) {
    vorela::test::ScopedFakeServices fakes;
    vorela::MysteryChestPlayScreen screen({"1", "Live", 9, names(9, "Recompensa %1"), {}, {}});
    screen.resize(kFullHd);
    screen.settleAnimations();
    screen.selectChest(4);
    screen.revealStep()->fireNow();
    screen.entrance()->setProgress(0.6);
    renderFrames(state, screen);
}
BENCHMARK(BM_ChestPlayScreenFrame)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_RaffleDrawScreenFrame(benchmark::State& state) {
    vorela::test::ScopedFakeServices fakes;
    vorela::RaffleDrawScreen screen({"1", "Sala", names(40, "Participante %1"), {}, {}});
    screen.resize(kFullHd);
    screen.handleMainButton();  // drawing: the machine animates
    screen.machine()->freeze(0.4, 0.7);
    renderFrames(state, screen, 0.3);
}
BENCHMARK(BM_RaffleDrawScreenFrame)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

// Cold caches: every sprite of the stage built for the first frame, as the
// spin screen has them: the floating glow for the neon backdrop's ground,
// the rest for the stage.
void BM_WheelStageSprites(benchmark::State& state) {
    QImage target = frameBuffer(kFullHd, dprArg(state));
    const QStringList options = names(12, "Reto número %1");
    for (auto _ : state) {
        vorela::WheelScenePainter scene;
        scene.setOptions(options);
        scene.setPaintsFloatingGlow(false);
        QPainter p(&target);
        const vorela::WheelScenePainter::Frame frame{1.0, true, 0.3, 0.5, 0.4};
        benchmark::DoNotOptimize(
            scene.floatingGlow(2.2, vorela::NeonScenePainter::haloRatio(target.devicePixelRatio()), frame));
        scene.prepare(2.2, target.devicePixelRatio(), frame);
        scene.paint(p, QPointF(960, 500), 2.2, frame);
    }
}
BENCHMARK(BM_WheelStageSprites)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_ChestStageSprites(benchmark::State& state) {
    QImage target = frameBuffer(kFullHd, dprArg(state));
    vorela::ChestStagePainter::Frame frame;
    frame.chestCount = 9;
    frame.selected = 4;
    frame.reward = QStringLiteral("Canta 20 segundos");
    for (auto _ : state) {
        vorela::ChestStagePainter stage;
        QPainter p(&target);
        stage.prepare(QSizeF(1920, 880), frame, target.devicePixelRatio());
        stage.paint(p, QSizeF(1920, 880), frame);
        frame.revealed = !frame.revealed;
    }
}
BENCHMARK(BM_ChestStageSprites)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_RaffleMachineSprites(benchmark::State& state) {
    QImage target = frameBuffer(kFullHd, dprArg(state));
    vorela::RaffleMachinePainter::Frame frame;
    frame.participants = 40;
    frame.drawing = true;
    frame.glow = 1;
    frame.lever = 1;
    for (auto _ : state) {
        vorela::RaffleMachinePainter machine;
        machine.setMotionCount(40);
        QPainter p(&target);
        machine.paint(p, QRectF(100, 100, 270, 350), frame);
        frame.drawing = false;
        frame.selectedName = QStringLiteral("Participante 7");
        machine.paint(p, QRectF(100, 100, 270, 350), frame);
    }
}
BENCHMARK(BM_RaffleMachineSprites)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

// One elimination on a 5,000-name board: the session step, the board's new
// rows and the repaint of the rows in view.
void BM_RaffleBoard5000Elimination(benchmark::State& state) {
    const QStringList all = names(5000, "Participante %1");
    vorela::RaffleBoardView board;
    board.resize(900, 900);
    QImage target = frameBuffer(QSize(900, 900), 1.0);
    for (auto _ : state) {
        state.PauseTiming();
        vorela::RaffleDrawSession session(all);
        state.ResumeTiming();
        session.beginElimination();
        session.completeElimination(2500);
        board.setBoard(session.activeParticipants(), session.eliminated(), session.isFinalRound());
        board.render(&target, QPoint(), QRegion(0, 0, 900, 900));
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_RaffleBoard5000Elimination)->Unit(benchmark::kMillisecond);

}  // namespace
