#pragma once

#include <QImage>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace vorela {

// The part of a picture of sourceSize that covers a box of boxSize when
// scaled uniformly and centred (the rest is cropped).
QRectF coverSourceRect(const QSizeF& sourceSize, const QSizeF& boxSize);

// Draws picture so that it fills box (cover), with smooth filtering.
void paintPictureCover(QPainter& painter, const QRectF& box, const QImage& picture);

// picture scaled once to cover a box of size at the given pixel ratio;
// draw it at the box's origin every frame instead of scaling per frame.
QPixmap coverPixmap(const QPixmap& picture, const QSize& size, qreal devicePixelRatio);

}  // namespace vorela
