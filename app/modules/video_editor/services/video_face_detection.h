#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <opencv2/core.hpp>

#include "modules/video_editor/models/tracked_face_box.h"

namespace vorela {

class YunetFaceDetector;

// YuNet as the video censor uses it: score threshold 0.5, suppression 0.3,
// at most 5000 candidates, default back end. Throws cv::Exception when the
// model cannot be loaded. Not to be shared between threads.
std::unique_ptr<YunetFaceDetector> makeVideoFaceDetector(const QString& modelPath, cv::Size firstFrame);

// The faces of one frame (8-bit BGR): detections scoring at least 0.5 and
// wider and taller than 2 pixels, widened to 110 % and heightened to 116 %
// around their centre, clamped to the frame. An empty frame has none.
QList<TrackedFaceBox> detectVideoFrameFaces(YunetFaceDetector& detector, const cv::Mat& bgr);

}  // namespace vorela
