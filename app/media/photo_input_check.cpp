/*
 * Screens a picture before it is decoded and answers with a Spanish refusal, or with nothing when
 * it has no objection. Byte arrays and files pass their own size checks first, then share one
 * header check that needs a seekable device. That check walks the PNG chunk lengths before it
 * compares the declared pixel count with the limit, so a broken PNG is refused before Qt's reader
 * sees it.
 */
#include "media/photo_input_check.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include "core/platform/regular_file.h"

namespace vorela {
namespace {

constexpr int kMaxPngChunks = 1'000'000;

QString tooManyPixels(QSize size) {
    const double megapixels = double(size.width()) * size.height() / 1e6;
    return QStringLiteral("La foto mide %1 × %2 píxeles (%3 megapíxeles); VORELA abre fotos de hasta %4 megapíxeles.")
        .arg(size.width())
        .arg(size.height())
        .arg(megapixels, 0, 'f', 0)
        .arg(kMaxPhotoPixels / 1'000'000);
}

QString damaged() {
    return QStringLiteral("La foto está dañada: declara más datos de los que contiene.");
}

// Every PNG chunk must fit in the file: a chunk that declares gigabytes in a
// small file would be allocated before the decoder notices.
bool pngChunksFit(QIODevice& device) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!device.seek(0) || device.read(8) != signature) return true;  // not a PNG
    const qint64 size = device.size();
    qint64 at = 8;
    // A chunk takes 12 bytes (length, type, CRC) besides its data, so a 13-byte IHDR at 8 leads to
    // 33. Only the 8-byte heads are read, as seeking skips the data. Running out of rounds counts
    // as damaged.
    for (int chunks = 0; chunks < kMaxPngChunks; ++chunks) {
        if (at + 12 > size || !device.seek(at)) return false;  // ends without IEND
        const QByteArray head = device.read(8);
        if (head.size() != 8) return false;
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        // PNG limits a length to 2^31 - 1. The sum is made in 64 bits, so a huge length cannot
        // wrap round and pass.
        if (length > 0x7FFFFFFFu || at + 12 + qint64(length) > size) return false;
        if (head.mid(4, 4) == "IEND") return true;
        at += 12 + qint64(length);
    }
    return false;
}

// WebP's canvas size, which Qt reads only with an optional plug-in.
std::optional<QSize> webpSize(QIODevice& device) {
    if (!device.seek(0)) return std::nullopt;
    const QByteArray h = device.read(30);
    if (h.size() < 30 || !h.startsWith("RIFF") || h.mid(8, 4) != "WEBP") return std::nullopt;
    const auto* b = reinterpret_cast<const uchar*>(h.constData());
    const QByteArray kind = h.mid(12, 4);
    // Each side is stored minus one in 24 little-endian bits: 7F 07 00 is 1919, so the width is
    // 1920.
    if (kind == "VP8X")
        return QSize(1 + int(b[24] | b[25] << 8 | b[26] << 16), 1 + int(b[27] | b[28] << 8 | b[29] << 16));
    if (kind == "VP8L") {
        // After the signature byte at 20 come two 14-bit fields, width lowest, each holding its
        // side minus one.
        const quint32 bits = qFromLittleEndian<quint32>(b + 21);
        return QSize(1 + int(bits & 0x3FFF), 1 + int((bits >> 14) & 0x3FFF));
    }
    // Here the sides are stored as they are; the mask drops the two scaling bits above each 14-bit
    // value.
    if (kind == "VP8 ")
        return QSize(int(qFromLittleEndian<quint16>(b + 26) & 0x3FFF), int(qFromLittleEndian<quint16>(b + 28) & 0x3FFF));
    return std::nullopt;
}

std::optional<QString> headerRefusal(QIODevice& device) {
    if (!pngChunksFit(device)) {
        device.seek(0);
        return damaged();
    }
    const std::optional<QSize> size = declaredPhotoSize(device);
    // Widened before multiplying, because 50000 × 50000 overflows an int. An undeclared size is
    // not refused, and exactly kMaxPhotoPixels passes.
    if (size && qint64(size->width()) * size->height() > kMaxPhotoPixels) return tooManyPixels(*size);
    return std::nullopt;
}

}  // namespace

std::optional<QSize> declaredPhotoSize(QIODevice& device) {
    std::optional<QSize> size = webpSize(device);
    if (!size && device.seek(0)) {
        QImageReader reader(&device);
        reader.setAutoDetectImageFormat(true);
        const QSize read = reader.size();
        if (read.isValid()) size = read;
    }
    device.seek(0);
    return size;
}

std::optional<QString> photoBytesRefusal(const QByteArray& bytes) {
    if (bytes.size() > kMaxPhotoFileBytes)
        return QStringLiteral("La foto pesa más de %1 MB; VORELA no abre archivos tan grandes.")
            .arg(kMaxPhotoFileBytes / (1024 * 1024));
    QByteArray copy = bytes;  // shares the data; QBuffer wants a non-const array
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    return headerRefusal(buffer);
}

std::optional<QString> photoFileRefusal(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    if (!info.isFile())
        return QStringLiteral("«%1» no es un archivo de imagen: elige una foto guardada en una carpeta.")
            .arg(info.fileName());
    if (info.size() > kMaxPhotoFileBytes)
        return QStringLiteral("La foto pesa más de %1 MB; VORELA no abre archivos tan grandes.")
            .arg(kMaxPhotoFileBytes / (1024 * 1024));
    QFile file;
    if (!openRegularFileForReading(file, path)) return QStringLiteral("No se pudo abrir la foto «%1».").arg(info.fileName());
    return headerRefusal(file);
}

}  // namespace vorela
