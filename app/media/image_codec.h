#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace vorela {

// OpenCV's image codecs (cv::imdecode and cv::imencode, same arguments and
// results). They bring in a hundred libraries (GDAL and its formats), so they
// are the plug-in "vorela_imgcodecs", opened on first use. Throw
// std::runtime_error when the plug-in cannot be opened; the codecs' own
// cv::Exception passes through.
cv::Mat imageDecode(const cv::Mat& buffer, int flags);
bool imageEncode(const std::string& extension, const cv::Mat& image, std::vector<uchar>& buffer,
                 const std::vector<int>& parameters = {});

// The plug-in's entry points.
using ImageDecodeEntry = void (*)(const cv::Mat& buffer, int flags, cv::Mat& decoded);
using ImageEncodeEntry = bool (*)(const std::string& extension, const cv::Mat& image, std::vector<uchar>& buffer,
                                  const std::vector<int>& parameters);
inline constexpr const char* kImageCodecsPlugin = "vorela_imgcodecs";
inline constexpr const char* kImageDecodeEntry = "vorela_image_decode";
inline constexpr const char* kImageEncodeEntry = "vorela_image_encode";

}  // namespace vorela
