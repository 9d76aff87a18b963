/*
 * Checks the static image passes of PhotoProcessor pixel by pixel, either against small tables of
 * known colours or against the same formulas worked out again in double precision. The inputs are
 * synthetic: grey gives flat images whose results can be computed by hand, and noise gives random
 * ones that cover many channel values. Single steps are tested first, and the later tests look at
 * the combined passes. Pixels are stored as BGR, so index 0 is blue and index 2 is red.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "modules/photo_editor/photo_processor.h"

namespace vorela {
namespace {

cv::Mat grey(int w, int h, int value) { return cv::Mat(h, w, CV_8UC3, cv::Scalar::all(value)); }

// The fixed seed gives the same pixels on every run, so a failure can be repeated. The upper bound
// 256 is exclusive, which covers 0 to 255.
cv::Mat noise(int w, int h, int seed = 7) {
    cv::Mat m(h, w, CV_8UC3);
    cv::RNG rng(seed);
    rng.fill(m, cv::RNG::UNIFORM, 0, 256);
    return m;
}

// Clamping comes before the cast because converting an out-of-range double to uchar is undefined.
// For instance 128.5 gives 129, −0.5 gives −1 and then 0, and 499.5 gives 500 and then 255.
uchar refRound(double v) {  // half away from zero, clamped
    const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    return static_cast<uchar>(std::clamp(r, 0.0, 255.0));
}

TEST(PhotoProcessorAdjust, KnownPixelsTable) {
    struct Case {
        int value;
        // Values run brightness, contrast, saturation, temperature, sharpness. Brightness 0.35
        // adds 255 × 0.35 = 89.25, so 128 becomes 217; temperature 0.5 moves blue down and red up
        // by 34 × 0.5 = 17, giving 111 and 145.
        PhotoAdjustments a;
        cv::Vec3b expectBgr;
    } cases[] = {
        {128, {0.35, 1, 1, 0, 0}, {217, 217, 217}},
        {128, {0, 1, 1, 0.5, 0}, {111, 128, 145}},
        {129, {0, 0.5, 1, 0, 0}, {129, 129, 129}},  // 128.5 rounds up
        {127, {0, 0.5, 1, 0, 0}, {128, 128, 128}},  // 127.5 rounds up, not to even
        {10, {-1, 1, 1, 0, 0}, {0, 0, 0}},
        {250, {0.5, 2, 1, 0, 0}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        const cv::Mat out = PhotoProcessor::basicAdjust(grey(3, 2, c.value), c.a);
        EXPECT_EQ(out.at<cv::Vec3b>(1, 2), c.expectBgr) << "value " << c.value;
    }
}

TEST(PhotoProcessorAdjust, SaturationMatchesFormulaOnNoise) {
    const cv::Mat src = noise(37, 11);
    const PhotoAdjustments a{0.1, 1.2, 0.4, -0.3, 0};
    const cv::Mat out = PhotoProcessor::basicAdjust(src, a);
    for (int y = 0; y < src.rows; ++y)
        for (int x = 0; x < src.cols; ++x) {
            const cv::Vec3b p = src.at<cv::Vec3b>(y, x);
            const double off = 255 * a.brightness;
            const double r1 = (p[2] - 128) * a.contrast + 128 + off + 34 * a.temperature;
            const double g1 = (p[1] - 128) * a.contrast + 128 + off;
            const double b1 = (p[0] - 128) * a.contrast + 128 + off - 34 * a.temperature;
            // The luma is taken from the adjusted channels before any rounding or clamping, and
            // each channel then keeps 0.4 of its distance from it.
            const double l = 0.299 * r1 + 0.587 * g1 + 0.114 * b1;
            const cv::Vec3b q = out.at<cv::Vec3b>(y, x);
            EXPECT_NEAR(q[2], refRound(l + (r1 - l) * a.saturation), 1);
            EXPECT_NEAR(q[1], refRound(l + (g1 - l) * a.saturation), 1);
            EXPECT_NEAR(q[0], refRound(l + (b1 - l) * a.saturation), 1);
        }
}

// The cross filters against a direct reading of their formulas; the input
// must stay untouched and the border must be copied.
TEST(PhotoProcessorFilters, SharpenAndDenoiseFollowTheirFormulas) {
    const cv::Mat src = noise(23, 17);
    // A plain cv::Mat copy shares its pixels, so without clone a filter writing into its input
    // would change both and the check would still pass.
    const cv::Mat before = src.clone();
    const cv::Mat sharp = PhotoProcessor::sharpen(src, 0.8);
    const cv::Mat soft = PhotoProcessor::softDenoise(src, 0.38);
    EXPECT_EQ(cv::norm(src, before, cv::NORM_INF), 0);
    const double k = 0.8 * 0.55, v = 0.38;
    // Exact ties may round either way depending on the float precision used:
    // allow a difference of one in a few values.
    int mismatches = 0, compared = 0;
    const auto check = [&](uchar got, double exact) {
        ++compared;
        const uchar want = refRound(exact);
        EXPECT_LE(std::abs(int(got) - int(want)), 1);
        mismatches += got != want;
    };
    for (int y = 0; y < src.rows; ++y)
        for (int x = 0; x < src.cols; ++x)
            for (int c = 0; c < 3; ++c) {
                const double centre = src.at<cv::Vec3b>(y, x)[c];
                const bool border = x == 0 || y == 0 || x == src.cols - 1 || y == src.rows - 1;
                if (border) {
                    EXPECT_EQ(sharp.at<cv::Vec3b>(y, x)[c], centre);
                    EXPECT_EQ(soft.at<cv::Vec3b>(y, x)[c], centre);
                    continue;
                }
                const double n = src.at<cv::Vec3b>(y - 1, x)[c] + src.at<cv::Vec3b>(y + 1, x)[c] +
                                 src.at<cv::Vec3b>(y, x - 1)[c] + src.at<cv::Vec3b>(y, x + 1)[c];
                // With a centre of 100 and neighbours summing to 360, sharpening adds (100 − 90) ×
                // 0.44 for 104.4, and denoising gives 100 × 0.62 + 92 × 0.38 = 96.96.
                check(sharp.at<cv::Vec3b>(y, x)[c], centre + (centre - n / 4) * k);
                check(soft.at<cv::Vec3b>(y, x)[c], centre * (1 - v) + (centre + n) / 5 * v);
            }
    // The 21 × 15 inner pixels give 1890 comparisons over three channels and two filters, so at
    // most 9 may differ.
    EXPECT_LE(mismatches * 200, compared);
}

// An amount beyond a limit must give the same pixels as the limit itself: sharpening stops at 0
// and 1, micro contrast at 0.25.
TEST(PhotoProcessorFilters, AmountsAreClamped) {
    const cv::Mat src = noise(20, 20);
    EXPECT_EQ(cv::norm(PhotoProcessor::sharpen(src, 5), PhotoProcessor::sharpen(src, 1), cv::NORM_INF), 0);
    EXPECT_EQ(cv::norm(PhotoProcessor::sharpen(src, -1), src, cv::NORM_INF), 0);
    EXPECT_EQ(cv::norm(PhotoProcessor::microContrast(src, 0.9), PhotoProcessor::microContrast(src, 0.25),
                       cv::NORM_INF),
              0);
    EXPECT_EQ(cv::norm(PhotoProcessor::microContrast(grey(9, 9, 90), 0.2), grey(9, 9, 90), cv::NORM_INF), 0);
}

// skinMask takes red, green, blue as floats, the reverse of the BGR pixels used elsewhere.
// Expected values between 0 and 1 show that doubtful colours are weakened, not rejected outright.
TEST(PhotoProcessorSkin, LikelihoodTable) {
    struct Case {
        float r, g, b, expect;
    } cases[] = {
        {200, 150, 120, 1.f},             // warm skin
        {20, 15, 10, 0.f},                // too dark
        {250, 250, 250, 0.f},             // too bright / grey
        {120, 120, 120, 0.f},             // no chroma
        {100, 150, 60, 0.f},              // green: R < 0.86 G
        {200, 150, 190, 0.35f},           // blue above 1.1 × green
        {130, 122, 115, 0.65f},           // chroma below 18
        {200, 150, 193, 0.f},             // R − B below 8
        {210, 215, 150, 0.55f},           // G slightly above R
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PhotoProcessor::skinMask(c.r, c.g, c.b), c.expect, 1e-5)
            << c.r << "," << c.g << "," << c.b;
}

TEST(PhotoProcessorSkin, PolishLiftsABlemishAndLeavesOtherPixels) {
    cv::Mat skin(40, 40, CV_8UC3, cv::Scalar(130, 160, 210));  // BGR skin tone
    skin.at<cv::Vec3b>(20, 20) = cv::Vec3b(110, 140, 190);     // darker spot
    cv::Mat sky(40, 40, CV_8UC3, cv::Scalar(230, 120, 40));    // blue, not skin
    const cv::Mat polishedSkin = PhotoProcessor::skinTonePolish(skin, 0.2, 0.045, 0.28);
    // Red 40 is below 0.86 × green 120 = 103.2, a condition that scores 0 in the likelihood table,
    // so polishing must leave the sky alone.
    const cv::Mat polishedSky = PhotoProcessor::skinTonePolish(sky, 0.2, 0.045, 0.28);
    EXPECT_GT(polishedSkin.at<cv::Vec3b>(20, 20)[2], 190);  // the spot moves towards its neighbours
    EXPECT_EQ(cv::norm(polishedSky, sky, cv::NORM_INF), 0);
    // Pixels closer than 2 to the border are never touched.
    EXPECT_EQ(polishedSkin.at<cv::Vec3b>(1, 20), skin.at<cv::Vec3b>(1, 20));
    EXPECT_EQ(polishedSkin.at<cv::Vec3b>(20, 38), skin.at<cv::Vec3b>(20, 38));
    // The warm glow adds more red than blue.
    const cv::Vec3b p = polishedSkin.at<cv::Vec3b>(5, 5);
    EXPECT_GE(p[2] - 210, p[0] - 130);
}

TEST(PhotoProcessorPasses, GuaranteedClampsAndTintsByTool) {
    const cv::Mat g = grey(4, 4, 128);
    // Grey 128 is the pivot of the contrast formula above and has no colour to saturate, so the
    // result shows the brightness limit alone.
    PhotoAdjustments wild{2.0, 5.0, 9.0, 0, 0};
    EXPECT_EQ(PhotoProcessor::applyGuaranteed(g, AiTool::custom, wild).at<cv::Vec3b>(1, 1),
              cv::Vec3b(217, 217, 217));  // brightness limited to 0.35
    EXPECT_EQ(PhotoProcessor::applyGuaranteed(g, AiTool::clean, {}).at<cv::Vec3b>(1, 1),
              cv::Vec3b(128, 130, 132));
    EXPECT_EQ(PhotoProcessor::applyGuaranteed(g, AiTool::enhance, {}).at<cv::Vec3b>(1, 1),
              cv::Vec3b(refRound(128 * 1.012), refRound(128 * 1.018 + 1), refRound(128 * 1.025 + 2)));
    // The shift is not the one from basicAdjust: at 0.35 that formula would give 116, 128 and 140,
    // whereas here green moves as well.
    EXPECT_EQ(PhotoProcessor::applyGuaranteed(g, AiTool::none, {0, 1, 1, 0.5, 0}).at<cv::Vec3b>(1, 1),
              cv::Vec3b(120, 131, 138));  // temperature limited to 0.35
}

TEST(PhotoProcessorPasses, AlphaPassesThroughEveryPass) {
    cv::Mat bgra(30, 30, CV_8UC4);
    cv::RNG(3).fill(bgra, cv::RNG::UNIFORM, 0, 256);
    std::vector<cv::Mat> before;
    cv::split(bgra, before);
    const PhotoAdjustments a{0.1, 1.1, 1.2, 0.1, 0.5};
    for (AiTool tool : {AiTool::custom, AiTool::enhance, AiTool::restore, AiTool::clean}) {
        for (const cv::Mat& out : {PhotoProcessor::apply(bgra, tool, a), PhotoProcessor::applySafe(bgra, tool, a),
                                   PhotoProcessor::applyCompatibility(bgra, tool, a),
                                   PhotoProcessor::applyGuaranteed(bgra, tool, a)}) {
            ASSERT_EQ(out.type(), CV_8UC4);
            std::vector<cv::Mat> after;
            cv::split(out, after);
            EXPECT_EQ(cv::norm(after[3], before[3], cv::NORM_INF), 0);
        }
    }
}

// Exact equality fixes the order too: each step returns 8-bit pixels, so sharpening first would
// round and clamp differently.
TEST(PhotoProcessorPasses, FullPassIsAdjustThenSharpen) {
    const cv::Mat src = noise(40, 30);
    const PhotoAdjustments a{0.05, 1.1, 0.9, 0.1, 0.4};
    const cv::Mat expected = PhotoProcessor::sharpen(PhotoProcessor::basicAdjust(src, a), 0.4);
    EXPECT_EQ(cv::norm(PhotoProcessor::apply(src, AiTool::custom, a), expected, cv::NORM_INF), 0);
    // The safe pass caps sharpening at 0.055.
    const cv::Mat safe = PhotoProcessor::sharpen(PhotoProcessor::basicAdjust(src, a), 0.055);
    // Sharpening at 0.4 has a gain of 0.22, while the cap gives 0.055 × 0.55 = 0.03. A pixel 20
    // above its neighbours' mean rises by 0.6 instead of 4.4.
    EXPECT_EQ(cv::norm(PhotoProcessor::applySafe(src, AiTool::custom, a), safe, cv::NORM_INF), 0);
}

}  // namespace
}  // namespace vorela
