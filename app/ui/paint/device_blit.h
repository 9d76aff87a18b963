#pragma once

#include <QPointF>

class QImage;
class QPainter;
class QPixmap;

namespace vorela::paint {

// Draws a picture built at the device's own pixel ratio with its top-left
// corner at `topLeft` (logical coordinates), copying its pixels one to one.
//
// A painter on a device with a ratio other than 1 (a 150 % screen's backing
// store, an image with a ratio) carries that ratio as a scale, and Qt then
// resamples every picture it draws, even one made for exactly that scale:
// a full-screen layer costs ten times a plain copy. When the painter's
// whole transform is the picture's own ratio plus a move, the picture is
// drawn in device pixels (corner rounded to a whole device pixel) through
// Qt's unscaled copy and blend; otherwise it is drawn as usual. The
// painter's opacity, composition mode and clip apply as usual.
void blitImage(QPainter& painter, QPointF topLeft, const QImage& image);
void blitPixmap(QPainter& painter, QPointF topLeft, const QPixmap& pixmap);

}  // namespace vorela::paint
