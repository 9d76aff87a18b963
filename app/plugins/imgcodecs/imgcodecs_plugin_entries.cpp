// The entry points of the "vorela_imgcodecs" plug-in (see
// media/image_codec.h).
#include <QtGlobal>
#include <opencv2/imgcodecs.hpp>

#include "media/image_codec.h"

extern "C" {

// Data that cannot be decoded gives an empty image rather than an error, so the caller has to
// check decoded.empty().
Q_DECL_EXPORT void vorela_image_decode(const cv::Mat& buffer, int flags, cv::Mat& decoded) {
    decoded = cv::imdecode(buffer, flags);
}

Q_DECL_EXPORT bool vorela_image_encode(const std::string& extension, const cv::Mat& image,
                                       std::vector<uchar>& buffer, const std::vector<int>& parameters) {
    return cv::imencode(extension, image, buffer, parameters);
}

}  // extern "C"

// C linkage keeps no parameter types in the symbol name; a signature that drifts from the
// application's entry type stops the build here.
static_assert(std::is_same_v<decltype(&vorela_image_decode), vorela::ImageDecodeEntry>);
static_assert(std::is_same_v<decltype(&vorela_image_encode), vorela::ImageEncodeEntry>);
