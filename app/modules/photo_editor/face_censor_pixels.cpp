// PhotoProcessor::censorFacesRaw: pixelated ellipses and black eye bars.
#include <opencv2/core.hpp>

#include "modules/photo_editor/photo_processor.h"
#include "modules/photo_editor/pixel_ops.h"

namespace vorela {
namespace {

using pixel_ops::roundHalfAway;

void blackBar(cv::Mat& img, int left, int top, int bottom, int rw, int rh) {
    const int x = roundHalfAway(left + 0.13 * rw);
    const int y = std::clamp(roundHalfAway(top + 0.35 * rh), top, bottom);
    const int w = std::max(4, roundHalfAway(0.74 * rw));
    const int h = std::max(3, roundHalfAway(0.18 * rh));
    const cv::Rect bar = cv::Rect(x, y, w, h) & cv::Rect(0, 0, img.cols, img.rows);
    if (bar.empty()) return;
    const int cn = img.channels();
    for (int row = bar.y; row < bar.y + bar.height; ++row) {
        uchar* p = img.ptr<uchar>(row) + bar.x * cn;
        for (int i = 0; i < bar.width; ++i, p += cn) p[0] = p[1] = p[2] = 0;
    }
}

void pixelate(cv::Mat& img, int left, int top, int rw, int rh) {
    const int block = std::max(6, std::min(rw, rh) / 11);
    const double cx = left + rw / 2.0, cy = top + rh / 2.0;
    const double rx = std::max(1.0, rw / 2.0), ry = std::max(1.0, rh / 2.0);
    const int cn = img.channels();
    const int right = std::min(left + rw, img.cols), bottom = std::min(top + rh, img.rows);
    const auto inside = [&](int x, int y) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
    for (int by = top; by < bottom; by += block) {
        const int ey = std::min(by + block, bottom);
        for (int bx = left; bx < right; bx += block) {
            const int ex = std::min(bx + block, right);
            long long sum[3] = {0, 0, 0};
            for (int y = by; y < ey; ++y) {
                const uchar* p = img.ptr<uchar>(y) + bx * cn;
                for (int x = bx; x < ex; ++x, p += cn)
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
            }
            const long long count = static_cast<long long>(ey - by) * (ex - bx);
            uchar mean[3];
            for (int c = 0; c < 3; ++c)
                mean[c] = static_cast<uchar>((2 * sum[c] + count) / (2 * count));
            for (int y = by; y < ey; ++y) {
                uchar* p = img.ptr<uchar>(y) + bx * cn;
                for (int x = bx; x < ex; ++x, p += cn)
                    if (inside(x, y)) p[0] = mean[0], p[1] = mean[1], p[2] = mean[2];
            }
        }
    }
}

}  // namespace

cv::Mat PhotoProcessor::censorFacesRaw(const cv::Mat& image, const QList<FaceBox>& boxes,
                                       FaceCensorStyle style) {
    CV_Assert(image.depth() == CV_8U && (image.channels() == 3 || image.channels() == 4));
    cv::Mat out = image.clone();
    const int width = out.cols, height = out.rows;
    if (width < 1 || height < 1) return out;
    for (const FaceBox& box : boxes) {
        if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.right) ||
            !std::isfinite(box.bottom))
            continue;
        const double w = std::max(1.0, box.width());
        const double h = std::max(1.0, box.height());
        const int padX = std::max(1, roundHalfAway(0.015 * w));
        const int padY = std::max(1, roundHalfAway(0.02 * h));
        const int left = std::clamp(roundHalfAway(box.left) - padX, 0, width - 1);
        const int top = std::clamp(roundHalfAway(box.top) - padY, 0, height - 1);
        const int right = std::clamp(roundHalfAway(box.right) + padX, 0, width);
        const int bottom = std::clamp(roundHalfAway(box.bottom) + padY, 0, height);
        const int rw = std::max(1, right - left), rh = std::max(1, bottom - top);
        if (style == FaceCensorStyle::blackBar) blackBar(out, left, top, bottom, rw, rh);
        else pixelate(out, left, top, rw, rh);
    }
    return out;
}

}  // namespace vorela
