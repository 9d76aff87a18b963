#pragma once

#include <QPointF>

class QImage;
class QPainter;

namespace vorela::live {

// Draws a pre-rendered sprite with its top-left corner at `topLeft`. When
// the painter only moves (no scale or turn), the corner is put on a whole
// device pixel, so the sprite is copied as it is instead of being
// resampled: the same picture at a fraction of the cost.
void drawSprite(QPainter& painter, QPointF topLeft, const QImage& sprite);

}  // namespace vorela::live
