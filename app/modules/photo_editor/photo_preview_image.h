#pragma once

#include <QImage>
#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

class QObject;

namespace vorela {

// A reduced copy of a photo for the screen, upright as the saved file will
// be (EXIF orientation applied for JPEG, PNG and WebP alike).
struct PreviewPhoto {
    QImage image;     // at most maxSide px on its longer side
    QSize photoSize;  // the photo's own size, upright
};

// Decodes a reduced copy (JPEG decodes directly at a smaller scale, so a
// large photo opens quickly). A null image when nothing decodes. Safe off
// the UI thread.
PreviewPhoto loadPreviewPhoto(const QString& path, int maxSide);

// The picture turned upright for an EXIF orientation 1..8.
QImage orientedImage(const QImage& image, int orientation);

// The same as a light job of the application's runner (cancelled with its
// owner); an empty picture when it does not decode or was cancelled.
QCoro::Task<PreviewPhoto> loadPreviewPhotoInJob(QString path, int maxSide, QObject* owner);

}  // namespace vorela
