/*
 * Hides faces by overwriting their area with blocks of a single mean colour. Face boxes first
 * become whole-pixel regions inside the frame, and each region is then averaged block by block in
 * place. The result is either a full copy of the frame or a transparent picture with just the
 * hidden parts. Both ways use the same region and block code, so they cover the same pixels.
 */
#include "modules/video_editor/services/face_censor_pixels.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace vorela {

QList<FacePixelRegion> facePixelRegions(cv::Size frame, const QList<TrackedFaceBox>& boxes, double boxScale) {
    QList<FacePixelRegion> regions;
    // Without this an empty frame would give the clamps below an upper limit of -1 under a lower
    // limit of 0, which std::clamp does not allow.
    if (frame.width <= 0 || frame.height <= 0) return regions;
    const double g = std::clamp(boxScale, 0.75, 1.8);
    // Edges are inclusive, so the last valid column is width - 1. A box wholly outside the frame
    // collapses onto its border, which leaves every region at least one pixel wide and high.
    const auto x = [&frame](double v) { return std::clamp(int(std::lround(v)), 0, frame.width - 1); };
    const auto y = [&frame](double v) { return std::clamp(int(std::lround(v)), 0, frame.height - 1); };
    for (const TrackedFaceBox& box : boxes) {
        // An empty or reversed box counts as one pixel, so something around its centre is still
        // hidden.
        const double w = std::max(1.0, box.right() - box.left());
        const double h = std::max(1.0, box.bottom() - box.top());
        const double cx = (box.left() + box.right()) / 2;
        const double cy = (box.top() + box.bottom()) / 2;
        // A box from 100 to 200 both ways at scale 1.2 is 120 wide and 132 high around 150, giving
        // 90..210 across and 84..216 down.
        regions.append({x(cx - w * g / 2), y(cy - h * g * 1.1 / 2), x(cx + w * g / 2), y(cy + h * g * 1.1 / 2)});
    }
    return regions;
}

void pixelateRegion(cv::Mat& image, int left, int top, int right, int bottom, int level) {
    CV_Assert(image.depth() == CV_8U && (image.channels() == 3 || image.channels() == 4));
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.cols - 1);
    bottom = std::min(bottom, image.rows - 1);
    // A region that lies wholly outside the image leaves it unchanged.
    if (left > right || top > bottom) return;
    constexpr std::array<int, 3> kDivisor = {13, 9, 6};
    constexpr std::array<int, 3> kMinimumBlock = {7, 11, 16};
    const int c = std::clamp(level, 1, 3) - 1;
    const int shorter = std::min(right - left + 1, bottom - top + 1);
    // With a shorter side of 130, level 1 gives blocks of 10 and level 3 gives 22. With a side of
    // 60, level 3 would give 10, so the minimum of 16 applies.
    const int block = std::max(kMinimumBlock[c], int(std::lround(double(shorter) / kDivisor[c])));
    const int channels = image.channels();
    for (int y0 = top; y0 <= bottom; y0 += block) {
        // The last block is cut at the region's edge: 25 rows with blocks of 10 split into 10, 10
        // and 5. The count below follows the cut size, so the mean stays right.
        const int y1 = std::min(bottom, y0 + block - 1);
        for (int x0 = left; x0 <= right; x0 += block) {
            const int x1 = std::min(right, x0 + block - 1);
            std::array<std::uint64_t, 4> sum{};
            for (int y = y0; y <= y1; ++y) {
                const uchar* p = image.ptr<uchar>(y) + x0 * channels;
                for (int x = x0; x <= x1; ++x, p += channels)
                    for (int k = 0; k < channels; ++k) sum[k] += p[k];
            }
            const std::uint64_t count = std::uint64_t(y1 - y0 + 1) * std::uint64_t(x1 - x0 + 1);
            std::array<uchar, 4> mean{};
            for (int k = 0; k < channels; ++k) mean[k] = uchar(sum[k] / count);
            // Written in a second pass, because the mean needs the block's original pixels.
            for (int y = y0; y <= y1; ++y) {
                uchar* p = image.ptr<uchar>(y) + x0 * channels;
                for (int x = x0; x <= x1; ++x, p += channels)
                    for (int k = 0; k < channels; ++k) p[k] = mean[k];
            }
        }
    }
}

cv::Mat pixelateFaceBoxes(const cv::Mat& image, const QList<TrackedFaceBox>& boxes, int level, double boxScale) {
    cv::Mat result = image.clone();
    // Regions are done one after another on the same picture, so where two overlap the later one
    // averages blocks that are already pixelated.
    for (const FacePixelRegion& r : facePixelRegions(image.size(), boxes, boxScale))
        pixelateRegion(result, r.left, r.top, r.right, r.bottom, level);
    return result;
}

cv::Mat pixelatedFaceOverlay(const cv::Mat& image, const QList<TrackedFaceBox>& boxes, int level, double boxScale) {
    cv::Mat overlay(image.size(), CV_8UC4, cv::Scalar::all(0));
    const QList<FacePixelRegion> regions = facePixelRegions(image.size(), boxes, boxScale);
    if (regions.isEmpty()) return overlay;
    // Only the part of the frame holding every region is converted and
    // pixelated; blocks start at each region's corner, so the result is the
    // same as on the whole frame.
    cv::Rect around;
    // The empty rectangle takes the first region as it is and then grows. The + 1 turns inclusive
    // edges into a size: 10..19 is 10 pixels wide.
    for (const FacePixelRegion& r : regions) around |= cv::Rect(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
    cv::Mat work;
    // An image(around) view shares the caller's pixels, so it is cloned before being changed. The
    // conversion writes to a new picture and sets alpha to 255.
    if (image.channels() == 4) work = image(around).clone();
    else cv::cvtColor(image(around), work, cv::COLOR_BGR2BGRA);
    // Coordinates are moved by the corner of around, since work starts there and not at the
    // frame's origin.
    for (const FacePixelRegion& r : regions)
        pixelateRegion(work, r.left - around.x, r.top - around.y, r.right - around.x, r.bottom - around.y, level);
    for (const FacePixelRegion& r : regions) {
        const cv::Rect roi(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
        // overlay(roi) is a view, so the copy lands in overlay itself. Pixels of work between the
        // regions are not copied and stay transparent.
        work(roi - around.tl()).copyTo(overlay(roi));
    }
    return overlay;
}

}  // namespace vorela
