/*
 * Measures a photo and turns the measurements into slider values. A file is first decoded to a
 * small image that still carries the photo's own size; sampling that image gives mean brightness,
 * contrast, colour, noise, detail and warmth, plus a label. The tool presets then choose each
 * slider from thresholds on those numbers. When nothing could be measured, the default diagnosis
 * takes its place, so a preset can be applied without an analysis.
 */
#include "modules/photo_editor/photo_analyzer.h"

#include <QBuffer>
#include <opencv2/imgproc.hpp>

#include "media/photo_image_io.h"
#include "media/photo_input_check.h"
#include "media/photo_metadata.h"
#include "media/pixel_ops.h"

namespace vorela {
namespace {

// The order decides, since a photo can meet several conditions. With brightness 110, saturation 80
// and warmth 20 it counts as vivid colours, because that test comes before the warm one.
QString labelFor(const PhotoDiagnosis& d) {
    if (d.brightness < 82) return QStringLiteral("Foto oscura / noche");
    if (d.saturation < 24 && d.contrast > 62 && d.brightness > 130)
        return QStringLiteral("Documento o captura");
    if (d.saturation > 70 && d.brightness > 105) return QStringLiteral("Paisaje / colores vivos");
    if (d.warmth > 16 && d.brightness > 95) return QStringLiteral("Retrato o interior cálido");
    return QStringLiteral("Foto general");
}

}  // namespace

PhotoDiagnosis PhotoAnalyzer::analyze(const cv::Mat& image, int photoWidth, int photoHeight) {
    // Other depths and grey images are not sampled: the loops read three 8-bit channels per pixel.
    if (image.empty() || image.depth() != CV_8U || image.channels() < 3) return {};
    const int cn = image.channels();
    const int width = image.cols, height = image.rows;
    // Integer division makes the grid approximate: 640 × 480 gives steps 6 and 5, hence 107 × 96
    // samples. Images under 96 px on a side use step 1 there.
    const int stepX = std::max(1, width / 96), stepY = std::max(1, height / 96);
    const auto lumaAt = [&](int x, int y) {
        const uchar* p = image.ptr<uchar>(y) + x * cn;
        return pixel_ops::luma(p[2], p[1], p[0]);
    };
    double sumL = 0, sumL2 = 0, sumNoise = 0, sumDetail = 0, sumWarm = 0, sumChroma = 0;
    long long n = 0;
    // The outermost pixels are skipped because each sample reads its four neighbours. An image
    // under 3 px on a side has no inner pixel and ends as the default diagnosis.
    for (int y = 1; y < height - 1; y += stepY) {
        for (int x = 1; x < width - 1; x += stepX) {
            const uchar* p = image.ptr<uchar>(y) + x * cn;
            const double l = lumaAt(x, y);
            const double left = lumaAt(x - 1, y), right = lumaAt(x + 1, y);
            const double up = lumaAt(x, y - 1), down = lumaAt(x, y + 1);
            sumL += l;
            sumL2 += l * l;
            // Noise is how far a pixel strays from the mean of its neighbours; detail is the
            // difference across the pixel in both directions. The divisors 255 and 510 bring both
            // to 0..1, the scale their thresholds use.
            sumNoise += std::abs(l - (left + right + up + down) / 4) / 255;
            sumDetail += (std::abs(left - right) + std::abs(up - down)) / 510;
            sumWarm += double(p[2]) - p[0];
            sumChroma += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            ++n;
        }
    }
    if (n == 0) return {};
    PhotoDiagnosis d;
    d.brightness = sumL / n;
    // Mean of squares minus square of the mean. On a flat image rounding can push this slightly
    // below zero, and the square root would then give NaN.
    d.contrast = std::sqrt(std::max(0.0, sumL2 / n - d.brightness * d.brightness));
    d.saturation = sumChroma / n;
    d.noise = sumNoise / n;
    d.detail = sumDetail / n;
    d.warmth = sumWarm / n;
    d.width = photoWidth;
    d.height = photoHeight;
    d.label = labelFor(d);
    return d;
}

std::optional<AnalysisImage> decodeOriginal(const QString& path) {
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    // A large JPEG is decoded straight at a fraction of its size, the
    // photo's own size read from its header (upright).
    std::optional<QSize> own;
    {
        QByteArray shared = *bytes;
        QBuffer buffer(&shared);
        if (buffer.open(QIODevice::ReadOnly)) own = declaredPhotoSize(buffer);
    }
    int factor = 1;
    if (own) {
        // EXIF orientations 5 to 8 include a quarter turn, so width and height change places to
        // match the upright picture.
        if (photoExifOrientation(*bytes) >= 5) own->transpose();
        const int longer = std::max(own->width(), own->height());
        // Takes the strongest reduction that still leaves the longer side at 640 or more. For 4000
        // px, 8 would leave 500, so 4 is chosen and leaves 1000.
        for (const int f : {8, 4, 2})
            if (longer / f >= kAnalysisMaxSide) {
                factor = f;
                break;
            }
    }
    const cv::Mat decoded = decodePhotoReduced(*bytes, factor);
    if (decoded.empty()) return std::nullopt;
    // The requested factor may have had no effect. The header's size is reported only if the
    // decoded image really is narrower than it; otherwise the decoded size is the photo's own.
    const bool reduced = factor > 1 && own && decoded.cols < own->width();
    AnalysisImage out{decoded, reduced ? own->width() : decoded.cols, reduced ? own->height() : decoded.rows};
    // A decoded 1000 × 750 becomes 640 × 480. Only the image is replaced; the width and height
    // already in out keep describing the photo itself.
    if (decoded.cols > kAnalysisMaxSide || decoded.rows > kAnalysisMaxSide) {
        cv::Size size;
        if (decoded.cols < decoded.rows)
            size = cv::Size(std::max(1, int(std::lround(double(decoded.cols) * kAnalysisMaxSide / decoded.rows))),
                            kAnalysisMaxSide);
        else
            size = cv::Size(kAnalysisMaxSide,
                            std::max(1, int(std::lround(double(decoded.rows) * kAnalysisMaxSide / decoded.cols))));
        cv::resize(decoded, out.image, size, 0, 0, cv::INTER_AREA);
    }
    return out;
}

PhotoEditSettings applyAiTool(PhotoEditSettings s, AiTool tool,
                              const std::optional<PhotoDiagnosis>& diagnosis) {
    const PhotoDiagnosis d = diagnosis.value_or(PhotoDiagnosis{});
    s.aiTool = tool;
    // Presets start from neutral, so earlier slider positions are lost and applying a tool twice
    // gives the same result.
    s.adjustments = PhotoAdjustments{};
    PhotoAdjustments& a = s.adjustments;
    const double B = d.brightness, C = d.contrast, S = d.saturation, N = d.noise, D = d.detail,
                 W = d.warmth;
    const bool large = d.isLarge();
    switch (tool) {
    // With the default diagnosis this gives brightness 0.035, contrast 1.1, saturation 1.08,
    // temperature 0.02 and sharpness 0.045. Noise is tested before softness, so a noisy, soft
    // photo is sharpened least.
    case AiTool::enhance:
        a.brightness = B < 105 ? 0.12 : B > 190 ? -0.035 : 0.035;
        a.contrast = C < 46 ? 1.2 : 1.1;
        a.saturation = S < 42 ? 1.18 : 1.08;
        a.temperature = d.suggestedTemperature();
        a.sharpness = N > 0.28 ? 0.02 : D < 0.27 ? 0.08 : 0.045;
        break;
    case AiTool::restore:
        a.brightness = B < 105 ? 0.08 : 0.02;
        a.contrast = C < 46 ? 1.18 : 1.08;
        a.saturation = S < 42 ? 1.14 : 1.04;
        a.temperature = W < -7 ? 0.1 : 0.02;
        // Small photos get no sharpening here; an unknown size counts as large.
        a.sharpness = large ? (N > 0.28 ? 0.03 : D < 0.27 ? 0.1 : 0.04) : 0;
        break;
    case AiTool::clean:
        a.brightness = B < 105 ? 0.06 : 0.025;
        a.contrast = C < 46 ? 1.1 : 1.045;
        a.saturation = S < 42 ? 1.08 : 1.025;
        a.temperature = W < -7 ? 0.055 : 0.018;
        a.sharpness = large ? 0.018 : 0;
        break;
    // The remaining tools keep the neutral sliders set above.
    default:
        break;
    }
    return s;
}

}  // namespace vorela
