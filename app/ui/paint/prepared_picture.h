#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace vorela {

// Pictures needed before the first frame are also embedded "prepared": the
// pixels already decoded and premultiplied, stored uncompressed, so showing
// them costs no decoding and no copy. A prepared picture is a 16-byte header
// ("VRW1", then width, height and bytes per line as little-endian 32-bit
// numbers) followed by the rows in QImage::Format_ARGB32_Premultiplied.

// The picture the bytes hold, sharing their memory (they must outlive it);
// a null image when the header is not a prepared picture's or the pixels
// do not fit the bytes.
QImage preparedPictureFromBytes(QByteArrayView bytes);

// The bytes of a prepared picture for image.
QByteArray preparedPictureBytes(const QImage& image);

// The picture of an embedded PNG resource (":/assets/images/splash.png"):
// its prepared copy (same name, ".vraw") when one is embedded uncompressed,
// otherwise the PNG decoded.
QImage loadPreparedPicture(const QString& pngResource);

}  // namespace vorela
