#include "media/image_codec.h"

#include <QtGlobal>
#include <stdexcept>

#include "core/platform/plugin_library.h"

namespace vorela {

namespace {

template <class Entry>
Entry codecEntry(const char* name) {
    // The codecs read their pixel limit once, when they are loaded: formats
    // whose header is not checked beforehand stop at 200 megapixels too.
    if (!qEnvironmentVariableIsSet("OPENCV_IO_MAX_IMAGE_PIXELS")) qputenv("OPENCV_IO_MAX_IMAGE_PIXELS", "200000000");
    QString error;
    const auto entry = reinterpret_cast<Entry>(pluginEntry(kImageCodecsPlugin, name, &error));
    if (!entry) throw std::runtime_error("image codecs unavailable: " + error.toStdString());
    return entry;
}

}  // namespace

cv::Mat imageDecode(const cv::Mat& buffer, int flags) {
    static const auto decode = codecEntry<ImageDecodeEntry>(kImageDecodeEntry);
    cv::Mat decoded;
    decode(buffer, flags, decoded);
    return decoded;
}

bool imageEncode(const std::string& extension, const cv::Mat& image, std::vector<uchar>& buffer,
                 const std::vector<int>& parameters) {
    static const auto encode = codecEntry<ImageEncodeEntry>(kImageEncodeEntry);
    return encode(extension, image, buffer, parameters);
}

}  // namespace vorela
