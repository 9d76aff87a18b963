/*
 * Turns YuNet's detections into face boxes for the video censor, enlarged around their centre and
 * kept inside the frame.
 */
#include "modules/video_editor/services/video_face_detection.h"

#include <algorithm>

#include "vision/yunet_face_detector.h"

namespace vorela {

std::unique_ptr<YunetFaceDetector> makeVideoFaceDetector(const QString& modelPath, cv::Size firstFrame) {
    return YunetFaceDetector::create(modelPath.toStdString(), "", firstFrame, 0.5f, 0.3f, 5000, 0, 0);
}

QList<TrackedFaceBox> detectVideoFrameFaces(YunetFaceDetector& detector, const cv::Mat& bgr) {
    QList<TrackedFaceBox> boxes;
    if (bgr.empty()) return boxes;
    detector.setInputSize(bgr.size());
    cv::Mat faces;
    detector.detect(bgr, faces);
    const double width = bgr.cols, height = bgr.rows;
    for (int i = 0; i < faces.rows; ++i) {
        // Columns 0 to 3 hold left, top, width and height; column 14 holds the score.
        const float* row = faces.ptr<float>(i);
        const double w = row[2], h = row[3];
        if (row[14] < 0.5f || w <= 2 || h <= 2) continue;
        const double cx = row[0] + w / 2, cy = row[1] + h / 2;
        // A 100×100 face at (50, 50) has its centre at (100, 100) and becomes 45..155 by 42..158.
        const double halfW = w * 1.1 / 2, halfH = h * 1.16 / 2;
        boxes.append({std::clamp(cx - halfW, 0.0, width), std::clamp(cy - halfH, 0.0, height),
                      std::clamp(cx + halfW, 0.0, width), std::clamp(cy + halfH, 0.0, height)});
    }
    return boxes;
}

}  // namespace vorela
