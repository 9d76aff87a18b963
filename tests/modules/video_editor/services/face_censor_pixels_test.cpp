#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "modules/video_editor/services/face_censor_pixels.h"

namespace vorela {
namespace {

// A picture whose blue grows to the right and green downwards: every pixel
// differs from its neighbours, and so does every block's mean.
cv::Mat gradient(int w, int h) {
    cv::Mat image(h, w, CV_8UC3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.at<cv::Vec3b>(y, x) = {uchar(x * 255 / (w - 1)), uchar(y * 255 / (h - 1)), 128};
    return image;
}

TEST(FacePixelRegions, ScaledAroundTheBoxAndClampedToTheFrame) {
    struct Case {
        TrackedFaceBox box;
        double scale;
        FacePixelRegion region;
    };
    const Case cases[] = {
        // 100×100 at 1.34: 134 wide, 147.4 high, same centre.
        {{100, 100, 200, 200}, 1.34, {83, 76, 217, 224}},
        {{100, 100, 200, 200}, 0.5, {113, 109, 188, 191}},   // scale clamped to 0.75
        {{100, 100, 200, 200}, 3.0, {60, 51, 240, 249}},     // and to 1.8
        {{-50, -50, 30, 40}, 1.34, {0, 0, 44, 61}},          // cut by the top-left corner
        {{600, 400, 700, 500}, 1.34, {583, 376, 639, 479}},  // and the bottom-right one
        {{10, 10, 10, 10}, 1.0, {10, 9, 11, 11}},            // an empty box still counts as 1×1
    };
    for (const Case& c : cases) {
        const QList<FacePixelRegion> regions = facePixelRegions({640, 480}, {c.box}, c.scale);
        ASSERT_EQ(regions.size(), 1);
        EXPECT_EQ(regions[0], c.region) << c.box.left() << "," << c.box.top() << " scale " << c.scale << " gives "
                                        << regions[0].left << "," << regions[0].top << "," << regions[0].right << ","
                                        << regions[0].bottom;
    }
}

// The side of the blocks: the first column of pixels whose value differs
// from the region's corner along the top row.
int blockSide(const cv::Mat& image, int left, int top) {
    const cv::Vec3b corner = image.at<cv::Vec3b>(top, left);
    int x = left;
    while (x < image.cols && image.at<cv::Vec3b>(top, x) == corner) ++x;
    return x - left;
}

TEST(PixelateRegion, BlockSizesFollowTheLevelAndTheRegion) {
    struct Case {
        int width, height, level, block;
    };
    const Case cases[] = {
        {60, 60, 8, 16},    // level 3 and up: at least 16
        {60, 60, 30, 16},
        {60, 60, 2, 11},    // level 2: at least 11
        {60, 60, 1, 7},     // level 1: at least 7
        {300, 200, 8, 33},  // 200 ÷ 6
        {300, 200, 2, 22},  // 200 ÷ 9
        {300, 260, 1, 20},  // 260 ÷ 13
    };
    for (const Case& c : cases) {
        cv::Mat image = gradient(400, 300);
        pixelateRegion(image, 20, 10, 20 + c.width - 1, 10 + c.height - 1, c.level);
        EXPECT_EQ(blockSide(image, 20, 10), c.block) << c.width << "x" << c.height << " level " << c.level;
    }
}

TEST(PixelateRegion, EachBlockIsTheTruncatedMeanAndEdgesCutTheBlocks) {
    cv::Mat image(30, 30, CV_8UC4, cv::Scalar(0, 0, 0, 255));
    // Blocks of 16: the first block's sums are blue 510, green 256 and alpha
    // 255 × 255 over 256 pixels, which truncate to 1, 1 and 254.
    image.at<cv::Vec4b>(0, 0) = {255, 200, 0, 255};
    image.at<cv::Vec4b>(1, 0) = {255, 56, 0, 0};
    cv::Mat outside = image.clone();
    pixelateRegion(image, 0, 0, 19, 19, 8);
    EXPECT_EQ(image.at<cv::Vec4b>(5, 5), cv::Vec4b(1, 1, 0, 254));
    // The blocks at the right and bottom edges are 4 pixels: cut, not moved.
    EXPECT_EQ(image.at<cv::Vec4b>(19, 19), cv::Vec4b(0, 0, 0, 255));
    // Pixels outside the region are untouched.
    EXPECT_EQ(image.at<cv::Vec4b>(25, 25), outside.at<cv::Vec4b>(25, 25));
    // A region outside the picture changes nothing.
    cv::Mat same = outside.clone();
    pixelateRegion(same, 40, 40, 60, 60, 8);
    EXPECT_EQ(cv::norm(same, outside, cv::NORM_INF), 0);
}

TEST(PixelatedFaceOverlay, HoldsOnlyTheFacesOpaqueAndLikeTheCensoredFrame) {
    const cv::Mat frame = gradient(320, 240);
    const QList<TrackedFaceBox> boxes = {{40, 40, 100, 110}, {200, 100, 260, 170}};
    const cv::Mat overlay = pixelatedFaceOverlay(frame, boxes, 8, 1.34);
    const cv::Mat censored = pixelateFaceBoxes(frame, boxes, 8, 1.34);
    ASSERT_EQ(overlay.type(), CV_8UC4);
    ASSERT_EQ(overlay.size(), frame.size());
    cv::Mat inside(frame.size(), CV_8U, cv::Scalar(0));
    for (const FacePixelRegion& r : facePixelRegions(frame.size(), boxes, 1.34))
        inside(cv::Rect(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1)) = 255;
    int mismatches = 0;
    for (int y = 0; y < frame.rows; ++y) {
        for (int x = 0; x < frame.cols; ++x) {
            const cv::Vec4b o = overlay.at<cv::Vec4b>(y, x);
            const cv::Vec3b c = censored.at<cv::Vec3b>(y, x);
            if (inside.at<uchar>(y, x)) mismatches += o != cv::Vec4b(c[0], c[1], c[2], 255);
            else mismatches += o != cv::Vec4b(0, 0, 0, 0);
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Without boxes: fully transparent; the frame itself is never changed.
    EXPECT_EQ(cv::countNonZero(pixelatedFaceOverlay(frame, {}, 8, 1.34).reshape(1)), 0);
    EXPECT_EQ(cv::norm(pixelateFaceBoxes(frame, {}, 8, 1.34), frame, cv::NORM_INF), 0);
}

}  // namespace
}  // namespace vorela
