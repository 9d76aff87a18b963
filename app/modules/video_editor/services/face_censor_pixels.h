#pragma once

#include <QList>
#include <opencv2/core.hpp>

#include "modules/video_editor/models/tracked_face_box.h"

namespace vorela {

// A rectangle of a frame to pixelate: integer edges, all inclusive.
struct FacePixelRegion {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const FacePixelRegion&) const = default;
};

// The region hidden for each box: the box scaled by boxScale (clamped
// 0.75..1.8) around its centre, 10 % taller than that, clamped to the frame.
QList<FacePixelRegion> facePixelRegions(cv::Size frame, const QList<TrackedFaceBox>& boxes, double boxScale);

// Fills the region of image (8-bit, 3 or 4 channels) with blocks, each the
// truncated mean of its pixels per channel. level is clamped to 1..3: block
// sides of min(width, height) ÷ 13, 9 or 6, at least 7, 11 or 16 pixels;
// the clip levels 2..30 thus give level 2 for 2 and level 3 above.
void pixelateRegion(cv::Mat& image, int left, int top, int right, int bottom, int level);

// A copy of the frame with every box's region pixelated, in box order.
cv::Mat pixelateFaceBoxes(const cv::Mat& image, const QList<TrackedFaceBox>& boxes, int level, double boxScale);

// A transparent BGRA picture of the frame's size holding only the pixelated
// regions (opaque), to lay over the frame. image: 8-bit BGR or BGRA.
cv::Mat pixelatedFaceOverlay(const cv::Mat& image, const QList<TrackedFaceBox>& boxes, int level, double boxScale);

}  // namespace vorela
