// What the photo editor's user waits for: opening a large photo to its
// first preview, the preview following a slider (the colour-matrix frame at
// once, then the real render of the screen-sized copy).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <opencv2/imgproc.hpp>

#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_preview_image.h"
#include "modules/photo_editor/photo_preview_math.h"
#include "modules/photo_editor/photo_preview_renderer.h"
#include "modules/photo_editor/photo_test_images.h"

namespace {

using namespace vorela;

constexpr int kPreviewSide = 1600;

// A 24 MP (6000 × 4000) photo-like JPEG, written once per run.
const QString& largeJpeg() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = QDir(dir.path()).filePath(QStringLiteral("large.jpg"));
        cv::Mat image = test::gradientImage(6000, 4000);
        cv::Mat grain(image.size(), CV_8UC3);
        cv::randu(grain, cv::Scalar::all(0), cv::Scalar::all(24));
        image += grain;
        test::writeBytes(p, encodeJpeg(image, 92));
        return p;
    }();
    return path;
}

void BM_OpenLargeJpegToFirstPreview(benchmark::State& state) {
    const QString& path = largeJpeg();
    for (auto _ : state) benchmark::DoNotOptimize(loadPreviewPhoto(path, kPreviewSide));
}
BENCHMARK(BM_OpenLargeJpegToFirstPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SliderColorMatrixFrame(benchmark::State& state) {
    const QImage reduced = loadPreviewPhoto(largeJpeg(), kPreviewSide).image;
    PhotoAdjustments a;
    double b = 0;
    for (auto _ : state) {
        a.brightness = (b += 0.001);
        benchmark::DoNotOptimize(applyColorMatrix(reduced, previewColorMatrix(a)));
    }
}
BENCHMARK(BM_SliderColorMatrixFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SliderRealRenderOfScreenCopy(benchmark::State& state) {
    const QImage reduced = loadPreviewPhoto(largeJpeg(), kPreviewSide).image;
    const AiTool tool = state.range(0) == 0 ? AiTool::custom : AiTool::enhance;
    const PhotoAdjustments a{0.05, 1.1, 1.08, 0.03, 0.3};
    for (auto _ : state) benchmark::DoNotOptimize(PhotoPreviewRenderer::renderPreview(reduced, tool, a));
}
// 0: manual sliders (full pass), 1: "Mejorar" (safe pass with denoise).
BENCHMARK(BM_SliderRealRenderOfScreenCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
