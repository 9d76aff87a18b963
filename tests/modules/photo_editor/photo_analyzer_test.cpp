/*
 * Follows a photo from file to suggested edits: decodeOriginal gives a reduced copy plus the
 * original size, PhotoAnalyzer::analyze measures that copy into a PhotoDiagnosis, and applyAiTool
 * turns the diagnosis into adjustments. The tests feed each stage separately, with flat or random
 * pictures whose measures can be worked out by hand and with diagnoses filled in directly.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "modules/photo_editor/photo_analyzer.h"
#include "modules/photo_editor/photo_test_images.h"
#include "modules/photo_editor/photo_test_services.h"

namespace vorela {
namespace {

TEST(PhotoAnalyzerTest, BlackPhotoSmallAndLarge) {
    const cv::Mat black(600, 800, CV_8UC3, cv::Scalar::all(0));
    const PhotoDiagnosis small = PhotoAnalyzer::analyze(black, 800, 600);
    EXPECT_EQ(small.brightness, 0);
    EXPECT_EQ(small.label, QStringLiteral("Foto oscura / noche"));
    // The lists are compared whole, so the order of the issues counts as well as their wording.
    EXPECT_EQ(small.issues(), (QStringList{QStringLiteral("La foto está oscura"), QStringLiteral("Contraste bajo"),
                                           QStringLiteral("Colores apagados"), QStringLiteral("Resolución baja"),
                                           QStringLiteral("Poca nitidez")}));
    EXPECT_EQ(small.suggestions().first(), QStringLiteral("Recuperar sombras sin romper calidad"));
    // The same pixels with another stated size: the low resolution issue depends on the width and
    // height passed in, not on the size of the bitmap.
    const PhotoDiagnosis large = PhotoAnalyzer::analyze(black, 4000, 3000);
    EXPECT_FALSE(large.issues().contains(QStringLiteral("Resolución baja")));
    EXPECT_EQ(large.width, 4000);
}

TEST(PhotoAnalyzerTest, TinyImagesGiveTheDefaultDiagnosis) {
    // A side of one or two pixels is too small to measure, and the result is then the plain
    // default, without even the stated 5 × 5 size.
    for (const cv::Size size : {cv::Size(2, 50), cv::Size(50, 2), cv::Size(1, 1)})
        EXPECT_EQ(PhotoAnalyzer::analyze(cv::Mat(size, CV_8UC3, cv::Scalar::all(90)), 5, 5), PhotoDiagnosis{});
    EXPECT_EQ(PhotoAnalyzer::analyze(cv::Mat(), 0, 0), PhotoDiagnosis{});
}

TEST(PhotoAnalyzerTest, MeasuresAndLabels) {
    // A bright, warm, flat picture.
    const cv::Mat warm(300, 300, CV_8UC3, cv::Scalar(90, 160, 220));
    const PhotoDiagnosis d = PhotoAnalyzer::analyze(warm, 1200, 1200);
    // The channels are in blue, green, red order. Warmth is red minus blue, 220 - 90 = 130, and
    // saturation is the largest channel minus the smallest, here the same two.
    EXPECT_NEAR(d.warmth, 130, 1e-9);
    EXPECT_NEAR(d.saturation, 130, 1e-9);
    EXPECT_NEAR(d.contrast, 0, 1e-6);
    EXPECT_EQ(d.label, QStringLiteral("Paisaje / colores vivos"));
    // A warm photo gets a negative temperature, which pulls it back towards neutral.
    EXPECT_EQ(d.suggestedTemperature(), -0.04);
        // Salt and pepper: every pixel black or white at random.
    cv::Mat salt;
    cv::cvtColor(test::noiseImage(400, 400), salt, cv::COLOR_BGR2GRAY);
    cv::threshold(salt, salt, 127, 255, cv::THRESH_BINARY);
    cv::cvtColor(salt, salt, cv::COLOR_GRAY2BGR);
    const PhotoDiagnosis n = PhotoAnalyzer::analyze(salt, 400, 400);
    EXPECT_GT(n.noise, 0.28);
    EXPECT_TRUE(n.issues().contains(QStringLiteral("Ruido visible")));
    // A default diagnosis has balanced measures, so once it has a large size no issue applies and
    // the lists hold their fallback sentence instead of being empty.
    PhotoDiagnosis balanced;
    balanced.width = 2000, balanced.height = 1500;
    EXPECT_EQ(balanced.issues(), QStringList{QStringLiteral("La foto está bastante equilibrada")});
    EXPECT_EQ(balanced.suggestions(), QStringList{QStringLiteral("Mejora suave sin perder calidad")});
}

TEST(PhotoAnalyzerTest, DecodeOriginalReducesTo640) {
    test::PhotoServicesScope scope;
    const QString dir = scope.folders->sub(QStringLiteral("in"));
    struct Case {
        cv::Size size;
        cv::Size reduced;
    } cases[] = {{{1280, 720}, {640, 360}}, {{720, 1280}, {360, 640}}, {{500, 400}, {500, 400}}, {{800, 800}, {640, 640}}};
    // The longer side is brought down to 640 and the ratio kept: 1280 × 720 halves to 640 × 360.
    // The 500 × 400 picture is not enlarged. The widths differ, so the file names do too.
    for (const Case& c : cases) {
        const QString path = QDir(dir).filePath(QStringLiteral("p%1.png").arg(c.size.width));
        ASSERT_TRUE(test::writeImage(path, test::gradientImage(c.size.width, c.size.height)));
        const auto decoded = decodeOriginal(path);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->image.size(), c.reduced);
        EXPECT_EQ(decoded->width, c.size.width);
        EXPECT_EQ(decoded->height, c.size.height);
    }
    // A large JPEG is decoded at a fraction of its size; the photo's own
    // size still comes whole, and the reduced copy is the same picture.
    const cv::Mat large = test::gradientImage(4000, 3000);
    const QString jpeg = QDir(dir).filePath(QStringLiteral("grande.jpg"));
    ASSERT_TRUE(test::writeImage(jpeg, large));
    const auto decoded = decodeOriginal(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image.size(), cv::Size(640, 480));
    EXPECT_EQ(decoded->width, 4000);
    EXPECT_EQ(decoded->height, 3000);
    cv::Mat expected;
    cv::resize(large, expected, cv::Size(640, 480), 0, 0, cv::INTER_AREA);
    // The L1 norm adds up the three channels, so dividing by pixels × 3 gives the mean error of
    // one channel value. It leaves room for JPEG loss and for the different way of reducing.
    EXPECT_LT(cv::norm(decoded->image, expected, cv::NORM_L1) / double(expected.total() * 3), 3.0);
    EXPECT_FALSE(decodeOriginal(QDir(dir).filePath(QStringLiteral("missing.jpg"))));
}

TEST(ApplyAiToolTest, SettingsFromTheDiagnosis) {
    PhotoEditSettings start;
    start.rotationTurns = 1;
    start.squareCrop = true;
    // None of these values is neutral, so the checks below show that a tool replaces the old
    // adjustments instead of adding to them, while rotation and crop are kept.
    start.adjustments = {0.3, 1.4, 0.2, 0.3, 0.9};
    PhotoDiagnosis bright;
    bright.brightness = 200;
    const PhotoEditSettings enhanced = applyAiTool(start, AiTool::enhance, bright);
    EXPECT_EQ(enhanced.aiTool, AiTool::enhance);
    EXPECT_DOUBLE_EQ(enhanced.adjustments.brightness, -0.035);
    EXPECT_DOUBLE_EQ(enhanced.adjustments.contrast, 1.1);
    EXPECT_DOUBLE_EQ(enhanced.adjustments.temperature, 0.02);
    EXPECT_DOUBLE_EQ(enhanced.adjustments.sharpness, 0.045);
    EXPECT_EQ(enhanced.rotationTurns, 1);
    EXPECT_TRUE(enhanced.squareCrop);

    PhotoDiagnosis small;
    small.width = 800, small.height = 600;
    PhotoDiagnosis big;
    big.width = 1200, big.height = 900;
    // Size alone decides here: clean adds no sharpness at 800 × 600 but 0.018 at 1200 × 900.
    EXPECT_EQ(applyAiTool(start, AiTool::clean, small).adjustments.sharpness, 0);
    EXPECT_DOUBLE_EQ(applyAiTool(start, AiTool::clean, big).adjustments.sharpness, 0.018);
    // Without a diagnosis the default one counts as large.
    EXPECT_DOUBLE_EQ(applyAiTool(start, AiTool::restore, std::nullopt).adjustments.sharpness, 0.04);

    PhotoDiagnosis dull;
    // Several measures are off at once, so several corrections apply together. Sharpness drops:
    // restore gives 0.03 here against 0.04 for the default diagnosis.
    dull.brightness = 60, dull.contrast = 30, dull.saturation = 20, dull.noise = 0.4, dull.warmth = -20;
    const PhotoAdjustments r = applyAiTool(start, AiTool::restore, dull).adjustments;
    EXPECT_DOUBLE_EQ(r.brightness, 0.08);
    EXPECT_DOUBLE_EQ(r.contrast, 1.18);
    EXPECT_DOUBLE_EQ(r.saturation, 1.14);
    EXPECT_DOUBLE_EQ(r.temperature, 0.1);
    EXPECT_DOUBLE_EQ(r.sharpness, 0.03);
    // This starts from the untouched settings again, so nothing from the restore result carries
    // over.
    const PhotoAdjustments e = applyAiTool(start, AiTool::enhance, dull).adjustments;
    EXPECT_DOUBLE_EQ(e.temperature, 0.08);
    EXPECT_DOUBLE_EQ(e.sharpness, 0.02);
    // none and custom keep the neutral values.
    const PhotoAdjustments neutral = applyAiTool(start, AiTool::custom, dull).adjustments;
    EXPECT_EQ(neutral.brightness, 0);
    EXPECT_EQ(neutral.contrast, 1);
}

}  // namespace
}  // namespace vorela
