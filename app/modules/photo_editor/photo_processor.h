#pragma once

#include <QString>
#include <opencv2/core.hpp>
#include <optional>

#include "modules/photo_editor/ai_tool.h"
#include "vision/face_censor_types.h"
#include "modules/photo_editor/photo_adjustments.h"

namespace vorela {

// The photo editor's pixel processing. Every operation returns a new image
// and leaves its input untouched; filters read neighbours from the input.
class PhotoProcessor {
public:
    // Whole passes by tool. Input: 8-bit BGR or BGRA (alpha passes through).
    static cv::Mat apply(const cv::Mat& image, AiTool tool, const PhotoAdjustments& a);
    static cv::Mat applySafe(const cv::Mat& image, AiTool tool, const PhotoAdjustments& a);
    static cv::Mat applyCompatibility(const cv::Mat& image, AiTool tool, const PhotoAdjustments& a);
    static cv::Mat applyGuaranteed(const cv::Mat& image, AiTool tool, const PhotoAdjustments& a);

    // Single filters on 8-bit BGR.
    static cv::Mat basicAdjust(const cv::Mat& bgr, const PhotoAdjustments& a);
    static cv::Mat sharpen(const cv::Mat& bgr, double amount);
    static cv::Mat softDenoise(const cv::Mat& bgr, double amount);
    static cv::Mat microContrast(const cv::Mat& bgr, double amount);
    // Skin likelihood 0..1 of one pixel.
    static float skinMask(float r, float g, float b);
    static cv::Mat skinTonePolish(const cv::Mat& bgr, double extra, double glow, double smooth);

    // Hides faces: pixelated ellipses or black eye bars. BGR or BGRA; the
    // alpha channel is kept.
    // The padded region a box's censor covers (the ellipse is inscribed in
    // it); it may reach past the picture's edges.
    static cv::Rect censorRegion(const FaceBox& box);
    // The box with its edges brought within a few picture sizes of the
    // picture (before any rounding).
    static FaceBox boundedCensorBox(const FaceBox& box, cv::Size image);
    // Why a box cannot be censored on a picture of this size (a Spanish
    // sentence): not finite, empty, or its ellipse (or bar) covering none of
    // the picture.
    static std::optional<QString> censorBoxRefusal(const FaceBox& box, cv::Size image, FaceCensorStyle style);
    static cv::Mat censorFacesRaw(const cv::Mat& image, const QList<FaceBox>& boxes,
                                  FaceCensorStyle style);
};

}  // namespace vorela
