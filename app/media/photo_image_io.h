#pragma once

#include <QByteArray>
#include <QString>
#include <opencv2/core.hpp>
#include <optional>

namespace vorela {

// Reads a whole picture file: regular files only, at most the largest
// camera file (photo_input_check.h); nothing when it cannot be opened or is
// refused.
std::optional<QByteArray> readFileBytes(const QString& path);

// Why an output path cannot take a new file: a directory, a device or
// anything but a regular file, or an existing file without write
// permission (left alone even when the user's rights would allow it).
std::optional<QString> outputPathRefusal(const QString& path);

// Writes bytes atomically (a temporary file beside the target, renamed over
// it when complete): on any failure the target is left exactly as it was.
// False on refusal (outputPathRefusal) or failure.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

// Copies a picture file atomically to a path (same refusals as
// writeFileBytes, and the source must be a regular file); false on failure,
// the target left as it was.
bool copyFileAtomically(const QString& from, const QString& to);

// Decodes a picture (format detected from its bytes) into 8-bit BGR, or BGRA
// when it carries transparency. JPEG orientation tags are applied. Empty
// when nothing decodes, and for a JPEG cut short before its end marker
// (decoders would answer it half grey).
// Bytes refused before decoding (photo_input_check.h) answer empty too.
cv::Mat decodePhoto(const QByteArray& bytes);
cv::Mat decodePhotoFile(const QString& path);

// A JPEG decoded at 1/2, 1/4 or 1/8 of its size straight from its
// compressed blocks (far faster than a whole decode, for previews and the
// analysis); other formats and a factor of 1 decode whole.
cv::Mat decodePhotoReduced(const QByteArray& bytes, int factor);

// Same, but a file refused before decoding (not a regular file, too large,
// too many pixels, damaged header) throws PhotoError with the reason for
// the user. Empty when the file is missing or does not decode.
cv::Mat decodePhotoFileChecked(const QString& path);

// PNG keeps alpha; JPEG (quality as given) drops it.
QByteArray encodePng(const cv::Mat& image);
QByteArray encodeJpeg(const cv::Mat& image, int quality);

}  // namespace vorela
