/*
 * Builds blurred shapes as images and keeps them under a text key made from the parameters that
 * shape the pixels. A draw method takes the painter's pixel ratio, asks its matching sprite method
 * for the image, and offsets it by the same margin the sprite was built with. The sprite method
 * tries lookup first, then paints through shapeSprite and hands the result to store. The mutex
 * guards the map and the insertion order together, but is not held while a sprite is painted, so a
 * slow build does not block other threads.
 */
#include "ui/paint/glow_cache.h"

#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace vorela::paint {

namespace {

// Six significant digits go into the key, so values that differ only beyond that share one sprite:
// 100.0001 and 100.0002 both become 100.
QString num(qreal v) { return QString::number(v, 'g', 6); }

QString colourKey(const QColor& c) { return QString::number(c.rgba(), 16); }

QString stopsKey(const QGradientStops& stops) {
    QString key;
    for (const auto& stop : stops) key += num(stop.first) + '@' + colourKey(stop.second) + ',';
    return key;
}

// Device pixels of a picture of `logical` size at `dpr`.
QSize pixelSize(QSizeF logical, qreal dpr) {
    // At least one pixel each way, so a tiny or zero size still gives an image that can be painted
    // on.
    return QSize(std::max(1, static_cast<int>(std::ceil(logical.width() * dpr))),
                 std::max(1, static_cast<int>(std::ceil(logical.height() * dpr))));
}

// Builds a blurred shape sprite with `margin` logical pixels around `shape`.
// Soft sprites are drawn and blurred at a reduced size and enlarged once,
// which looks the same and is many times faster for big glows.
template <typename Draw>
QImage shapeSprite(QSizeF shape, qreal margin, qreal sigma, qreal dpr, Draw draw) {
    const QSizeF logical(shape.width() + 2 * margin, shape.height() + 2 * margin);
    const QSize full = pixelSize(logical, dpr);
    // With dpr 2, sigma 20 and a reduction of 4, the shape is painted at scale 0.5 and blurred by
    // 10 work pixels, which the enlargement turns back into 40 device pixels.
    const int shrink = blurReduction(sigma * dpr);
    const qreal scale = dpr / shrink;
    QImage work(pixelSize(logical, scale), QImage::Format_ARGB32_Premultiplied);
    work.fill(Qt::transparent);
    {
        // The inner block ends this painter before the blur edits the pixels. The scale is set
        // here so that draw can work in logical units.
        QPainter p(&work);
        p.scale(scale, scale);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        draw(p);
    }
    blurInPlace(work, sigma * dpr / shrink);
    // The reduced size was rounded up on its own, so it need not be an exact fraction of full;
    // resizing straight to full settles the final size.
    QImage result = work.size() == full ? work : resizedSmooth(work, full);
    result.setDevicePixelRatio(dpr);
    return result;
}

void drawWithOpacity(QPainter& painter, QPointF topLeft, const QImage& sprite, qreal opacity) {
    if (opacity <= 0.0 || sprite.isNull()) return;
    const qreal old = painter.opacity();
    painter.setOpacity(old * std::min(opacity, 1.0));
    blitImage(painter, topLeft, sprite);
    painter.setOpacity(old);
}

}  // namespace

qreal spriteDpr(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return device ? std::max<qreal>(1.0, device->devicePixelRatioF()) : 1.0;
}

// At least one slot, so store never evicts the sprite it has just added.
GlowCache::GlowCache(int capacity) : capacity_(std::max(1, capacity)) {}

qreal GlowCache::glowOutset(qreal blur, qreal spread) {
    // A negative spread adds nothing. Blur 34 with spread 1.8 gives sigma 20.13, a blur margin of
    // 61 and an outset of 62.8.
    return std::max<qreal>(0.0, spread) + blurMargin(sigmaForBlurRadius(blur));
}

int GlowCache::spriteCount() const {
    const QMutexLocker lock(&mutex_);
    return static_cast<int>(sprites_.size());
}

void GlowCache::clear() {
    const QMutexLocker lock(&mutex_);
    sprites_.clear();
    order_.clear();
}

QImage GlowCache::lookup(const QString& key) const {
    const QMutexLocker lock(&mutex_);
    // A miss comes back as a null image, which is what the callers test for. A hit is a shared
    // copy that stays valid after its entry is evicted.
    return sprites_.value(key);
}

