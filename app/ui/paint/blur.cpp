#include "ui/paint/blur.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace vorela::paint {

namespace {

// Above this sigma the blur runs on a copy shrunk by a whole factor.
constexpr qreal kDirectSigmaLimit = 6.0;
constexpr int kMaxShrink = 8;

void blurInPlace(QImage& image, qreal sigma) {
    if (image.isNull() || sigma <= 0.0) return;
    cv::Mat mat(image.height(), image.width(), CV_8UC4, image.bits(),
                static_cast<size_t>(image.bytesPerLine()));
    cv::GaussianBlur(mat, mat, cv::Size(0, 0), sigma, sigma, cv::BORDER_CONSTANT);
}

}  // namespace

qreal sigmaForBlurRadius(qreal blurRadius) {
    return blurRadius > 0.0 ? blurRadius * 0.57735 + 0.5 : 0.0;
}

int blurMargin(qreal sigma) {
    return sigma > 0.0 ? static_cast<int>(std::ceil(3.0 * sigma)) : 0;
}

QImage gaussianBlurred(const QImage& source, qreal sigma) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || sigma <= 0.0) return image;
    const int shrink = std::clamp(static_cast<int>(sigma / 3.0), 1, kMaxShrink);
    if (sigma <= kDirectSigmaLimit || shrink == 1) {
        image.detach();
        blurInPlace(image, sigma);
        return image;
    }
    const qreal dpr = image.devicePixelRatio();
    const QSize full = image.size();
    const QSize reduced((full.width() + shrink - 1) / shrink, (full.height() + shrink - 1) / shrink);
    QImage small = image.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    blurInPlace(small, sigma / shrink);
    QImage result = small.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(dpr);
    return result;
}

}  // namespace vorela::paint
