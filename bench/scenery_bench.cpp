// Frame costs of the animated scenery at 1920 x 1080: the neon painting on
// its own, the whole background widget (painting plus floating gems) and
// one frame of the fading brand label. The first iteration of each run
// builds the sprites; the rest measure steady-state frames.
#include "ui/decor/animated_neon_background.h"
#include "ui/decor/fading_brand_text.h"
#include "ui/decor/neon_scene_painter.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace {

const QSize kFullHd(1920, 1080);

QImage frameBuffer(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

double clockArg(const benchmark::State& state) { return state.range(0) / 1000.0; }

void BM_NeonScenePainterFrame(benchmark::State& state) {
    vorela::NeonScenePainter scene;
    QImage target = frameBuffer(kFullHd);
    {
        QPainter warm(&target);
        scene.paint(warm, kFullHd, 0.0);
    }
    const double t = clockArg(state);
    for (auto _ : state) {
        QPainter p(&target);
        scene.paint(p, kFullHd, t);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_NeonScenePainterFrame)->Arg(0)->Arg(130)->Arg(500)->Arg(770)->Unit(benchmark::kMillisecond);

// The cost of a resize: every layer and sprite rebuilt for a new size
// (the sizes alternate, so each iteration rebuilds).
void BM_NeonScenePainterResize(benchmark::State& state) {
    QImage target = frameBuffer(kFullHd);
    vorela::NeonScenePainter scene;
    bool wide = false;
    for (auto _ : state) {
        QPainter p(&target);
        scene.paint(p, wide ? kFullHd : QSize(1900, 1060), 0.3);
        wide = !wide;
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_NeonScenePainterResize)->Unit(benchmark::kMillisecond);

void BM_AnimatedNeonBackgroundRender(benchmark::State& state) {
    vorela::AnimatedNeonBackground background;
    background.resize(kFullHd);
    background.setClockValue(clockArg(state));
    QImage target = frameBuffer(kFullHd);
    background.render(&target);  // builds the sprites
    for (auto _ : state) background.render(&target);
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_AnimatedNeonBackgroundRender)->Arg(0)->Arg(130)->Arg(500)->Arg(770)->Unit(benchmark::kMillisecond);

void BM_FadingBrandTextFrame(benchmark::State& state) {
    vorela::FadingBrandText label;
    const QSize size = label.sizeHint();
    QImage target = frameBuffer(size);
    {
        QPainter warm(&target);
        label.paintFrame(warm, QRectF(QPointF(0, 0), QSizeF(size)), 0.4);
    }
    const double t = clockArg(state);
    for (auto _ : state) {
        QPainter p(&target);
        label.paintFrame(p, QRectF(QPointF(0, 0), QSizeF(size)), t);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_FadingBrandTextFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
