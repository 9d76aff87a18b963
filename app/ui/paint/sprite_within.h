#pragma once

#include <QPointF>

class QImage;
class QPainter;
class QPainterPath;

namespace vorela::paint {

// Draws `sprite` as drawImage would, with its top-left corner at `topLeft`
// in the painter's coordinates and under its whole transform (a rotation, a
// slight growth), but touches only the pixels inside `area`.
//
// A rotated or resampled picture costs Qt a filtered fetch for every pixel
// of its bounding square, even where it is transparent: a ring or an
// outline turning on a 150 % screen pays for a million pixels to show a
// tenth of them. Clipped to `area`, it costs only the pixels of the area,
// which come out exactly as the whole picture would have drawn them. The
// clip's edge is not smoothed, so the area must hold every pixel where the
// sprite is not transparent; ringArea() makes the usual one.
void drawSpriteWithin(QPainter& painter, const QImage& sprite, QPointF topLeft, const QPainterPath& area);

// The annulus between `inner` and `outer` around `centre`.
QPainterPath ringArea(QPointF centre, double inner, double outer);

// The narrowest annulus around a picture's centre that holds every pixel
// that is not fully transparent, in logical pixels, grown by a device pixel
// on both sides: where a turning ring's picture has to be drawn. An empty
// picture gives an empty annulus (inner not below outer).
struct Annulus {
    double inner = 0;
    double outer = 0;
};
Annulus visibleAnnulus(const QImage& image);

}  // namespace vorela::paint
