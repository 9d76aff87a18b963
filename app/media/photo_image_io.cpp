#include "media/photo_image_io.h"

#include <QFile>
#include <opencv2/imgcodecs.hpp>  // flag and parameter constants only
#include <opencv2/imgproc.hpp>
#include <vector>

#include "media/image_codec.h"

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
        // JPEG has no transparency; the colour mode applies its orientation tag.
        const int flags = isJpeg(bytes) ? cv::IMREAD_COLOR : cv::IMREAD_UNCHANGED;
        return normalise(imageDecode(raw, flags));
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
