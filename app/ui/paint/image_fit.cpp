/*
 * Fits a picture's size to a box with one uniform scale, the larger side ratio for cover and the
 * smaller for contain, then centres the result through scaledAround.
 */
#include "ui/paint/image_fit.h"

#include <algorithm>

namespace vorela::paint {

namespace {

QRectF scaledAround(QSizeF image, const QRectF& target, qreal scale) {
    const QSizeF size(image.width() * scale, image.height() * scale);
    return QRectF(target.center().x() - size.width() / 2, target.center().y() - size.height() / 2,
                  size.width(), size.height());
}

}  // namespace

QRectF coverRect(QSizeF image, const QRectF& target) {
    // Leaving early on empty sizes keeps the ratios below from dividing by zero.
    if (image.isEmpty() || target.isEmpty()) return target;
    // 400x200 into 100x100 takes scale 0.5, giving 200x100 at (-50, 0).
    const qreal scale = std::max(target.width() / image.width(), target.height() / image.height());
    return scaledAround(image, target, scale);
}

QRectF containRect(QSizeF image, const QRectF& target) {
    if (image.isEmpty() || target.isEmpty()) return target;
    // The same sizes take scale 0.25 here, giving 100x50 at (0, 25).
    const qreal scale = std::min(target.width() / image.width(), target.height() / image.height());
    return scaledAround(image, target, scale);
}

}  // namespace vorela::paint
