#pragma once

#include <QImage>

namespace vorela::paint {

// Converts a CSS/box-shadow style blur radius into a Gaussian sigma
// (the usual 1/sqrt(3) rule plus half a pixel).
qreal sigmaForBlurRadius(qreal blurRadius);

// Extra room a picture needs on every side so a Gaussian of `sigma`
// fades out completely inside it (three sigmas, rounded up).
int blurMargin(qreal sigma);

// Returns `source` blurred by a Gaussian of `sigma` (in the picture's own
// pixels). The result is premultiplied ARGB32 and has the source's size and
// device pixel ratio. Large sigmas are computed on a reduced copy and scaled
// back, which is indistinguishable for soft glows and much faster.
// Meant for building sprites once; never call it per frame.
QImage gaussianBlurred(const QImage& source, qreal sigma);

// How much a sprite blurred by `sigma` (device pixels) can be drawn and
// blurred at reduced size without visible loss: 1 for small sigmas, up to 8.
int blurReduction(qreal sigma);

// Premultiplied ARGB32 copy of `source` resized to `size` (area averaging
// when shrinking, bilinear when enlarging). Fast enough for big sprites.
QImage resizedSmooth(const QImage& source, QSize size);

// Blurs `image` (premultiplied ARGB32) in place by `sigma` pixels.
void blurInPlace(QImage& image, qreal sigma);

}  // namespace vorela::paint
