/*
 * Fits pictures to boxes by cropping rather than distorting. One function works out the centred
 * source rectangle; the other two use it to draw directly or to make a pixmap ready for repeated
 * drawing.
 */
#include "ui/kit/picture_cover.h"

#include <QPainter>

namespace vorela {

QRectF coverSourceRect(const QSizeF& sourceSize, const QSizeF& boxSize) {
    if (sourceSize.isEmpty() || boxSize.isEmpty()) return {};
    // The larger ratio leaves no gap: 400 by 200 in a 100 by 100 box gives 0.25 and 0.5, so 0.5
    // wins and the middle 200 by 200 shows, starting at x 100.
    const double scale = qMax(boxSize.width() / sourceSize.width(), boxSize.height() / sourceSize.height());
    const QSizeF visible(boxSize.width() / scale, boxSize.height() / scale);
    return {QPointF((sourceSize.width() - visible.width()) / 2, (sourceSize.height() - visible.height()) / 2),
            visible};
}

void paintPictureCover(QPainter& painter, const QRectF& box, const QImage& picture) {
    if (picture.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, picture, coverSourceRect(QSizeF(picture.size()), box.size()));
    painter.restore();
}

QPixmap coverPixmap(const QPixmap& picture, const QSize& size, qreal devicePixelRatio) {
    if (picture.isNull() || size.isEmpty()) return {};
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    // Rounding outwards may step past the picture's edge, so the rectangle is clipped before
    // copying.
    const QRect source = coverSourceRect(QSizeF(picture.size()), QSizeF(pixels)).toAlignedRect();
    QPixmap scaled = picture.copy(source.intersected(picture.rect()))
                         .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Set last, because the scaling above counts in device pixels.
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

}  // namespace vorela
