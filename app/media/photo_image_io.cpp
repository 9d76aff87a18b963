#include "media/photo_image_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <opencv2/imgcodecs.hpp>  // flag and parameter constants only
#include <opencv2/imgproc.hpp>
#include <vector>

#include "media/image_codec.h"
#include "media/photo_error.h"
#include "media/photo_input_check.h"
#include "media/photo_metadata.h"
#include "media/photo_orientation.h"

namespace vorela {
namespace {

bool isJpeg(const QByteArray& bytes) {
    return bytes.size() >= 3 && static_cast<uchar>(bytes[0]) == 0xFF &&
           static_cast<uchar>(bytes[1]) == 0xD8 && static_cast<uchar>(bytes[2]) == 0xFF;
}

// Whether a JPEG stops before its end-of-image marker. The decoder would
// fill what is missing with grey and answer a damaged picture as if it were
// whole; such a file is refused instead. Segments are walked by their
// lengths and scan data up to the next marker (0xFF followed by anything
// but a stuffed 0x00 or a restart marker), so bytes inside segments and
// embedded thumbnails never count. Data after the end marker is ignored.
bool isTruncatedJpeg(const QByteArray& bytes) {
    const auto at = [&](qsizetype i) { return static_cast<uchar>(bytes[i]); };
    const qsizetype n = bytes.size();
    qsizetype i = 2;
    while (i + 1 < n) {
        if (at(i) != 0xFF) return false;  // not a marker: left to the decoder
        const uchar marker = at(i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9) return false;  // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (i + 3 >= n) return true;
        i += 2 + ((qsizetype(at(i + 2)) << 8) | at(i + 3));
        if (marker != 0xDA) continue;
        // Scan data runs to the next real marker.
        while (i + 1 < n && !(at(i) == 0xFF && at(i + 1) != 0x00 && !(at(i + 1) >= 0xD0 && at(i + 1) <= 0xD7)))
            ++i;
    }
    return true;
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
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxPhotoFileBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential()) return std::nullopt;
    // The file may have grown since it was measured.
    QByteArray bytes = file.read(kMaxPhotoFileBytes + 1);
    if (bytes.size() > kMaxPhotoFileBytes || file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

std::optional<QString> outputPathRefusal(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty()) return QStringLiteral("Falta la ruta de salida.");
    if (!info.exists()) return std::nullopt;
    if (!info.isFile())
        return QStringLiteral("«%1» no es un archivo normal; no escribo sobre él.").arg(info.fileName());
    // The permission bits themselves: an administrator may write anything,
    // but a file marked read-only is still left as it is.
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!(info.permissions() & writable) || !info.isWritable())
        return QStringLiteral("«%1» es de solo lectura; no lo reemplazo.").arg(info.fileName());
    return std::nullopt;
}

bool writeFileBytes(const QString& path, const QByteArray& bytes) {
    if (outputPathRefusal(path)) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool copyFileAtomically(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile() || outputPathRefusal(to)) return false;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly) || in.isSequential()) return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if ((chunk.isEmpty() && in.error() != QFileDevice::NoError) || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

cv::Mat decodePhoto(const QByteArray& bytes) {
    if (bytes.isEmpty() || photoBytesRefusal(bytes)) return {};
    const cv::Mat raw(1, static_cast<int>(bytes.size()), CV_8U,
                      const_cast<char*>(bytes.constData()));
    if (isJpeg(bytes) && isTruncatedJpeg(bytes)) return {};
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

cv::Mat decodePhotoReduced(const QByteArray& bytes, int factor) {
    if (!isJpeg(bytes) || factor <= 1) return decodePhoto(bytes);
    if (photoBytesRefusal(bytes) || isTruncatedJpeg(bytes)) return {};
    const int flag = factor >= 8 ? cv::IMREAD_REDUCED_COLOR_8 : factor >= 4 ? cv::IMREAD_REDUCED_COLOR_4
                                                                              : cv::IMREAD_REDUCED_COLOR_2;
    const cv::Mat raw(1, static_cast<int>(bytes.size()), CV_8U, const_cast<char*>(bytes.constData()));
    try {
        return normalise(imageDecode(raw, flag));  // the orientation tag is applied as for a whole decode
    } catch (const cv::Exception&) {
        return {};
    }
}

cv::Mat decodePhotoFile(const QString& path) {
    const auto bytes = readFileBytes(path);
    return bytes ? decodePhoto(*bytes) : cv::Mat();
}

cv::Mat decodePhotoFileChecked(const QString& path) {
    if (const auto refusal = photoFileRefusal(path)) throw PhotoError(*refusal);
    return decodePhotoFile(path);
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
