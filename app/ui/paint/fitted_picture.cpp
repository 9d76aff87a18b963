/*
 * Scales a source picture once per box size and pixel ratio, then draws the kept copy. draw asks
 * scaledFor for the copy at the painter's device ratio, centres it in the target and hands it to
 * blitImage. scaledFor rebuilds only when the size or ratio differs from the last request.
 */
#include "ui/paint/fitted_picture.h"

#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"
#include "ui/paint/image_fit.h"

#include <QPainter>

#include <cmath>

namespace vorela::paint {

FittedPicture::FittedPicture(const QString& path, Fit fit) : FittedPicture(QImage(path), fit) {}

FittedPicture::FittedPicture(const QImage& source, Fit fit) : source_(source), fit_(fit) {}

const QImage& FittedPicture::scaledFor(QSizeF target, qreal dpr) {
    if (source_.isNull() || target.isEmpty()) {
        scaled_ = QImage();
        return scaled_;
    }
    // The null check forces a rebuild after an empty target dropped the copy, since the remembered
    // size and ratio still describe the older request.
    if (!scaled_.isNull() && target == scaledTarget_ && dpr == scaledDpr_) return scaled_;
    scaledTarget_ = target;
    scaledDpr_ = dpr;
    const QSize px(static_cast<int>(std::ceil(target.width() * dpr)), static_cast<int>(std::ceil(target.height() * dpr)));
    const QRectF box(QPointF(0, 0), QSizeF(px));
    if (fit_ == Fit::cover) {
        scaled_ = QImage(px, QImage::Format_ARGB32_Premultiplied);
        scaled_.fill(Qt::transparent);
        QPainter p(&scaled_);
        // The overflowing side gets a negative corner, so the image's own edges crop it: 400x200
        // into 150x150 is placed as 300x150 at (-75, 0).
        const QRectF placed = coverRect(source_.size(), box);
        p.drawImage(placed.topLeft(), resizedSmooth(source_, placed.size().toSize()));
    } else {
        const QRectF placed = containRect(source_.size(), box);
        scaled_ = resizedSmooth(source_, placed.size().toSize());
    }
    // Set only after painting, because the painter above works in device pixels.
    scaled_.setDevicePixelRatio(dpr);
    return scaled_;
}

void FittedPicture::draw(QPainter& painter, const QRectF& target, qreal opacity) {
    const QImage& image = scaledFor(target.size(), spriteDpr(painter));
    if (image.isNull() || opacity <= 0.0) return;
    const QSizeF size = image.deviceIndependentSize();
    const QPointF at(target.center().x() - size.width() / 2, target.center().y() - size.height() / 2);
    const qreal old = painter.opacity();
    painter.setOpacity(old * opacity);
    blitImage(painter, QPointF(std::round(at.x()), std::round(at.y())), image);
    painter.setOpacity(old);
}

}  // namespace vorela::paint
