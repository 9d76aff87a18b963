#pragma once

#include <QByteArray>
#include <QString>
#include <opencv2/core.hpp>
#include <optional>

namespace vorela {

// Reads a whole file; nothing when it cannot be opened.
std::optional<QByteArray> readFileBytes(const QString& path);

// Writes bytes to a file and flushes it; false on any failure.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

// Decodes a picture (format detected from its bytes) into 8-bit BGR, or BGRA
// when it carries transparency. JPEG orientation tags are applied. Empty
// when nothing decodes, and for a JPEG cut short before its end marker
// (decoders would answer it half grey).
cv::Mat decodePhoto(const QByteArray& bytes);
cv::Mat decodePhotoFile(const QString& path);

// PNG keeps alpha; JPEG (quality as given) drops it.
QByteArray encodePng(const cv::Mat& image);
QByteArray encodeJpeg(const cv::Mat& image, int quality);

}  // namespace vorela
