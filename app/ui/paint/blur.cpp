/*
 * Blurs images with OpenCV working directly on QImage pixels. A small sigma is applied at full
 * size; a larger one goes through a shrunken copy, blurred with a proportionally smaller sigma and
 * scaled back up, which saves work.
 */
#include "ui/paint/blur.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace vorela::paint {

namespace {

// Above this sigma the blur runs on a copy shrunk by a whole factor.
constexpr qreal kDirectSigmaLimit = 6.0;
constexpr int kMaxShrink = 8;

// The matrix borrows the image's pixels, so the image must outlive it and have four bytes per
// pixel.
cv::Mat wrap(QImage& image) {
    return cv::Mat(image.height(), image.width(), CV_8UC4, image.bits(),
                   static_cast<size_t>(image.bytesPerLine()));
}

}  // namespace

void blurInPlace(QImage& image, qreal sigma) {
    if (image.isNull() || sigma <= 0.0) return;
    cv::Mat mat = wrap(image);
    // The empty kernel size lets OpenCV derive it from sigma; the constant border counts as
    // transparent, so the edges fade out.
    cv::GaussianBlur(mat, mat, cv::Size(0, 0), sigma, sigma, cv::BORDER_CONSTANT);
}

int blurReduction(qreal sigma) {
    if (sigma <= kDirectSigmaLimit) return 1;
    // Sigma 12 shrinks by 4 and leaves 3 to apply; from 24 up the factor stays at 8.
    return std::clamp(static_cast<int>(sigma / 3.0), 1, kMaxShrink);
}

QImage resizedSmooth(const QImage& source, QSize size) {
    QImage input = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    if (input.isNull() || size.isEmpty()) return result;
    const bool shrinking = size.width() < input.width() && size.height() < input.height();
    cv::Mat to = wrap(result);
    cv::resize(wrap(input), to, to.size(), 0, 0, shrinking ? cv::INTER_AREA : cv::INTER_LINEAR);
    return result;
}

qreal sigmaForBlurRadius(qreal blurRadius) {
    return blurRadius > 0.0 ? blurRadius * 0.57735 + 0.5 : 0.0;
}

int blurMargin(qreal sigma) {
    return sigma > 0.0 ? static_cast<int>(std::ceil(3.0 * sigma)) : 0;
}

QImage gaussianBlurred(const QImage& source, qreal sigma) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || sigma <= 0.0) return image;
    const int shrink = blurReduction(sigma);
    if (shrink == 1) {
        image.detach();
        blurInPlace(image, sigma);
        return image;
    }
    const qreal dpr = image.devicePixelRatio();
    const QSize full = image.size();
    // Rounded up, so no side becomes zero: 101 pixels shrunk by 4 give 26.
    const QSize reduced((full.width() + shrink - 1) / shrink, (full.height() + shrink - 1) / shrink);
    QImage small = resizedSmooth(image, reduced);
    blurInPlace(small, sigma / shrink);
    QImage result = resizedSmooth(small, full);
    // The resized images are created without the source's pixel ratio, so it is put back here.
    result.setDevicePixelRatio(dpr);
    return result;
}

}  // namespace vorela::paint
