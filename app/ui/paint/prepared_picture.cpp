#include "ui/paint/prepared_picture.h"

#include <QResource>
#include <QtEndian>

namespace vorela {
namespace {

constexpr char kMagic[4] = {'V', 'R', 'W', '1'};
constexpr qsizetype kHeaderBytes = 16;
constexpr quint32 kMaxSide = 16384;

quint32 fieldAt(QByteArrayView bytes, qsizetype offset) {
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

}  // namespace

QImage preparedPictureFromBytes(QByteArrayView bytes) {
    if (bytes.size() < kHeaderBytes || QByteArrayView(bytes.data(), 4) != QByteArrayView(kMagic, 4)) return {};
    const quint32 width = fieldAt(bytes, 4);
    const quint32 height = fieldAt(bytes, 8);
    const quint32 stride = fieldAt(bytes, 12);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return {};
    if (stride < width * 4 || stride % 4 != 0) return {};
    if (bytes.size() - kHeaderBytes != qsizetype(stride) * height) return {};
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.data() + kHeaderBytes);
    return QImage(pixels, int(width), int(height), qsizetype(stride), QImage::Format_ARGB32_Premultiplied);
}

QByteArray preparedPictureBytes(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray out(kHeaderBytes, '\0');
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    qToLittleEndian<quint32>(quint32(pixels.width()), out.data() + 4);
    qToLittleEndian<quint32>(quint32(pixels.height()), out.data() + 8);
    qToLittleEndian<quint32>(quint32(pixels.bytesPerLine()), out.data() + 12);
    out.append(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes());
    return out;
}

QImage loadPreparedPicture(const QString& pngResource) {
    QString prepared = pngResource;
    if (prepared.endsWith(QLatin1String(".png"))) prepared.chop(4);
    const QResource resource(prepared + QStringLiteral(".vraw"));
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        const QImage image = preparedPictureFromBytes(
            QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size()));
        if (!image.isNull()) return image;
    }
    return QImage(pngResource);
}

}  // namespace vorela
