#pragma once

#include <QColor>
#include <QGradientStops>
#include <QHash>
#include <QMutex>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

namespace vorela::paint {

// Pre-blurred glow and shadow sprites, built once per set of parameters and
// reused on every frame. Each painter or widget that draws glows owns one
// cache (there is no shared instance); the cache keeps at most `capacity`
// sprites and forgets the oldest beyond that.
//
// Blur conventions:
//  - `blur` + `spread` (rounded rectangles, ellipses) follow box-shadow
//    rules: the shape grows by `spread` on every side and is softened by a
//    blur radius `blur` (Gaussian sigma = 0.57735 * blur + 0.5). Example: a
//    "pink glow, blur 34, spread 1.8" around a card is
//      cache.drawRoundedRectGlow(p, cardRect, 24, pink, 34, 1.8, opacity);
//  - `sigma` (discs, radial glows, lines) is the Gaussian sigma itself.
//
// Every image returned is premultiplied ARGB32 with device pixel ratio
// `dpr`; its top-left corner lies `margin` logical pixels above and left of
// the shape's own top-left corner (see the comment on each function).
// The draw* helpers pick the dpr of the painter's device, place the sprite
// and apply `opacity` through the painter, so a pulsing glow reuses one
// sprite at every opacity.
class GlowCache {
public:
    explicit GlowCache(int capacity = 48);

    // Shadow of a rounded rectangle of `size` with corner `radius`. The
    // sprite's margin is spread + 3 sigma, i.e. glowOutset(blur, spread).
    QImage roundedRectGlow(QSizeF size, qreal radius, const QColor& color, qreal blur,
                           qreal spread, qreal dpr = 1.0);
    void drawRoundedRectGlow(QPainter& painter, const QRectF& rect, qreal radius,
                             const QColor& color, qreal blur, qreal spread,
                             qreal opacity = 1.0);

    // Shadow of an ellipse filling `size`; same margin as roundedRectGlow.
    QImage ellipseGlow(QSizeF size, const QColor& color, qreal blur, qreal spread,
                       qreal dpr = 1.0);
    void drawEllipseGlow(QPainter& painter, const QRectF& rect, const QColor& color,
                         qreal blur, qreal spread, qreal opacity = 1.0);

    // A solid disc of `radius` blurred by `sigma`; the sprite is square,
    // 2 * (radius + 3 sigma) wide, centred on the disc.
    QImage blurredDisc(qreal radius, const QColor& color, qreal sigma, qreal dpr = 1.0);
    void drawBlurredDisc(QPainter& painter, QPointF centre, qreal radius, const QColor& color,
                         qreal sigma, qreal opacity = 1.0);

    // A disc whose radial gradient runs from `color` at the centre to
    // transparent at `radius`, blurred by `sigma`; centred square sprite.
    QImage radialGlow(qreal radius, const QColor& color, qreal sigma, qreal dpr = 1.0);
    void drawRadialGlow(QPainter& painter, QPointF centre, qreal radius, const QColor& color,
                        qreal sigma, qreal opacity = 1.0);

    // A horizontal line `length` long and `width` wide with round caps,
    // coloured along its length by `stops` (0 = start, 1 = end) and blurred
    // by `sigma`. In the sprite the line starts at (margin, margin + width/2
    // ... centre row) where margin = width / 2 + 3 sigma.
    QImage blurredLine(qreal length, qreal width, const QGradientStops& stops, qreal sigma,
                       qreal dpr = 1.0);
    // Draws blurredLine from `from` to `to` (rotated as needed).
    void drawBlurredLine(QPainter& painter, QPointF from, QPointF to, qreal width,
                         const QGradientStops& stops, qreal sigma, qreal opacity = 1.0);

    // How far a roundedRectGlow/ellipseGlow sprite reaches past its shape.
    static qreal glowOutset(qreal blur, qreal spread);

    int spriteCount() const;
    void clear();

private:
    QImage lookup(const QString& key) const;
    QImage store(const QString& key, const QImage& image);

    int capacity_;
    // Several threads may paint from one cache at once (a frame painted in
    // bands); a sprite two of them miss is built twice and kept once.
    mutable QMutex mutex_;
    QHash<QString, QImage> sprites_;
    QStringList order_;
};

// The device pixel ratio sprites for `painter` should be built at: that of
// the device really painted on. A widget rendered into an image (a capture,
// a benchmark) paints on the image, whose ratio may differ from the
// widget's screen.
qreal spriteDpr(const QPainter& painter);

}  // namespace vorela::paint
