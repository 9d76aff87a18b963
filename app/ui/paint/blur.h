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

}  // namespace vorela::paint
