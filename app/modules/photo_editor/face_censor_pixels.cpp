// PhotoProcessor::censorFacesRaw: pixelated ellipses and black eye bars.
#include <QString>
#include <algorithm>
#include <cmath>
#include <opencv2/core.hpp>
#include <optional>

#include "modules/photo_editor/photo_processor.h"
#include "media/pixel_ops.h"

namespace vorela {
namespace {

using pixel_ops::roundHalfAway;

// The bar over the eyes of a censor region, before clipping.
cv::Rect barRect(const cv::Rect& region) {
    const int left = region.x, top = region.y, bottom = region.y + region.height;
    const int rw = region.width, rh = region.height;
    const int x = roundHalfAway(left + 0.13 * rw);
    const int y = std::clamp(roundHalfAway(top + 0.35 * rh), top, bottom);
    const int w = std::max(4, roundHalfAway(0.74 * rw));
    const int h = std::max(3, roundHalfAway(0.18 * rh));
    return {x, y, w, h};
}

void blackBar(cv::Mat& img, const cv::Rect& region) {
    const cv::Rect bar = barRect(region) & cv::Rect(0, 0, img.cols, img.rows);
    if (bar.empty()) return;
    const int cn = img.channels();
    for (int row = bar.y; row < bar.y + bar.height; ++row) {
        uchar* p = img.ptr<uchar>(row) + bar.x * cn;
        for (int i = 0; i < bar.width; ++i, p += cn) p[0] = p[1] = p[2] = 0;
    }
}

// Pixelates the ellipse inscribed in the region (which may reach past the
// picture's edges): blocks start at the region's corner, each block takes
// the mean of its pixels inside the picture, and only pixels inside both
// the ellipse and the picture are written.
void pixelate(cv::Mat& img, const cv::Rect& region) {
    const int block = std::max(6, std::min(region.width, region.height) / 11);
    const double cx = region.x + region.width / 2.0, cy = region.y + region.height / 2.0;
    const double rx = std::max(1.0, region.width / 2.0), ry = std::max(1.0, region.height / 2.0);
    const int cn = img.channels();
    const cv::Rect visible = region & cv::Rect(0, 0, img.cols, img.rows);
    if (visible.empty()) return;
    const auto inside = [&](int x, int y) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
    // The first block row and column that reach into the picture.
    const int firstY = region.y + (visible.y - region.y) / block * block;
    const int firstX = region.x + (visible.x - region.x) / block * block;
    for (int by = firstY; by < visible.y + visible.height; by += block) {
        const int y0 = std::max(by, visible.y), y1 = std::min(by + block, visible.y + visible.height);
        for (int bx = firstX; bx < visible.x + visible.width; bx += block) {
            const int x0 = std::max(bx, visible.x), x1 = std::min(bx + block, visible.x + visible.width);
            if (x0 >= x1 || y0 >= y1) continue;
            long long sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const uchar* p = img.ptr<uchar>(y) + x0 * cn;
                for (int x = x0; x < x1; ++x, p += cn)
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
            }
            const long long count = static_cast<long long>(y1 - y0) * (x1 - x0);
            uchar mean[3];
            for (int c = 0; c < 3; ++c) mean[c] = static_cast<uchar>((2 * sum[c] + count) / (2 * count));
            for (int y = y0; y < y1; ++y) {
                uchar* p = img.ptr<uchar>(y) + x0 * cn;
                for (int x = x0; x < x1; ++x, p += cn)
                    if (inside(x, y)) p[0] = mean[0], p[1] = mean[1], p[2] = mean[2];
            }
        }
    }
}

}  // namespace

cv::Rect PhotoProcessor::censorRegion(const FaceBox& box) {
    const double w = std::max(1.0, box.width());
    const double h = std::max(1.0, box.height());
    const int padX = std::max(1, roundHalfAway(0.015 * w));
    const int padY = std::max(1, roundHalfAway(0.02 * h));
    // Not clamped to the picture: a face cut by the edge keeps its centre
    // and size, and only the writes are clipped.
    const int left = roundHalfAway(box.left) - padX, top = roundHalfAway(box.top) - padY;
    const int right = roundHalfAway(box.right) + padX, bottom = roundHalfAway(box.bottom) + padY;
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

FaceBox PhotoProcessor::boundedCensorBox(const FaceBox& box, cv::Size image) {
    // Edges far beyond the picture (a marker dragged off it, a hostile
    // number) are brought within a few picture sizes before any rounding:
    // the pixel arithmetic stays in range, and a box covering the whole
    // picture still covers it.
    const double reach = 4.0 * std::max(image.width, image.height);
    const auto bound = [](double v, double low, double high) { return std::clamp(v, low, high); };
    return {bound(box.left, -reach, image.width + reach), bound(box.top, -reach, image.height + reach),
            bound(box.right, -reach, image.width + reach), bound(box.bottom, -reach, image.height + reach)};
}

std::optional<QString> PhotoProcessor::censorBoxRefusal(const FaceBox& box, cv::Size image,
                                                        FaceCensorStyle style) {
    if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.right) ||
        !std::isfinite(box.bottom))
        return QStringLiteral("El área de censura no tiene medidas válidas.");
    if (!(box.right > box.left) || !(box.bottom > box.top))
        return QStringLiteral("El área de censura está vacía.");
    const cv::Rect region = censorRegion(boundedCensorBox(box, image));
    const QString outside = QStringLiteral("El área de censura queda fuera de la foto.");
    if (style == FaceCensorStyle::blackBar) {
        if ((barRect(region) & cv::Rect(0, 0, image.width, image.height)).empty()) return outside;
        return std::nullopt;
    }
    // The ellipse reaches the picture when the pixel nearest its centre
    // (each axis on its own) lies inside it.
    if (image.width < 1 || image.height < 1) return outside;
    const double cx = region.x + region.width / 2.0, cy = region.y + region.height / 2.0;
    const double rx = std::max(1.0, region.width / 2.0), ry = std::max(1.0, region.height / 2.0);
    const auto nearestCentre = [](double c, int length) { return std::clamp(std::floor(c), 0.0, length - 1.0) + 0.5; };
    const double dx = (nearestCentre(cx, image.width) - cx) / rx, dy = (nearestCentre(cy, image.height) - cy) / ry;
    if (dx * dx + dy * dy > 1) return outside;
    return std::nullopt;
}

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
        const cv::Rect region = censorRegion(boundedCensorBox(box, out.size()));
        if ((region & cv::Rect(0, 0, width, height)).empty()) continue;
        if (style == FaceCensorStyle::blackBar) blackBar(out, region);
        else pixelate(out, region);
    }
    return out;
}

}  // namespace vorela