QImage GlowCache::store(const QString& key, const QImage& image) {
    const QMutexLocker lock(&mutex_);
    // Another thread may have stored the same key since the caller's lookup. Keeping the first
    // image also stops the key from entering order_ twice, which would evict the sprite too early.
    if (const auto kept = sprites_.constFind(key); kept != sprites_.constEnd()) return *kept;
    sprites_.insert(key, image);
    // Eviction follows insertion, not use: a lookup does not move a key, so even a sprite drawn
    // constantly goes once capacity_ newer ones have arrived.
    order_.append(key);
    while (order_.size() > capacity_) sprites_.remove(order_.takeFirst());
    return image;
}

QImage GlowCache::roundedRectGlow(QSizeF size, qreal radius, const QColor& color, qreal blur,
                                  qreal spread, qreal dpr) {
    const QString key = "rr/" + num(size.width()) + 'x' + num(size.height()) + '/' + num(radius) +
                        '/' + colourKey(color) + '/' + num(blur) + '/' + num(spread) + '/' + num(dpr);
    if (QImage hit = lookup(key); !hit.isNull()) return hit;
    const qreal margin = glowOutset(blur, spread);
    const qreal grow = std::max<qreal>(0.0, spread);
    return store(key, shapeSprite(size, margin, sigmaForBlurRadius(blur), dpr, [&](QPainter& p) {
                     // margin already contains grow, so the grown shape starts at the blur margin.
                     // A 100x60 rectangle with blur 34 and spread 1.8 is painted as 103.6x63.6 at
                     // (61, 61) in a 225.6x185.6 sprite.
                     const QRectF r(margin - grow, margin - grow, size.width() + 2 * grow,
                                    size.height() + 2 * grow);
                     const qreal rr = std::max<qreal>(0.0, radius + grow);
                     p.setBrush(color);
                     p.drawRoundedRect(r, rr, rr);
                 }));
}

void GlowCache::drawRoundedRectGlow(QPainter& painter, const QRectF& rect, qreal radius,
                                    const QColor& color, qreal blur, qreal spread,
                                    qreal opacity) {
    if (opacity <= 0.0 || rect.isEmpty()) return;
    const QImage sprite = roundedRectGlow(rect.size(), radius, color, blur, spread, spriteDpr(painter));
    const qreal margin = glowOutset(blur, spread);
    drawWithOpacity(painter, rect.topLeft() - QPointF(margin, margin), sprite, opacity);
}

QImage GlowCache::ellipseGlow(QSizeF size, const QColor& color, qreal blur, qreal spread,
                              qreal dpr) {
    const QString key = "el/" + num(size.width()) + 'x' + num(size.height()) + '/' +
                        colourKey(color) + '/' + num(blur) + '/' + num(spread) + '/' + num(dpr);
    if (QImage hit = lookup(key); !hit.isNull()) return hit;
    const qreal margin = glowOutset(blur, spread);
    const qreal grow = std::max<qreal>(0.0, spread);
    return store(key, shapeSprite(size, margin, sigmaForBlurRadius(blur), dpr, [&](QPainter& p) {
                     p.setBrush(color);
                     p.drawEllipse(QRectF(margin - grow, margin - grow, size.width() + 2 * grow,
                                          size.height() + 2 * grow));
                 }));
}

void GlowCache::drawEllipseGlow(QPainter& painter, const QRectF& rect, const QColor& color,
                                qreal blur, qreal spread, qreal opacity) {
    if (opacity <= 0.0 || rect.isEmpty()) return;
    const QImage sprite = ellipseGlow(rect.size(), color, blur, spread, spriteDpr(painter));
    const qreal margin = glowOutset(blur, spread);
    drawWithOpacity(painter, rect.topLeft() - QPointF(margin, margin), sprite, opacity);
}

QImage GlowCache::blurredDisc(qreal radius, const QColor& color, qreal sigma, qreal dpr) {
    const QString key = "disc/" + num(radius) + '/' + colourKey(color) + '/' + num(sigma) + '/' + num(dpr);
    if (QImage hit = lookup(key); !hit.isNull()) return hit;
    const qreal margin = blurMargin(sigma);
    return store(key, shapeSprite(QSizeF(2 * radius, 2 * radius), margin, sigma, dpr, [&](QPainter& p) {
                     p.setBrush(color);
                     p.drawEllipse(QPointF(margin + radius, margin + radius), radius, radius);
                 }));
}

