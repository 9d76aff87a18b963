#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

class QIODevice;

namespace vorela {

// A picture may come from anyone. Before a byte of it is decoded it must be
// a regular file (a FIFO or a device would block or never end), no larger
// than any camera writes, and its header must declare a size the editor can
// hold: a few hundred bytes can declare 32000 × 32000 pixels, which a
// decoder would allocate in full.
inline constexpr qint64 kMaxPhotoFileBytes = 256LL * 1024 * 1024;
inline constexpr qint64 kMaxPhotoPixels = 200'000'000;

// The size the picture declares in its header, read without decoding it;
// none when the format is not known or the header is unreadable. The device
// is left at its start.
std::optional<QSize> declaredPhotoSize(QIODevice& device);

// Why these bytes are not taken as a picture (a Spanish sentence for the
// user), or none when they may be decoded.
std::optional<QString> photoBytesRefusal(const QByteArray& bytes);

// Why this file is not taken as a picture: not a regular file, too large,
// or a header that declares too many pixels or more data than the file
// holds. Reads only the header. None when it may be read and decoded (a
// missing file is the caller's own message).
std::optional<QString> photoFileRefusal(const QString& path);

}  // namespace vorela
