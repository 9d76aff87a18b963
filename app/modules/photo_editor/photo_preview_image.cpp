/*
 * Turns a photo file into a reduced, upright picture for the screen, along with the photo's own
 * upright size. The bytes are read once and checked, and both the EXIF orientation and the pixels
 * come from them. Scaling comes before turning, so fewer pixels are moved. A failure at any of
 * these steps gives a PreviewPhoto with a null image, and the job variant gives the same when it
 * is cancelled.
 */
#include "modules/photo_editor/photo_preview_image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTransform>

#include "media/photo_image_io.h"
#include "media/photo_input_check.h"
#include "media/photo_metadata.h"
#include "modules/photo_editor/photo_job.h"

namespace vorela {

QImage orientedImage(const QImage& image, int orientation) {
    QTransform turn;
    switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.transformed(QTransform().rotate(180));
    case 4: return image.mirrored(false, true);
    // Turning clockwise and then mirroring left to right swaps rows and columns. Case 7 mirrors
    // top to bottom instead, which flips across the other diagonal.
    case 5: return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6: return image.transformed(QTransform().rotate(90));
    case 7: return image.transformed(QTransform().rotate(90)).mirrored(false, true);
    case 8: return image.transformed(QTransform().rotate(270));
    default: return image;
    }
}

PreviewPhoto loadPreviewPhoto(const QString& path, int maxSide) {
    PreviewPhoto out;
    const std::optional<QByteArray> read = readFileBytes(path);
    if (!read || photoBytesRefusal(*read)) return out;
    const QByteArray& bytes = *read;
    const int orientation = photoExifOrientation(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The orientation is applied by orientedImage below; if the reader applied it too, the photo
    // would be turned twice.
    reader.setAutoTransform(false);
    reader.setAllocationLimit(1024);  // MB: pictures far beyond any camera are refused
    const QSize size = reader.size();
    // 6000×4000 with maxSide 1500 is decoded as 1500×1000. A maxSide of zero or less means no
    // reduction.
    if (size.isValid() && maxSide > 0 && std::max(size.width(), size.height()) > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) return out;
    // Catches pictures whose size was not known before decoding, so the reader could not be told
    // to scale them.
    if (std::max(image.width(), image.height()) > maxSide && maxSide > 0)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    out.image = orientedImage(image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                            : QImage::Format_RGB32),
                              orientation);
    const QSize own = size.isValid() ? size : image.size();
    // Orientations 5 to 8 include a quarter turn: 4000×3000 with orientation 6 is reported as
    // 3000×4000.
    const bool swapped = orientation >= 5;
    out.photoSize = swapped ? own.transposed() : own;
    return out;
}

QCoro::Task<PreviewPhoto> loadPreviewPhotoInJob(QString path, int maxSide, QObject* owner) {
    std::function<PreviewPhoto(PhotoJobControl&)> work = [path, maxSide](PhotoJobControl&) {
        return loadPreviewPhoto(path, maxSide);
    };
    auto decoding =
        runPhotoJob<PreviewPhoto>({.title = QStringLiteral("Abrir foto"), .heavy = false, .owner = owner}, std::move(work));
    const PhotoJobOutcome<PreviewPhoto> loaded = co_await decoding;
    // The value is missing after an error or a cancel; the caller gets the same empty picture for
    // both, without the error text.
    co_return loaded.value.value_or(PreviewPhoto{});
}

}  // namespace vorela
