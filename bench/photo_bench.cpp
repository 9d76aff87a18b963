// Speed of the photo editor's processing: the render passes, the skin
// polish, the analysis, face detection and a whole watermarked render.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QCoro/QCoroTask>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "media/image_codec.h"
#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_analyzer.h"
#include "modules/photo_editor/photo_processor.h"
#include "modules/photo_editor/photo_render_pipeline.h"
#include "modules/photo_editor/photo_test_images.h"
#include "modules/photo_editor/photo_test_services.h"
#include "support/fixture_files.h"
#include "vision/yunet_face_detector.h"

namespace {

using namespace vorela;

// A photo-like picture: smooth colour with grain.
cv::Mat photoLike(int w, int h) {
    cv::Mat image = test::gradientImage(w, h);
    cv::Mat mixed;
    // Signed 16-bit channels hold negative grain and sums above 255. In 8 bits the negative half
    // of the noise would be cut off before the addition.
    image.convertTo(mixed, CV_16SC3);
    cv::Mat noisy(h, w, CV_16SC3);
    cv::randn(noisy, cv::Scalar::all(0), cv::Scalar::all(10));
    mixed += noisy;
    // The conversion back to 8 bits saturates: 250 with grain of 12 gives 262 and is stored as
    // 255, while 5 with grain of -10 is stored as 0.
    mixed.convertTo(image, CV_8UC3);
    return image;
}

// Skin tones with texture, the worst case of the polish (every pixel is skin).
cv::Mat skinLike(int w, int h) {
    // Channels are in OpenCV's blue, green, red order, so this is red 215, green 170, blue 140.
    // The grain added below has a standard deviation of 6, against 10 in photoLike, which keeps
    // pixels close to that tone.
    cv::Mat image(h, w, CV_8UC3, cv::Scalar(140, 170, 215));
    cv::Mat noisy(h, w, CV_16SC3);
    cv::randn(noisy, cv::Scalar::all(0), cv::Scalar::all(6));
    cv::Mat mixed;
    image.convertTo(mixed, CV_16SC3);
    mixed += noisy;
    mixed.convertTo(image, CV_8UC3);
    return image;
}

// 2793 × 1862 is 5,200,566 pixels, the 5.2 MP of the benchmark names.
const cv::Size k52MP(2793, 1862);

void BM_FullPass_5_2MP(benchmark::State& state) {
    const cv::Mat image = photoLike(k52MP.width, k52MP.height);
    const PhotoAdjustments a{0.05, 1.1, 1.08, 0.03, 0.4};
    for (auto _ : state) benchmark::DoNotOptimize(PhotoProcessor::apply(image, AiTool::custom, a));
}
// Process CPU time counts the work of every thread, not just the calling one, while real time
// decides how many iterations run.
BENCHMARK(BM_FullPass_5_2MP)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_BasicAdjust_5_2MP(benchmark::State& state) {
    const cv::Mat image = photoLike(k52MP.width, k52MP.height);
    // The same adjustments as BM_FullPass_5_2MP, so the two timings can be compared directly.
    const PhotoAdjustments a{0.05, 1.1, 1.08, 0.03, 0.4};
    for (auto _ : state) benchmark::DoNotOptimize(PhotoProcessor::basicAdjust(image, a));
}
BENCHMARK(BM_BasicAdjust_5_2MP)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Sharpen_5_2MP(benchmark::State& state) {
    const cv::Mat image = photoLike(k52MP.width, k52MP.height);
    for (auto _ : state) benchmark::DoNotOptimize(PhotoProcessor::sharpen(image, 0.4));
}
BENCHMARK(BM_Sharpen_5_2MP)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_SkinTonePolish_5_2MP(benchmark::State& state) {
    const cv::Mat image = skinLike(k52MP.width, k52MP.height);
    for (auto _ : state)
        benchmark::DoNotOptimize(PhotoProcessor::skinTonePolish(image, 0.2, 0.045, 0.28));
}
BENCHMARK(BM_SkinTonePolish_5_2MP)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Analyze640(benchmark::State& state) {
    const cv::Mat image = photoLike(640, 427);
    // The last two arguments give a 6000 × 4000 original, while the pixels measured are a 640 ×
    // 427 reduction with nearly the same proportions.
    for (auto _ : state) benchmark::DoNotOptimize(PhotoAnalyzer::analyze(image, 6000, 4000));
}
// Without the process CPU and real time options used elsewhere here, this reports the calling
// thread's CPU time and picks the iteration count from it.
BENCHMARK(BM_Analyze640)->Unit(benchmark::kMillisecond);

void BM_FaceDetection512(benchmark::State& state) {
    const QString model = test::yunetModelPath();
    const QString face = test::fixturePath(QStringLiteral("photos/face_astronaut.png"));
    // Returning before the loop starts reports the benchmark as skipped with an error, and the
    // others still run.
    if (!QFile::exists(model) || !QFile::exists(face)) {
        state.SkipWithError("model or fixture missing");
        return;
    }
    const std::optional<QByteArray> bytes = readFileBytes(face);
    // The one-row Mat only wraps the encoded bytes without copying them, so they must stay alive
    // until decoding ends. The const_cast is needed because the Mat constructor takes a non-const
    // pointer.
    const cv::Mat image =
        bytes ? imageDecode(cv::Mat(1, int(bytes->size()), CV_8U, const_cast<char*>(bytes->constData())), cv::IMREAD_COLOR)
              : cv::Mat();
    auto detector = YunetFaceDetector::create(model.toStdString(), "", image.size(), 0.55f, 0.3f, 5000);
    cv::Mat faces;
    detector->detect(image, faces);  // warm-up
    for (auto _ : state) {
        detector->detect(image, faces);
        benchmark::DoNotOptimize(faces.rows);
    }
}
BENCHMARK(BM_FaceDetection512)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A 24 MP JPEG with a repeated watermark: decode, safe pass, stamp, encode.
void BM_WatermarkedRender24MP(benchmark::State& state) {
    test::PhotoServicesScope scope;
    const QString source = QDir(scope.folders->sub(QStringLiteral("in"))).filePath(QStringLiteral("big.jpg"));
    // The JPEG is written once, ahead of the loop, so encoding the source isn't timed; reading it
    // back is part of each render.
    test::writeImage(source, photoLike(6000, 4000), {cv::IMWRITE_JPEG_QUALITY, 92});
    WatermarkElement mark = WatermarkElement::newElement(0);
    mark.text = QStringLiteral("@usuario · 15/12/2026 · no compartir");
    mark.repeated = true;
    mark.outlineOnly = false;
    double brightness = 0.02;
    for (auto _ : state) {
        auto pipeline = std::make_shared<PhotoRenderPipeline>();
        PhotoEditSettings s;
        s.sourcePath = source;
        s.aiTool = AiTool::custom;
        // Brightness rises before each render, giving 0.021, 0.022 and 0.023 over the three
        // iterations, so no two renders share the same settings.
        s.adjustments.brightness = (brightness += 0.001);
        s.adjustments.sharpness = 0.3;
        s.watermarks = {mark};
        const auto out = test::wait(pipeline->renderEditedImage(s));
        if (!out) state.SkipWithError("render failed");
    }
}
// A fixed count of three avoids the trial runs that would otherwise size the loop, each of which
// would build and write the 24 MP source again.
BENCHMARK(BM_WatermarkedRender24MP)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

}  // namespace
