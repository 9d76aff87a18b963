// The basic per-pixel filters of PhotoProcessor.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "modules/photo_editor/photo_processor.h"
#include "modules/photo_editor/pixel_ops.h"

namespace vorela {

using pixel_ops::clampRound;
using pixel_ops::forEachRow;

cv::Mat PhotoProcessor::basicAdjust(const cv::Mat& src, const PhotoAdjustments& a) {
    CV_Assert(src.type() == CV_8UC3);
    const double off = 255.0 * a.brightness;
    const double warm = 34.0 * a.temperature;
    float lutR[256], lutG[256], lutB[256];
    for (int i = 0; i < 256; ++i) {
        const double base = (i - 128) * a.contrast + 128 + off;
        lutR[i] = static_cast<float>(base + warm);
        lutG[i] = static_cast<float>(base);
        lutB[i] = static_cast<float>(base - warm);
    }
    cv::Mat dst(src.size(), src.type());
    if (a.saturation == 1.0) {
        // Without a colour change every channel is a function of itself.
        cv::Mat lut(1, 256, CV_8UC3);
        for (int i = 0; i < 256; ++i)
            lut.at<cv::Vec3b>(0, i) = {clampRound(lutB[i]), clampRound(lutG[i]), clampRound(lutR[i])};
        cv::LUT(src, lut, dst);
        return dst;
    }
    const float s = static_cast<float>(a.saturation);
    forEachRow(0, src.rows, [&](int y) {
        const uchar* p = src.ptr<uchar>(y);
        uchar* q = dst.ptr<uchar>(y);
        for (int x = 0; x < src.cols; ++x, p += 3, q += 3) {
            const float b1 = lutB[p[0]], g1 = lutG[p[1]], r1 = lutR[p[2]];
            const float l = pixel_ops::luma(r1, g1, b1);
            q[0] = clampRound(l + (b1 - l) * s);
            q[1] = clampRound(l + (g1 - l) * s);
            q[2] = clampRound(l + (r1 - l) * s);
        }
    });
    return dst;
}

namespace {

// Applies f(centre, up, down, left, right) to every channel of every pixel
// that has four direct neighbours; the outermost rows and columns are copied.
template <class F>
cv::Mat crossFilter(const cv::Mat& src, const F& f) {
    CV_Assert(src.type() == CV_8UC3);
    cv::Mat dst = src.clone();
    if (src.rows < 3 || src.cols < 3) return dst;
    const int end = (src.cols - 1) * 3;
    forEachRow(1, src.rows - 1, [&](int y) {
        const uchar* up = src.ptr<uchar>(y - 1);
        const uchar* row = src.ptr<uchar>(y);
        const uchar* down = src.ptr<uchar>(y + 1);
        uchar* out = dst.ptr<uchar>(y);
        for (int i = 3; i < end; ++i) out[i] = f(row[i], up[i], down[i], row[i - 3], row[i + 3]);
    });
    return dst;
}

}  // namespace

cv::Mat PhotoProcessor::sharpen(const cv::Mat& src, double amount) {
    const float k = static_cast<float>(std::clamp(amount, 0.0, 1.0) * 0.55);
    return crossFilter(src, [k](float c, float u, float d, float l, float r) {
        const float mean = (u + d + l + r) * 0.25f;
        return clampRound(c + (c - mean) * k);
    });
}

cv::Mat PhotoProcessor::softDenoise(const cv::Mat& src, double amount) {
    const float v = static_cast<float>(std::clamp(amount, 0.0, 1.0));
    return crossFilter(src, [v](float c, float u, float d, float l, float r) {
        const float mean = (c + u + d + l + r) * 0.2f;
        return clampRound(c * (1 - v) + mean * v);
    });
}

cv::Mat PhotoProcessor::microContrast(const cv::Mat& src, double amount) {
    CV_Assert(src.type() == CV_8UC3);
    const float v = static_cast<float>(std::clamp(amount, 0.0, 0.25));
    cv::Mat blurred;
    // Radius 2: a 5 × 5 kernel.
    cv::GaussianBlur(src, blurred, cv::Size(5, 5), 0);
    cv::Mat dst(src.size(), src.type());
    const int n = src.cols * 3;
    forEachRow(0, src.rows, [&](int y) {
        const uchar* c = src.ptr<uchar>(y);
        const uchar* b = blurred.ptr<uchar>(y);
        uchar* out = dst.ptr<uchar>(y);
        for (int i = 0; i < n; ++i) {
            const float cf = c[i];
            out[i] = clampRound(cf + (cf - b[i]) * v);
        }
    });
    return dst;
}

}  // namespace vorela
