// What the photo editor's user waits for: opening a large photo to its
// first preview, the preview following a slider (the colour-matrix frame at
// once, then the real render of the screen-sized copy).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <opencv2/imgproc.hpp>
#include <sys/resource.h>

#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_analyzer.h"
#include "modules/photo_editor/photo_processor.h"
#include "vision/face_detection.h"
#include "modules/photo_editor/photo_preview_image.h"
#include "modules/photo_editor/photo_preview_math.h"
#include "modules/photo_editor/photo_preview_renderer.h"
#include "modules/photo_editor/photo_test_images.h"
#include "support/fixture_files.h"

namespace {

using namespace vorela;

constexpr int kPreviewSide = 1600;

// The process's peak resident memory so far ("VmHWM"), in kilobytes.
long peakResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// CPU time of the whole process so far (every thread), in seconds: on a
// shared machine the wall-clock time says little, the work done does.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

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

// The analysis after a pick: the reduced decode of the 24 MP JPEG and the
// measurement (0), against decoding the whole picture first (1).
void BM_AnalyseLargeJpeg(benchmark::State& state) {
    const QString& path = largeJpeg();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            const auto image = decodeOriginal(path);
            benchmark::DoNotOptimize(PhotoAnalyzer::analyze(image->image, image->width, image->height));
        } else {
            benchmark::DoNotOptimize(decodePhotoFile(path));
        }
    }
}
BENCHMARK(BM_AnalyseLargeJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    const bool fullPass = tool == AiTool::custom;
    for (auto _ : state) benchmark::DoNotOptimize(PhotoPreviewRenderer::renderPreview(reduced, tool, a, fullPass));
}
// 0: manual sliders (full pass), 1: "Mejorar" (safe pass with denoise).
BENCHMARK(BM_SliderRealRenderOfScreenCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

using namespace vorela;

// A 24 MP group photo: the astronaut at several sizes over a photo-like
// background; the automatic censor finds and hides every face.
void BM_AutomaticCensorGroupPhoto24MP(benchmark::State& state) {
    cv::Mat face = decodePhotoFile(test::fixturePath(QStringLiteral("photos/face_astronaut.png")));
    if (face.channels() == 4) cv::cvtColor(face, face, cv::COLOR_BGRA2BGR);
    cv::Mat group = test::gradientImage(6000, 4000);
    const int sides[] = {180, 260, 360, 512, 900, 1400};
    int x = 40;
    for (const int side : sides) {
        cv::Mat scaled;
        cv::resize(face, scaled, cv::Size(side, side));
        scaled.copyTo(group(cv::Rect(x, 4000 - side - 40, side, side)));
        x += side + 60;
    }
    const QString model = test::yunetModelPath();
    qsizetype found = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        const QList<FaceBox> boxes = detectFaceBoxesInImage(group, model);
        found = boxes.size();
        benchmark::DoNotOptimize(PhotoProcessor::censorFacesRaw(group, boxes, FaceCensorStyle::pixel));
    }
    state.counters["processCpuS"] = (processCpuSeconds() - cpuBefore) / double(state.iterations());
    state.counters["faces"] = double(found);
    state.counters["peakRssMB"] = double(peakResidentKilobytes()) / 1024.0;
}
BENCHMARK(BM_AutomaticCensorGroupPhoto24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
