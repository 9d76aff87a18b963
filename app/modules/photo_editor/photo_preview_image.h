#pragma once

#include <QImage>
#include <QSize>
#include <QString>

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

}  // namespace vorela
