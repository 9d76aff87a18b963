/*
 * Exercises the path from edit settings to a saved photo. Unedited settings lead to a plain copy;
 * edited ones become a PhotoRenderJob that the pipeline hands to a runner, falling back through up
 * to four passes until one leaves a file. Watermarks are stamped afterwards, and a finished render
 * is reused while the settings stay the same. The fixture records jobs and progress messages, so
 * tests can see which pass ran as well as what was written. Tests without the fixture check helper
 * rules or call photoRenderEntry directly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoro/QCoroTask>

#include "media/photo_files.h"
#include "modules/photo_editor/photo_preview_image.h"
#include "modules/photo_editor/photo_preview_renderer.h"
#include "modules/photo_editor/photo_render_job.h"
#include "modules/photo_editor/photo_render_pipeline.h"
#include "modules/photo_editor/photo_test_images.h"
#include "modules/photo_editor/photo_test_services.h"

namespace vorela {
namespace {

using test::PhotoServicesScope;

// Gives each test fresh folders, log and clock plus its own records. The pipeline's callbacks
// capture the fixture, so a pipeline must not outlive the test that made it.
class PhotoRenderPipelineTest : public ::testing::Test {
protected:
    PhotoServicesScope scope;
    QStringList messages;
    // Filled in the order the passes are tried, including the ones that fail.
    QList<PhotoRenderJob> jobs;

    // An extension of .png writes PNG and any other writes JPEG. EXPECT is used because ASSERT
    // cannot leave a function that returns a value.
    QString photo(const QString& name, const cv::Mat& image) {
        const QString path = QDir(scope.folders->sub(QStringLiteral("in"))).filePath(name);
        EXPECT_TRUE(test::writeImage(path, image));
        return path;
    }

    // The real worker, recording every job it is given.
    std::shared_ptr<PhotoRenderPipeline> pipeline(PhotoRenderPipeline::JobRunner runner = {}) {
        if (!runner) runner = [](PhotoRenderJob job) { return runPhotoRenderJob(std::move(job)); };
        return std::make_shared<PhotoRenderPipeline>(
            [this](const QString& m) { messages << m; },
            [this, runner](PhotoRenderJob job) {
                // Recorded before the move, since afterwards the job's strings may be empty.
                jobs << job;
                return runner(std::move(job));
            });
    }

    // Blocks until the render ends. An empty result means that no file was made, while an
    // exception from the task is thrown again here.
    std::optional<QString> render(PhotoRenderPipeline& p, const PhotoEditSettings& s, bool share = false) {
        return test::wait(p.renderEditedImage(s, share));
    }

    QStringList filesIn(const QString& folder, const QString& pattern) {
        return QDir(folder).entryList({pattern}, QDir::Files);
    }
};

PhotoEditSettings settingsFor(const QString& path) {
    PhotoEditSettings s;
    s.sourcePath = path;
    return s;
}

// Turns count modulo 4, so 4 is no edit while 1 and −1 are. Brightness has a small tolerance:
// 0.00005 is ignored and 0.001 counts. A default watermark is not an edit, but one from newElement
// is.
TEST(PhotoEditSettingsTest, HasEditsTable) {
    struct Case {
        const char* what;
        std::function<void(PhotoEditSettings&)> change;
        bool edited;
    } cases[] = {
        {"nothing", [](PhotoEditSettings&) {}, false},
        {"four turns", [](PhotoEditSettings& s) { s.rotationTurns = 4; }, false},
        {"one turn", [](PhotoEditSettings& s) { s.rotationTurns = 1; }, true},
        {"minus one turn", [](PhotoEditSettings& s) { s.rotationTurns = -1; }, true},
        {"tiny brightness", [](PhotoEditSettings& s) { s.adjustments.brightness = 0.00005; }, false},
        {"brightness", [](PhotoEditSettings& s) { s.adjustments.brightness = 0.001; }, true},
        {"contrast", [](PhotoEditSettings& s) { s.adjustments.contrast = 1.01; }, true},
        {"crop", [](PhotoEditSettings& s) { s.squareCrop = true; }, true},
        {"tool", [](PhotoEditSettings& s) { s.aiTool = AiTool::custom; }, true},
        {"blank watermark", [](PhotoEditSettings& s) { s.watermarks = {WatermarkElement{}}; }, false},
        {"watermark", [](PhotoEditSettings& s) { s.watermarks = {WatermarkElement::newElement(0)}; }, true},
    };
    for (const Case& c : cases) {
        PhotoEditSettings s;
        c.change(s);
        EXPECT_EQ(hasEdits(s), c.edited) << c.what;
    }
}

// The result is in lower case, with jpeg shortened to jpg, and a path without an extension falls
// back to jpg. Both kinds of separator count: in C:\x.y\foto the dot belongs to the folder, so the
// answer is jpg and not a piece of the folder name.
TEST(PhotoFilesTest, ExtensionFromPathTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Fotos\\viaje.JPEG", "jpg"}, {"C:\\Fotos\\a.png", "png"},  {"/home/u/a.b/foto", "jpg"},
        {"C:\\x.y\\foto", "jpg"},         {"foto.HEIC", "heic"},        {"foto.", "jpg"},
        {"/tmp/a.tar.webp", "webp"},
    };
    for (const auto& [path, ext] : cases)
        EXPECT_EQ(extensionFromPath(QString::fromUtf8(path)), QString::fromLatin1(ext)) << path;
}

TEST_F(PhotoRenderPipelineTest, UntouchedPhotoIsCopiedByteForByte) {
    const QString src = photo(QStringLiteral("foto.jpeg"), test::gradientImage(64, 48));
    auto p = pipeline();
    PhotoEditSettings s = settingsFor(src);
    // A full circle changes nothing, so the settings still count as unedited and the source is
    // copied, not encoded again.
    s.rotationTurns = 4;
    const auto saved = render(*p, s);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(QFileInfo(*saved).fileName().startsWith(QStringLiteral("GL_original_")));
    EXPECT_TRUE(saved->endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(saved->startsWith(scope.folders->documentsDir() + QStringLiteral("/glimora_original_hd/")));
    QFile a(src), b(*saved);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_TRUE(jobs.isEmpty());
    const auto shared = render(*p, s, true);
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->startsWith(scope.folders->temporaryDir()));
    // A missing source gives nothing.
    EXPECT_FALSE(render(*p, settingsFor(src + QStringLiteral(".gone"))));
}

// What you see is what you save: the preview of manual adjustments takes
// the pass the saved file takes (the full pass for a small JPEG, the safe
// pass with its capped sharpening for a PNG or an enhancement tool), so a
// strong "Nitidez" never looks stronger on screen than in the file.
TEST_F(PhotoRenderPipelineTest, ThePreviewShowsThePassTheSaveTakes) {
    // Flat grey 8 × 8 blocks (JPEG keeps them nearly exact) whose edges the
    // sharpening marks strongly at full strength and faintly when capped.
    cv::Mat image(160, 240, CV_8UC3);
    // Contrast 1.2 turns 80 and 170 into 70.4 and 178.4, which leaves room before clipping. An
    // edge pixel with one neighbour in the other block then differs from its neighbours' mean by
    // 108 / 4 = 27: full sharpening at 0.6 moves it by 27 × 0.33 = 8.9, the capped one by 0.8.
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x)
            image.at<cv::Vec3b>(y, x) = ((x / 8 + y / 8) % 2) ? cv::Vec3b::all(170) : cv::Vec3b::all(80);
    struct Case {
        const char* name;
        AiTool tool;
        bool fullPass;
    } cases[] = {{"foto.jpg", AiTool::custom, true}, {"captura.png", AiTool::custom, false},
                 {"foto2.jpg", AiTool::enhance, false}};
    // The first Mat borrows the pixels of argb, and bytesPerLine covers any row padding. ARGB32
    // lies in memory as B, G, R, A on little-endian machines. The conversion gives bgr its own
    // buffer, so it stays valid after argb is gone.
    const auto toMat = [](const QImage& q) {
        const QImage argb = q.convertToFormat(QImage::Format_ARGB32);
        cv::Mat bgra(argb.height(), argb.width(), CV_8UC4, const_cast<uchar*>(argb.constBits()), argb.bytesPerLine());
        cv::Mat bgr;
        cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
        return bgr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString src = photo(QString::fromLatin1(c.name), image);
        EXPECT_EQ(renderUsesFullPass(c.tool, src, 240 * 160), c.fullPass);
        EXPECT_FALSE(renderUsesFullPass(c.tool, src, 10'000'001));
        PhotoEditSettings s = settingsFor(src);
        s.aiTool = c.tool;
        s.adjustments.contrast = 1.2;
        s.adjustments.sharpness = 0.6;
        auto p = pipeline();
        const auto saved = render(*p, s);
        ASSERT_TRUE(saved);
        const cv::Mat file = test::readImage(*saved);
        const QImage shown = loadPreviewPhoto(src, 1600).image;
        ASSERT_EQ(file.cols, shown.width());
        // Dividing the summed differences by 240 × 160 × 3 = 115,200 samples makes the limits
        // below mean levels per channel. The limit of 2 leaves room for JPEG loss.
        const double samples = double(file.total() * file.channels());
        const double same = cv::norm(toMat(PhotoPreviewRenderer::renderPreview(shown, c.tool, s.adjustments, c.fullPass)),
                                     file, cv::NORM_L1) / samples;
        EXPECT_LT(same, 2.0);
        if (isEnhancementTool(c.tool)) continue;  // always the safe pass
        const double other = cv::norm(toMat(PhotoPreviewRenderer::renderPreview(shown, c.tool, s.adjustments, !c.fullPass)),
                                      file, cv::NORM_L1) / samples;
        // Being close is not enough: the other pass must be more than twice as far from the file,
        // or the preview could be showing either one.
        EXPECT_LT(same, 0.5 * other);
    }
}

TEST_F(PhotoRenderPipelineTest, PngSourceWithoutWatermarksGivesJpegAndIsCached) {
    const QString src = photo(QStringLiteral("captura.png"), test::gradientImage(120, 80));
    auto p = pipeline();
    PhotoEditSettings s = settingsFor(src);
    s.aiTool = AiTool::custom;
    s.adjustments.brightness = 0.1;
    s.rotationTurns = 1;
    const auto first = render(*p, s);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(QFileInfo(*first).fileName().startsWith(QStringLiteral("VORELA_")));
    const cv::Mat out = test::readImage(*first);
    EXPECT_EQ(out.cols, 80);  // turned a quarter
    EXPECT_EQ(out.rows, 120);
    // A PNG source skips the full pass.
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].safeMode);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Procesando mejora IA..."),
                                     QStringLiteral("Optimizando foto grande...")}));

    messages.clear();
    const auto second = render(*p, s);
    EXPECT_EQ(second, first);
    EXPECT_EQ(jobs.size(), 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Usando resultado preparado...")});

    // A changed setting renders again and drops the former cached file.
    s.adjustments.brightness = 0.2;
    // The path returned by the first render stops being valid here, so code that needs an earlier
    // result must copy the file before rendering again.
    const auto third = render(*p, s);
    ASSERT_TRUE(third);
    EXPECT_NE(*third, *first);
    EXPECT_FALSE(QFileInfo::exists(*first));
}

// Stamping works from a temporary VORELA_base_ file, which must be gone once the PNG is finished.
// The job itself is asked for PNG as well, so no JPEG loss comes between the render and the stamp.
TEST_F(PhotoRenderPipelineTest, WatermarkedRenderIsPngWithoutLeftovers) {
    const QString src = photo(QStringLiteral("foto.jpg"), test::gradientImage(400, 300));
    auto p = pipeline();
    PhotoEditSettings s = settingsFor(src);
    WatermarkElement mark = WatermarkElement::newElement(0);
    mark.text = QStringLiteral("@usuario 2026");
    mark.opacity = 0.95;
    mark.outlineOnly = false;
    s.watermarks = {mark};
    const auto out = render(*p, s);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->endsWith(QStringLiteral(".png")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Añadiendo protección...")));
    EXPECT_TRUE(filesIn(scope.folders->temporaryDir(), QStringLiteral("VORELA_base_*")).isEmpty());
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_FALSE(jobs[0].safeMode);  // a small JPEG goes through the full pass
    EXPECT_TRUE(jobs[0].pngOutput);
    // The stamp changed pixels around the mark's centre.
    const cv::Mat stamped = test::readImage(*out);
    const cv::Mat plain = test::gradientImage(400, 300);
    ASSERT_EQ(stamped.size(), plain.size());
    cv::Mat bgr = stamped;
    if (stamped.channels() == 4) cv::cvtColor(stamped, bgr, cv::COLOR_BGRA2BGR);
    const cv::Rect centre(120, 90, 160, 60);
    EXPECT_GT(cv::norm(bgr(centre), plain(centre), cv::NORM_L1), 1000.0);
}

// The first three passes fail in different ways: a result with ok false, an exception, and an ok
// result with no file. Each must lead to the next pass, in the order full, safe, compatible,
// guaranteed.
TEST_F(PhotoRenderPipelineTest, FailedPassesFallBackToSaferOnes) {
    const QString src = photo(QStringLiteral("foto.jpg"), test::gradientImage(60, 40));
    int calls = 0;
    auto p = pipeline([&calls](PhotoRenderJob job) -> QCoro::Task<PhotoRenderResult> {
        ++calls;
        if (calls == 1) co_return PhotoRenderResult{false, QStringLiteral("full failed"), {}};
        if (calls == 2) throw std::runtime_error("safe exploded");
        if (calls == 3) {  // answers ok but writes nothing
            // The pipeline cannot go by ok alone; the missing output file has to count as a
            // failure.
            co_return PhotoRenderResult{true, {}, {}};
        }
        co_return photoRenderEntry(job);
    });
    PhotoEditSettings s = settingsFor(src);
    s.adjustments.contrast = 1.2;
    const auto out = render(*p, s);
    ASSERT_TRUE(out);
    ASSERT_EQ(jobs.size(), 4);
    EXPECT_FALSE(jobs[0].safeMode);
    EXPECT_TRUE(jobs[1].safeMode && !jobs[1].compatibilityMode);
    EXPECT_TRUE(jobs[2].compatibilityMode && !jobs[2].guaranteedMode);
    EXPECT_TRUE(jobs[3].guaranteedMode);
    EXPECT_EQ(messages.mid(1), (QStringList{QStringLiteral("Optimizando foto grande..."),
                                            QStringLiteral("Preparando versión compatible..."),
                                            QStringLiteral("Finalizando imagen compatible...")}));
    EXPECT_TRUE(scope.log->lines().filter(QStringLiteral("safe exploded")).size() == 1);
}

TEST_F(PhotoRenderPipelineTest, EveryPassFailingOnABrokenSourceGivesNothing) {
    const QString src = QDir(scope.folders->sub(QStringLiteral("in"))).filePath(QStringLiteral("roto.jpg"));
    ASSERT_TRUE(test::writeBytes(src, QByteArray("\xFF\xD8\xFF\xE0 not really a jpeg", 24)));
    auto p = pipeline();
    PhotoEditSettings s = settingsFor(src);
    // An unedited photo would take the copy path, so an edit is needed to make the passes decode
    // the broken file.
    s.squareCrop = true;
    EXPECT_FALSE(render(*p, s));
    EXPECT_EQ(jobs.size(), 4);
    EXPECT_TRUE(filesIn(scope.folders->temporaryDir() + QStringLiteral("/vorela_photo_render_cache"),
                        QStringLiteral("*"))
                    .isEmpty());
}

// Equal settings must give equal signatures, and a change to one listed value must change the
// signature. A value left out could let a stale render pass for a current one.
TEST_F(PhotoRenderPipelineTest, SignatureFollowsEveryListedValue) {
    const QString src = photo(QStringLiteral("foto.jpg"), test::gradientImage(10, 10));
    PhotoEditSettings base = settingsFor(src);
    base.watermarks = {WatermarkElement::newElement(0)};
    const QString sig = PhotoRenderPipeline::currentRenderSignature(base);
    EXPECT_EQ(PhotoRenderPipeline::currentRenderSignature(base), sig);
    // Even a temperature of 0.00001 must count here, finer than the brightness of 0.00005 that
    // hasEdits ignores. An opacity of NaN must still yield a signature that differs from the base.
    const std::function<void(PhotoEditSettings&)> changes[] = {
        [](PhotoEditSettings& s) { s.aiTool = AiTool::clean; },
        [](PhotoEditSettings& s) { s.rotationTurns = 2; },
        [](PhotoEditSettings& s) { s.squareCrop = true; },
        [](PhotoEditSettings& s) { s.adjustments.sharpness = 0.3; },
        [](PhotoEditSettings& s) { s.adjustments.temperature = 0.00001; },
        [](PhotoEditSettings& s) { s.watermarks[0].text += QLatin1Char('!'); },
        [](PhotoEditSettings& s) { s.watermarks[0].spacing = 0.5; },
        [](PhotoEditSettings& s) { s.watermarks[0].repeated = true; },
        [](PhotoEditSettings& s) { s.watermarks[0].opacity = std::nan(""); },
    };
    for (const auto& change : changes) {
        PhotoEditSettings s = base;
        change(s);
        EXPECT_NE(PhotoRenderPipeline::currentRenderSignature(s), sig);
    }
}

TEST_F(PhotoRenderPipelineTest, LargeSourceWithEnhanceUsesA2048WorkingCopy) {
    // Noise does not compress: about 18 MB of PNG.
    const QString src = QDir(scope.folders->sub(QStringLiteral("in"))).filePath(QStringLiteral("grande.png"));
    ASSERT_TRUE(test::writeImage(src, test::noiseImage(3000, 2000), {cv::IMWRITE_PNG_COMPRESSION, 1}));
    // Guards the setup: the working width depends on the file size, so a smaller file could get a
    // wider copy and the checks below would fail for another reason.
    ASSERT_GT(QFileInfo(src).size(), 16'000'000);
    auto p = pipeline();
    const auto work = test::wait(p->prepareAiWorkingSource(src, AiTool::enhance));
    ASSERT_TRUE(work);
    EXPECT_TRUE(work->endsWith(QStringLiteral("_2048.png")));
    EXPECT_TRUE(QFileInfo(*work).fileName().startsWith(QStringLiteral("ai_")));
    EXPECT_EQ(test::readImage(*work).cols, 2048);
    // Unchanged source: the same copy again. Other tools use the source.
    EXPECT_EQ(test::wait(p->prepareAiWorkingSource(src, AiTool::enhance)), work);
    EXPECT_EQ(test::wait(p->prepareAiWorkingSource(src, AiTool::custom)), src);
    // The limit is exclusive: exactly 6,000,000 bytes still gets 3072, and one byte more drops to
    // 2560.
    EXPECT_EQ(aiWorkingWidthForFileSize(6'000'001), 2560);
    EXPECT_EQ(aiWorkingWidthForFileSize(6'000'000), 3072);
}

TEST_F(PhotoRenderPipelineTest, EnhanceRendersFromTheWorkingCopyInTheSafePass) {
    // The gradient is wider than 3072 yet compresses to a small file, so the size rule picks 3072
    // and the picture has to shrink.
    const QString src = photo(QStringLiteral("retrato.jpg"), test::gradientImage(3200, 200));
    auto p = pipeline();
    PhotoEditSettings s = settingsFor(src);
    s.aiTool = AiTool::clean;
    const auto out = render(*p, s);
    ASSERT_TRUE(out);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].safeMode);
    EXPECT_TRUE(jobs[0].sourcePath.endsWith(QStringLiteral("_3072.png")));
    EXPECT_EQ(test::readImage(*out).cols, 3072);
    EXPECT_EQ(messages.first(), QStringLiteral("Preparando imagen para IA..."));
    // A broken source cannot be prepared.
    const QString broken = QDir(scope.folders->sub(QStringLiteral("in"))).filePath(QStringLiteral("x.png"));
    ASSERT_TRUE(test::writeBytes(broken, "esto no es una imagen"));
    s.sourcePath = broken;
    EXPECT_FALSE(render(*p, s));
    EXPECT_FALSE(scope.log->lines().filter(QStringLiteral("AI source preparation failed for ")).isEmpty());
    // A file of a few bytes falls in the 3072 tier, so the logged attempt at 1600 shows a narrower
    // width being tried before giving up.
    EXPECT_FALSE(scope.log->lines().filter(QStringLiteral("AI native downsample 1600 failed: ")).isEmpty());
}

// The job does not ask for the safe pass; photoRenderEntry reduces the photo by itself. The 24
// million pixels come down to 2793 × 1862, about 5.2 million, with both sides scaled by about
// 0.4655.
TEST(PhotoRenderJobTest, HugePhotoGoesThroughTheSafePassAtReducedSize) {
    PhotoServicesScope scope;
    const QString dir = scope.folders->sub(QStringLiteral("in"));
    PhotoRenderJob job;
    job.sourcePath = QDir(dir).filePath(QStringLiteral("big.jpg"));
    job.outputPath = QDir(dir).filePath(QStringLiteral("out.jpg"));
    ASSERT_TRUE(test::writeImage(job.sourcePath, test::gradientImage(6000, 4000)));
    job.toolIndex = 1;
    job.brightness = 0.1;
    job.sharpness = 0.5;
    const PhotoRenderResult r = photoRenderEntry(job);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const cv::Mat out = test::readImage(job.outputPath);
    EXPECT_EQ(out.cols, 2793);
    EXPECT_EQ(out.rows, 1862);
}

// Runs the worker without the pipeline. Turns count modulo 4, so 7 acts as three and 90 × 50
// becomes 50 × 90. Successful cases with pngOutput keep four channels, while the others give three
// because JPEG has no alpha.
TEST(PhotoRenderJobTest, JobsTable) {
    PhotoServicesScope scope;
    const QString dir = scope.folders->sub(QStringLiteral("in"));
    const QString src = QDir(dir).filePath(QStringLiteral("src.png"));
    cv::Mat bgra;
    cv::cvtColor(test::gradientImage(90, 50), bgra, cv::COLOR_BGR2BGRA);
    // The region shares its pixels with bgra, so this clears the top left 30 × 10 corner in place.
    // If a square crop takes 20 columns from the left, pixel (2, 2) comes from column 22, still
    // inside the transparent patch.
    bgra(cv::Rect(0, 0, 30, 10)).setTo(cv::Scalar(0, 0, 0, 0));
    ASSERT_TRUE(test::writeImage(src, bgra));
    struct Case {
        const char* what;
        std::function<void(PhotoRenderJob&)> change;
        bool ok;
        cv::Size size;
        int channels;
    } cases[] = {
        {"square png", [](PhotoRenderJob& j) { j.squareCrop = true; j.pngOutput = true; }, true, {50, 50}, 4},
        {"three turns", [](PhotoRenderJob& j) { j.rotationTurns = 7; }, true, {50, 90}, 3},
        {"compat", [](PhotoRenderJob& j) { j.safeMode = j.compatibilityMode = true; j.pngOutput = true; }, true, {90, 50}, 4},
        {"guaranteed", [](PhotoRenderJob& j) { j.guaranteedMode = true; }, true, {90, 50}, 3},
        {"bad tool", [](PhotoRenderJob& j) { j.toolIndex = 6; }, false, {}, 0},
        {"missing source", [](PhotoRenderJob& j) { j.sourcePath += QStringLiteral("x"); }, false, {}, 0},
        {"unwritable output", [](PhotoRenderJob& j) { j.outputPath = QStringLiteral("/nonexistent/dir/o.jpg"); }, false, {}, 0},
    };
    for (const Case& c : cases) {
        PhotoRenderJob job;
        job.sourcePath = src;
        // The names carry no extension, so pngOutput has to decide the format. Each case has its
        // own file and cannot read an earlier result.
        job.outputPath = QDir(dir).filePath(QStringLiteral("out_%1").arg(QString::fromLatin1(c.what)));
        c.change(job);
        const PhotoRenderResult r = photoRenderEntry(job);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        if (!c.ok) continue;
        const cv::Mat out = test::readImage(job.outputPath);
        EXPECT_EQ(out.size(), c.size) << c.what;
        EXPECT_EQ(out.channels(), c.channels) << c.what;
        if (c.channels == 4) {
            EXPECT_EQ(out.at<cv::Vec4b>(2, 2)[3], 0) << c.what;
        }
    }
}

}  // namespace
}  // namespace vorela
