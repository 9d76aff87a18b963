#include "ui/paint/blur.h"

#include <QPainter>
#include <QRadialGradient>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace vorela::paint {

namespace {

// Above this sigma the blur runs on a copy shrunk by a whole factor.
constexpr qreal kDirectSigmaLimit = 6.0;
constexpr int kMaxShrink = 8;

cv::Mat wrap(QImage& image) {
    return cv::Mat(image.height(), image.width(), CV_8UC4, image.bits(),
                   static_cast<size_t>(image.bytesPerLine()));
}

}  // namespace

void blurInPlace(QImage& image, qreal sigma) {
    if (image.isNull() || sigma <= 0.0) return;
    cv::Mat mat = wrap(image);
    cv::GaussianBlur(mat, mat, cv::Size(0, 0), sigma, sigma, cv::BORDER_CONSTANT);
}

int blurReduction(qreal sigma) {
    if (sigma <= kDirectSigmaLimit) return 1;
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

QImage radialEnlarged(const QImage& small, int side) {
    QImage result(side, side, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    const QImage input = small.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (input.isNull() || side <= 0) return result;
    // The profile runs along the centre row, from the centre to the edge,
    // read between pixels where the centre falls between them.
    const double centre = (input.width() - 1) / 2.0;
    const double y = (input.height() - 1) / 2.0;
    const int y0 = int(std::floor(y)), y1 = std::min(y0 + 1, input.height() - 1);
    const double fy = y - y0;
    const auto channel = [](QRgb a, QRgb b, double f, int shift) {
        return ((a >> shift) & 0xFF) * (1 - f) + ((b >> shift) & 0xFF) * f;
    };
    const auto sample = [&](double x) {
        const int x0 = std::clamp(int(std::floor(x)), 0, input.width() - 1);
        const int x1 = std::min(x0 + 1, input.width() - 1);
        const double fx = std::clamp(x - x0, 0.0, 1.0);
        const auto* r0 = reinterpret_cast<const QRgb*>(input.constScanLine(y0));
        const auto* r1 = reinterpret_cast<const QRgb*>(input.constScanLine(y1));
        double c[4];
        for (int k = 0; k < 4; ++k) {
            const int shift = 8 * k;
            c[k] = channel(r0[x0], r0[x1], fx, shift) * (1 - fy) + channel(r1[x0], r1[x1], fx, shift) * fy;
        }
        // Premultiplied blue, green, red, alpha back to a plain colour.
        const double a = c[3];
        if (a <= 0) return QColor(0, 0, 0, 0);
        return QColor::fromRgbF(float(std::min(1.0, c[2] / a)), float(std::min(1.0, c[1] / a)),
                                float(std::min(1.0, c[0] / a)), float(a / 255.0));
    };
    const double radius = input.width() / 2.0;  // in small pixels, to the edge
    const int stops = std::clamp(int(std::ceil(radius)) * 2, 2, 512);
    QRadialGradient light(QPointF(side / 2.0, side / 2.0), side / 2.0);
    for (int i = 0; i <= stops; ++i) {
        const double t = double(i) / stops;
        light.setColorAt(t, sample(centre + t * radius));
    }
    QPainter p(&result);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(result.rect(), light);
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
    const QSize reduced((full.width() + shrink - 1) / shrink, (full.height() + shrink - 1) / shrink);
    QImage small = resizedSmooth(image, reduced);
    blurInPlace(small, sigma / shrink);
    QImage result = resizedSmooth(small, full);
    result.setDevicePixelRatio(dpr);
    return result;
}

}  // namespace vorela::paint
