// The basic per-pixel filters of PhotoProcessor.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "modules/photo_editor/photo_processor.h"
#include "media/pixel_ops.h"

namespace vorela {

using pixel_ops::clampRound;
using pixel_ops::forEachRow;

// Moves each channel on a line around mid-grey 128 (contrast), shifts it by brightness and adds
// warmth to red while taking it from blue. With contrast 1.2, brightness 0.1 and temperature 0.5,
// a grey of 100 gives the base -33.6 + 128 + 25.5 = 119.9, so red becomes 136.9, blue 102.9 and
// green stays at 119.9. Saturation is applied to those results.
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
    // An exact comparison: even 0.999 takes the path below, because luma mixes three channels and
    // no table per channel can express that.
    if (a.saturation == 1.0) {
        // Without a colour change every channel is a function of itself.
        cv::Mat lut(1, 256, CV_8UC3);
        // Entries are in blue, green, red order like the pixels, and LUT uses each table channel
        // for the matching image channel.
        for (int i = 0; i < 256; ++i)
            lut.at<cv::Vec3b>(0, i) = {clampRound(lutB[i]), clampRound(lutG[i]), clampRound(lutR[i])};
        cv::LUT(src, lut, dst);
        return dst;
    }
    // Channel planes per band of rows, so that the arithmetic vectorizes.
    const float ct = static_cast<float>(a.contrast);
    // The same line as in the tables with the brackets multiplied out, so one multiply and one add
    // per byte are enough. For contrast 1.2 and brightness 0.1, green has 128 - 153.6 + 25.5 =
    // -0.1, and 100 * 1.2 - 0.1 is again 119.9.
    const float kR = static_cast<float>(128 - 128 * a.contrast + off + warm);
    const float kG = static_cast<float>(128 - 128 * a.contrast + off);
    const float kB = static_cast<float>(128 - 128 * a.contrast + off - warm);
    const float s = static_cast<float>(a.saturation);
    // Bands may run at once without locks: each writes only its own rows of dst and has its own
    // planes and buffer.
    cv::parallel_for_(cv::Range(0, src.rows), [&](const cv::Range& band) {
        const cv::Mat in = src.rowRange(band.start, band.end);
        cv::Mat planes[3], out[3];
        cv::split(in, planes);
        for (cv::Mat& o : out) o.create(in.size(), CV_8U);
        const float c0 = ct, r0 = kR, g0 = kG, b0 = kB, sat = s, keep = 1 - s;
        const int width = in.cols;
        // One row each of blue, green, red and weighted luma, kept as floats so that values
        // outside 0..255 survive until the final rounding.
        std::vector<float> buffer(static_cast<size_t>(width) * 4);
        float* fb = buffer.data();
        float* fg = fb + width;
        float* fr = fg + width;
        float* fl = fr + width;
        for (int y = 0; y < in.rows; ++y) {
            const uchar* pb = planes[0].ptr<uchar>(y);
            const uchar* pg = planes[1].ptr<uchar>(y);
            const uchar* pr = planes[2].ptr<uchar>(y);
            for (int x = 0; x < width; ++x) fb[x] = float(pb[x]) * c0 + b0;
            for (int x = 0; x < width; ++x) fg[x] = float(pg[x]) * c0 + g0;
            for (int x = 0; x < width; ++x) fr[x] = float(pr[x]) * c0 + r0;
            // Needs the three adjusted rows above. At saturation 0 the weight is 1 and every
            // channel ends up as luma, which is grey; at 2 it is -1, giving 2C - Y.
            for (int x = 0; x < width; ++x) fl[x] = pixel_ops::luma(fr[x], fg[x], fb[x]) * keep;
            uchar* ob = out[0].ptr<uchar>(y);
            uchar* og = out[1].ptr<uchar>(y);
            uchar* orr = out[2].ptr<uchar>(y);
            // Y + (C − Y) × s, written as C × s + Y × (1 − s).
            for (int x = 0; x < width; ++x) ob[x] = clampRound(fb[x] * sat + fl[x]);
            for (int x = 0; x < width; ++x) og[x] = clampRound(fg[x] * sat + fl[x]);
            for (int x = 0; x < width; ++x) orr[x] = clampRound(fr[x] * sat + fl[x]);
        }
        // A view into dst. Its size and type already match, so merge writes through it instead of
        // allocating a new image.
        cv::Mat target = dst.rowRange(band.start, band.end);
        cv::merge(out, 3, target);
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
    // Counted in bytes, leaving out the last pixel. For 5 columns, i runs from 3 to 11 and the
    // furthest read is byte 14, the last of the row.
    const int end = (src.cols - 1) * 3;
    forEachRow(1, src.rows - 1, [&](int y) {
        const uchar* up = src.ptr<uchar>(y - 1);
        const uchar* row = src.ptr<uchar>(y);
        const uchar* down = src.ptr<uchar>(y + 1);
        uchar* out = dst.ptr<uchar>(y);
        // Bounds and factors in locals: byte stores could otherwise alias
        // captured variables and keep the loop from vectorizing.
        const int stop = end;
        const F op = f;
        for (int i = 3; i < stop; ++i) out[i] = op(row[i], up[i], down[i], row[i - 3], row[i + 3]);
    });
    return dst;
}

}  // namespace

// Pushes a value away from the mean of its four neighbours. At amount 1, a 120 among 100s becomes
// 120 + 20 * 0.55 = 131; flat areas stay unchanged.
cv::Mat PhotoProcessor::sharpen(const cv::Mat& src, double amount) {
    const float k = static_cast<float>(std::clamp(amount, 0.0, 1.0) * 0.55);
    return crossFilter(src, [k](float c, float u, float d, float l, float r) {
        const float mean = (u + d + l + r) * 0.25f;
        return clampRound(c + (c - mean) * k);
    });
}

// Blends towards a mean that includes the centre. For a 120 among 100s the mean is 104, so amount
// 0.5 gives 112.
cv::Mat PhotoProcessor::softDenoise(const cv::Mat& src, double amount) {
    const float v = static_cast<float>(std::clamp(amount, 0.0, 1.0));
    return crossFilter(src, [v](float c, float u, float d, float l, float r) {
        const float mean = (c + u + d + l + r) * 0.2f;
        return clampRound(c * (1 - v) + mean * v);
    });
}

// Adds back part of the difference from a blurred copy, at most a quarter: 120 over a blurred 100
// becomes 125. Edge pixels are processed too, since GaussianBlur extrapolates beyond the border.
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
        const int stop = n;
        const float amount = v;
        for (int i = 0; i < stop; ++i) {
            const float cf = c[i];
            out[i] = clampRound(cf + (cf - b[i]) * amount);
        }
    });
    return dst;
}

}  // namespace vorela
