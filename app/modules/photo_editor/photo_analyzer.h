#pragma once

#include <QString>
#include <opencv2/core.hpp>
#include <optional>

#include "modules/photo_editor/ai_tool.h"
#include "modules/photo_editor/photo_diagnosis.h"
#include "modules/photo_editor/photo_edit_settings.h"

namespace vorela {

// A photo reduced for analysis, with its own size before the reduction.
struct AnalysisImage {
    cv::Mat image;  // 8-bit BGR or BGRA, at most 640 px on each side
    int width = 0;
    int height = 0;
};

struct PhotoAnalyzer {
    // Samples about 96 × 96 points of an 8-bit BGR(A) image; photoWidth and
    // photoHeight are the photo's own size, reported in the diagnosis.
    static PhotoDiagnosis analyze(const cv::Mat& image, int photoWidth, int photoHeight);
};

inline constexpr int kAnalysisMaxSide = 640;

// Decodes the photo and reduces it to at most 640 px; nothing when it does
// not decode.
std::optional<AnalysisImage> decodeOriginal(const QString& path);

// Selects a tool and sets the sliders from the diagnosis (the default one
// when there is none). Rotation, crop and watermarks stay.
PhotoEditSettings applyAiTool(PhotoEditSettings settings, AiTool tool,
                              const std::optional<PhotoDiagnosis>& diagnosis);

}  // namespace vorela
