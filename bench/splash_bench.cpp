#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "ui/screens/splash/splash_screen.h"
#include "ui/theme/app_theme.h"

using vorela::SplashScreen;

// One splash frame, rendered into an image of the window's size. The layers
// are built before timing starts (as on the first frame); every iteration
// moves the clocks as a running animation does. Note: Qt's raster engine
// hands parts of large scaled draws to worker threads, so compare the
// process CPU time as well as this thread's.
static void runFrames(benchmark::State& state, bool intro) {
    vorela::loadApplicationFonts();
    const QSize size(int(state.range(0)), int(state.range(1)));
    SplashScreen splash;
    splash.resize(size);
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter warm(&frame);
        splash.paintFrame(warm);
    }
    int tick = 0;
    for (auto _ : state) {
        const double t = (tick++ % 120) / 120.0;
        splash.setClockValues(intro ? t : 1.0, t, t);
        QPainter painter(&frame);
        splash.paintFrame(painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
// After the 1.1 s intro: the picture is opaque, only its scale pulses.
static void BM_SplashFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_SplashFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// During the intro the picture also fades in over the background.
static void BM_SplashIntroFrame(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_SplashIntroFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Building the cached layers, which happens once per window size.
static void BM_SplashLayers(benchmark::State& state) {
    const QSize size(int(state.range(0)), int(state.range(1)));
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    int delta = 0;
    SplashScreen splash;
    for (auto _ : state) {
        splash.resize(size.width() + (delta++ % 2), size.height());
        QPainter painter(&frame);
        splash.paintFrame(painter);
    }
}
BENCHMARK(BM_SplashLayers)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
