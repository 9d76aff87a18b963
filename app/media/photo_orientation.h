#pragma once

#include <opencv2/core.hpp>

namespace vorela {

// The picture turned upright for an EXIF orientation 1..8 (1 and unknown
// values: unchanged).
cv::Mat orientedMat(const cv::Mat& image, int orientation);

}  // namespace vorela
