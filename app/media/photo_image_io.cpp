#include "media/photo_image_io.h"

#include <QFile>
#include <opencv2/imgcodecs.hpp>  // flag and parameter constants only
#include <opencv2/imgproc.hpp>
#include <vector>

#include "media/image_codec.h"
#include "media/photo_metadata.h"
#include "media/photo_orientation.h"

namespace vorela {
namespace {

bool isJpeg(const QByteArray& bytes) {
    return bytes.size() >= 3 && static_cast<uchar>(bytes[0]) == 0xFF &&
           static_cast<uchar>(bytes[1]) == 0xD8 && static_cast<uchar>(bytes[2]) == 0xFF;
}

// Any depth and channel count to 8-bit BGR or BGRA.
cv::Mat normalise(cv::Mat m) {
    if (m.empty()) return m;
    if (m.depth() == CV_16U) m.convertTo(m, CV_8U, 1.0 / 257.0);
    else if (m.depth() == CV_32F) m.convertTo(m, CV_8U, 255.0);
    else if (m.depth() != CV_8U) m.convertTo(m, CV_8U);
    switch (m.channels()) {
    case 1: cv::cvtColor(m, m, cv::COLOR_GRAY2BGR); break;
    case 3: break;
    case 4: break;
    default: return {};
    }
    return m;
}

QByteArray toByteArray(const std::vector<uchar>& buffer) {
    return QByteArray(reinterpret_cast<const char*>(buffer.data()),
                      static_cast<qsizetype>(buffer.size()));
}

}  // namespace

cv::Mat orientedMat(const cv::Mat& image, int orientation) {
    cv::Mat out;
    switch (orientation) {
    case 2: cv::flip(image, out, 1); return out;
    case 3: cv::rotate(image, out, cv::ROTATE_180); return out;
    case 4: cv::flip(image, out, 0); return out;
    case 5: cv::transpose(image, out); return out;
    case 6: cv::rotate(image, out, cv::ROTATE_90_CLOCKWISE); return out;
    case 7: cv::rotate(image, out, cv::ROTATE_90_CLOCKWISE); cv::flip(out, out, 0); return out;
    case 8: cv::rotate(image, out, cv::ROTATE_90_COUNTERCLOCKWISE); return out;
    default: return image;
    }
}

std::optional<QByteArray> readFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool written = file.write(bytes) == bytes.size();
    return file.flush() && written;
}

cv::Mat decodePhoto(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    const cv::Mat raw(1, static_cast<int>(bytes.size()), CV_8U,
                      const_cast<char*>(bytes.constData()));
    try {
        // JPEG has no transparency; the colour mode applies its orientation
        // tag. Other formats are read unchanged (alpha kept), which ignores
        // the tag, so PNG and WebP orientation is applied here, as the
        // preview does.
        if (isJpeg(bytes)) return normalise(imageDecode(raw, cv::IMREAD_COLOR));
        return orientedMat(normalise(imageDecode(raw, cv::IMREAD_UNCHANGED)), photoExifOrientation(bytes));
    } catch (const cv::Exception&) {
        return {};
    }
}

cv::Mat decodePhotoFile(const QString& path) {
    const auto bytes = readFileBytes(path);
    return bytes ? decodePhoto(*bytes) : cv::Mat();
}

QByteArray encodePng(const cv::Mat& image) {
    std::vector<uchar> buffer;
    if (image.empty() || !imageEncode(".png", image, buffer)) return {};
    return toByteArray(buffer);
}

QByteArray encodeJpeg(const cv::Mat& image, int quality) {
    if (image.empty()) return {};
    cv::Mat bgr = image;
    if (image.channels() == 4) cv::cvtColor(image, bgr, cv::COLOR_BGRA2BGR);
    std::vector<uchar> buffer;
    if (!imageEncode(".jpg", bgr, buffer, {cv::IMWRITE_JPEG_QUALITY, quality})) return {};
    return toByteArray(buffer);
}

}  // namespace vorela
