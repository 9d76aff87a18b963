// The whole passes of PhotoProcessor: which filters each tool runs.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "modules/photo_editor/photo_processor.h"
#include "media/pixel_ops.h"

namespace vorela {
namespace {

using pixel_ops::clampRound;

// Runs a BGR pass on an image that may carry alpha, and puts alpha back.
template <class Pass>
cv::Mat keepingAlpha(const cv::Mat& image, const Pass& pass) {
    // Anything but 8-bit pixels with three or four channels throws here, before the pass runs. A
    // three-channel image skips the alpha work and goes straight to the pass.
    CV_Assert(image.depth() == CV_8U && (image.channels() == 3 || image.channels() == 4));
    if (image.channels() == 3) return pass(image);
    cv::Mat bgr, alpha;
    cv::cvtColor(image, bgr, cv::COLOR_BGRA2BGR);
    cv::extractChannel(image, alpha, 3);
    // The pass sees colour only and must keep the image's size, or the alpha plane no longer fits
    // when it is put back.
    const cv::Mat processed = pass(bgr);
    cv::Mat out;
    cv::cvtColor(processed, out, cv::COLOR_BGR2BGRA);
    // The conversion above fills alpha with 255, so the saved plane has to be inserted after it.
    cv::insertChannel(alpha, out, 3);
    return out;
}

// Limits the amount to the cap: sharpness 0.4 under a cap of 0.055 sharpens by 0.055. At zero or
// below it returns the same Mat without copying its pixels, so callers must not write into the
// result.
cv::Mat sharpenUpTo(const cv::Mat& image, double amount, double cap) {
    const double k = std::min(amount, cap);
    return k > 0 ? PhotoProcessor::sharpen(image, k) : image;
}

cv::Mat adjustAndSharpen(const cv::Mat& bgr, const PhotoAdjustments& a, double cap) {
    return sharpenUpTo(PhotoProcessor::basicAdjust(bgr, a), a.sharpness, cap);
}

// Noise is reduced before the adjustments and sharpening, which would otherwise amplify it. The
// small cap holds for each tool here, however high the slider is.
cv::Mat safeBgr(const cv::Mat& bgr, AiTool tool, const PhotoAdjustments& a) {
    constexpr double cap = 0.055;
    switch (tool) {
    case AiTool::enhance: {
        cv::Mat m = PhotoProcessor::basicAdjust(PhotoProcessor::softDenoise(bgr, 0.24), a);
        return PhotoProcessor::microContrast(sharpenUpTo(m, a.sharpness, cap), 0.055);
    }
    case AiTool::restore:
        return adjustAndSharpen(PhotoProcessor::softDenoise(bgr, 0.38), a, cap);
    case AiTool::clean: {
        cv::Mat m = PhotoProcessor::basicAdjust(PhotoProcessor::softDenoise(bgr, 0.24), a);
        return sharpenUpTo(PhotoProcessor::skinTonePolish(m, 0.2, 0.045, 0.28), a.sharpness, cap);
    }
    // Tools without a recipe of their own get the user's adjustments and capped sharpening, with
    // no denoising.
    default:
        return adjustAndSharpen(bgr, a, cap);
    }
}

}  // namespace

cv::Mat PhotoProcessor::apply(const cv::Mat& image, AiTool tool, const PhotoAdjustments& a) {
    // The enhancement tools always go through the safe pass; a full pass
    // asked for them runs the same filters at full size.
    if (isEnhancementTool(tool) && tool != AiTool::scanner) return applySafe(image, tool, a);
    // Sharpness may reach 1.0 here, so a slider at 0.5 acts as 0.5, where the safe pass would stop
    // at 0.055.
    return keepingAlpha(image, [&](const cv::Mat& bgr) {
        return sharpenUpTo(basicAdjust(bgr, a), a.sharpness, 1.0);
    });
}

cv::Mat PhotoProcessor::applySafe(const cv::Mat& image, AiTool tool, const PhotoAdjustments& a) {
    return keepingAlpha(image, [&](const cv::Mat& bgr) { return safeBgr(bgr, tool, a); });
}

// A lighter recipe than the safe pass: no denoising and no skin polish, and an even lower
// sharpening cap. AiTool::clean has no branch here and takes the plain path.
cv::Mat PhotoProcessor::applyCompatibility(const cv::Mat& image, AiTool tool,
                                           const PhotoAdjustments& a) {
    constexpr double cap = 0.035;
    return keepingAlpha(image, [&](const cv::Mat& bgr) {
        if (tool == AiTool::enhance || tool == AiTool::restore) {
            const cv::Mat m = microContrast(basicAdjust(bgr, a), 0.035);
            return sharpenUpTo(m, a.sharpness, cap);
        }
        return adjustAndSharpen(bgr, a, cap);
    });
}

// Uses none of the class's filters, only arithmetic on one pixel at a time, so a.sharpness has no
// effect. The other sliders are clamped first.
cv::Mat PhotoProcessor::applyGuaranteed(const cv::Mat& image, AiTool tool,
                                        const PhotoAdjustments& a) {
    const double contrast = std::clamp(a.contrast, 0.65, 1.45);
    const float s = static_cast<float>(std::clamp(a.saturation, 0.0, 1.55));
    const double brightness = std::clamp(a.brightness, -0.35, 0.35);
    const float t = static_cast<float>(std::clamp(a.temperature, -0.35, 0.35));
    // Contrast turns around 128, then brightness shifts. With contrast 1.2 and brightness 0.1, 200
    // becomes 72 × 1.2 + 128 + 25.5 = 239.9. Entries stay unclamped floats: 250 gives 299.9, and
    // the later steps can still bring it back into range.
    float lut[256];
    for (int i = 0; i < 256; ++i)
        lut[i] = static_cast<float>((i - 128) * contrast + 128 + 255.0 * brightness);
    // Per tool: R' × mr + ar, G' × mg + ag, B' × mb + ab.
    float mr = 1, mg = 1, mb = 1, ar = 0, ag = 0, ab = 0;
    if (tool == AiTool::enhance || tool == AiTool::restore) {
        // A slight warm lift: values of 100 become 104.5 in red, 102.8 in green and 101.2 in blue.
        mr = 1.025f, mg = 1.018f, mb = 1.012f, ar = 2, ag = 1;
    } else if (tool == AiTool::clean) {
        ar = 4, ag = 2;
    }
    return keepingAlpha(image, [&](const cv::Mat& src) {
        cv::Mat dst(src.size(), src.type());
        // Each call writes only row y of dst, so rows do not depend on one another.
        pixel_ops::forEachRow(0, src.rows, [&](int y) {
            const uchar* p = src.ptr<uchar>(y);
            uchar* q = dst.ptr<uchar>(y);
            for (int x = 0; x < src.cols; ++x, p += 3, q += 3) {
                const float bi = lut[p[0]], gi = lut[p[1]], ri = lut[p[2]];
                const float l = pixel_ops::luma(ri, gi, bi);
                // Saturation scales the distance from luma: s = 0 leaves grey, s = 1 keeps the
                // colour. At its limit of 0.35, temperature adds 9.8 to red and 2.8 to green and
                // takes 8.4 from blue.
                const float r1 = l + (ri - l) * s + 28 * t;
                const float g1 = l + (gi - l) * s + 8 * t;
                const float b1 = l + (bi - l) * s - 24 * t;
                // Rounding to bytes happens once, at the end, so the steps before it lose no
                // precision.
                q[2] = clampRound(r1 * mr + ar);
                q[1] = clampRound(g1 * mg + ag);
                q[0] = clampRound(b1 * mb + ab);
            }
        });
        return dst;
    });
}

}  // namespace vorela