void GlowCache::drawBlurredDisc(QPainter& painter, QPointF centre, qreal radius,
                                const QColor& color, qreal sigma, qreal opacity) {
    if (opacity <= 0.0 || radius <= 0.0) return;
    const QImage sprite = blurredDisc(radius, color, sigma, spriteDpr(painter));
    // Half the sprite's side, which puts the disc's middle on centre: radius 10 and sigma 4 give
    // 10 + 12 = 22.
    const qreal half = radius + blurMargin(sigma);
    drawWithOpacity(painter, centre - QPointF(half, half), sprite, opacity);
}

QImage GlowCache::radialGlow(qreal radius, const QColor& color, qreal sigma, qreal dpr) {
    const QString key = "radial/" + num(radius) + '/' + colourKey(color) + '/' + num(sigma) + '/' + num(dpr);
    if (QImage hit = lookup(key); !hit.isNull()) return hit;
    const qreal margin = blurMargin(sigma);
    return store(key, shapeSprite(QSizeF(2 * radius, 2 * radius), margin, sigma, dpr, [&](QPainter& p) {
                     const QPointF c(margin + radius, margin + radius);
                     QRadialGradient g(c, radius);
                     QColor clear = color;
                     clear.setAlpha(0);
                     g.setColorAt(0.0, color);
                     // The fade reaches zero alpha at the rim; the blur then carries some colour
                     // past radius into the margin.
                     g.setColorAt(1.0, clear);
                     p.setBrush(g);
                     p.drawEllipse(c, radius, radius);
                 }));
}

void GlowCache::drawRadialGlow(QPainter& painter, QPointF centre, qreal radius,
                               const QColor& color, qreal sigma, qreal opacity) {
    if (opacity <= 0.0 || radius <= 0.0) return;
    const QImage sprite = radialGlow(radius, color, sigma, spriteDpr(painter));
    const qreal half = radius + blurMargin(sigma);
    drawWithOpacity(painter, centre - QPointF(half, half), sprite, opacity);
}

QImage GlowCache::blurredLine(qreal length, qreal width, const QGradientStops& stops, qreal sigma,
                              qreal dpr) {
    const QString key = "line/" + num(length) + '/' + num(width) + '/' + stopsKey(stops) + '/' +
                        num(sigma) + '/' + num(dpr);
    if (QImage hit = lookup(key); !hit.isNull()) return hit;
    // The shape passed below has no height, so the margin alone must hold half the stroke and its
    // round caps. Length 200, width 6 and sigma 4 give a margin of 15 and a 230x30 sprite.
    const qreal margin = width / 2 + blurMargin(sigma);
    return store(key, shapeSprite(QSizeF(length, 0.0), margin, sigma, dpr, [&](QPainter& p) {
                     QLinearGradient g(QPointF(margin, 0), QPointF(margin + length, 0));
                     g.setStops(stops);
                     QPen pen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap);
                     p.setPen(pen);
                     p.drawLine(QPointF(margin, margin), QPointF(margin + length, margin));
                 }));
}

void GlowCache::drawBlurredLine(QPainter& painter, QPointF from, QPointF to, qreal width,
                                const QGradientStops& stops, qreal sigma, qreal opacity) {
    const QLineF line(from, to);
    if (opacity <= 0.0 || line.length() <= 0.0) return;
    // Whole lengths let a line whose length changes slightly reuse a sprite. The scale below makes
    // up the difference: 200.4 is drawn from a 200 sprite stretched by 1.002.
    const qreal length = std::round(line.length());
    const QImage sprite = blurredLine(length, width, stops, sigma, spriteDpr(painter));
    const qreal margin = width / 2 + blurMargin(sigma);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(from);
    // QLineF measures angles counter-clockwise while the painter turns clockwise, hence the minus.
    // The scale comes after the turn so that it stretches along the line, not along the painter's
    // former x axis.
    painter.rotate(-line.angle());
    painter.scale(line.length() / length, 1.0);
    // The line starts at (margin, margin) in the sprite, so this shift puts that point on from.
    drawWithOpacity(painter, QPointF(-margin, -margin), sprite, opacity);
    painter.restore();
}

}  // namespace vorela::paint
