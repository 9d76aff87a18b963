#include "modules/challenge_wheel/screens/wheel_scene_painter.h"

#include <QConicalGradient>
#include <QFuture>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/challenge_wheel/wheel_spin.h"
#include "modules/live_kit/easing.h"
#include "ui/kit/text_block.h"
#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/sprite_within.h"

namespace vorela {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;
constexpr int kParticles = 34;

double degrees(double radians) { return radians * 180.0 / kPi; }

QColor withAlpha(QRgb rgb, double alpha) { return palette::color(rgb, std::min(1.0, alpha)); }

// A transparent square picture of `side` logical pixels at dpr, for sprites.
QImage blankSprite(double side, qreal dpr) {
    const int px = qMax(1, int(std::ceil(side * dpr)));
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

// A soft square sprite of `side` logical pixels: `draw` paints it (in
// logical pixels) at a reduced size, which is blurred by `sigma` and
// enlarged once. Soft glows look the same and cost a fraction of painting
// and blurring them at full size.
template <typename Draw>
QImage softSprite(double side, double sigma, qreal dpr, int minimumReduction, Draw draw) {
    const int shrink = std::max(minimumReduction, paint::blurReduction(sigma * dpr));
    const int full = qMax(1, int(std::ceil(side * dpr)));
    const int small = qMax(1, int(std::ceil(double(full) / shrink)));
    QImage work(small, small, QImage::Format_ARGB32_Premultiplied);
    work.fill(Qt::transparent);
    {
        QPainter p(&work);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(double(small) / side, double(small) / side);
        draw(p);
    }
    paint::blurInPlace(work, sigma * dpr * small / full);
    QImage result = small == full ? work : paint::resizedSmooth(work, QSize(full, full));
    result.setDevicePixelRatio(dpr);
    return result;
}

// The frame picture, decoded once and then shared through Qt's pixmap cache
// by every spin screen opened afterwards.
QImage framePicture() {
    const QString path = QStringLiteral(":/assets/images/wheel_frame.png");
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture) && picture.load(path)) QPixmapCache::insert(path, picture);
    return picture.toImage();
}

// Runs `draw` with the painter's own growth undone, so sprites drawn in it
// are copied at their size instead of resampled; `draw` gets the growth to
// place them where they belong. The stage grows by at most 2.5 %, which
// nobody sees in light this soft.
template <typename Draw>
void withoutGrowth(QPainter& p, Draw draw) {
    const double grown = std::hypot(p.worldTransform().m11(), p.worldTransform().m12());
    if (grown <= 0) return;
    p.save();
    p.scale(1 / grown, 1 / grown);
    draw(grown);
    p.restore();
}

// The two thin circles of the portal, as fractions of its radius: the
// first lies just outside the outer ring, the second just inside the inner.
constexpr double kCircles[2] = {0.49, 0.36};

double circleReach(double scale) { return 0.55 * scale + 2; }

// One turning ring of the portal: its radius, stroke and softness, and the
// thin circle beside it, which is painted into the ring's picture (a circle
// looks the same however it is turned).
struct RingShape {
    double radius, stroke, sigma, circle, circleReach;
    // How far from the circle the soft stroke can reach (the sprite's margin).
    double reach() const { return stroke + 3 * sigma + 2; }
    // How far from the centre the ring and its circle can reach.
    double outer() const { return std::max(radius + reach(), circle + circleReach); }
};

RingShape ringShape(int ring, bool spinning, double scale) {
    const double R = WheelScenePainter::kPortal * scale;
    return {(ring == 0 ? 0.46 : 0.41) * R, (ring == 0 ? (spinning ? 5.2 : 4.0) : (spinning ? 4.8 : 3.6)) * scale,
            2 * scale, kCircles[ring] * R, circleReach(scale)};
}

void drawCentred(QPainter& p, const QImage& sprite, QPointF centre, double opacity = 1.0) {
    const QSizeF size = QSizeF(sprite.size()) / sprite.devicePixelRatio();
    const double old = p.opacity();
    p.setOpacity(old * opacity);
    paint::blitImage(p, centre - QPointF(size.width() / 2, size.height() / 2), sprite);
    p.setOpacity(old);
}

// Whether anything within `reach` of `at` (the painter's coordinates) lands
// on the painter's picture: a band of rows skips the small shapes that only
// the other bands show.
bool reaches(const QPainter& p, QPointF at, double reach) {
    const auto* image = dynamic_cast<const QImage*>(p.device());
    if (!image) return true;
    const QRectF area = p.deviceTransform().mapRect(QRectF(at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)));
    return area.intersects(QRectF(0, 0, image->width(), image->height()));
}

}  // namespace

// The ring of the frame picture that is fully opaque, around the portal's
// centre in the stage's units: nothing painted before the frame shows
// there. Drawn in by a few device pixels for smoothing and rounding; empty
// when nothing is left out.
struct WheelScenePainter::Hidden {
    double inner = 0;
    double outer = 0;

    // Narrows the band [from, to] of a ring by what the frame hides.
    void trim(double& from, double& to) const {
        if (outer <= inner) return;
        if (from >= inner && from < outer) from = outer;
        if (to > inner && to <= outer) to = inner;
    }
};

WheelScenePainter::WheelScenePainter()
    : frame_(framePicture(), paint::FittedPicture::Fit::contain), glows_(96) {}

void WheelScenePainter::setOptions(const QStringList& options) {
    if (options == options_) return;
    options_ = options;
    wheel_ = QImage();
}

void WheelScenePainter::paintWheel(QPainter& p, const QStringList& options, double size) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double r = size / 2;
    const QPointF c(r, r);
    const QRectF box(0, 0, size, size);
    const int n = int(options.size());
    if (n == 0) {
        p.setPen(QPen(QColor(255, 255, 255, 38), 2));
        p.setBrush(QColor(0, 0, 0, 89));
        p.drawEllipse(box.adjusted(1, 1, -1, -1));
        p.setPen(Qt::white);
        p.setFont(robotoFont(14, QFont::Bold));
        p.drawText(box, Qt::AlignCenter, QStringLiteral("Sin opciones"));
        return;
    }
    const double s = kTwoPi / n;
    for (int i = 0; i < n; ++i) {
        // Screen angles grow clockwise; Qt's arc angles grow counter-clockwise.
        const double start = i * s - kPi / 2;
        QPainterPath slice;
        slice.moveTo(c);
        slice.arcTo(box, -degrees(start), -degrees(s));
        slice.closeSubpath();
        p.fillPath(slice, QColor::fromRgba(wheel::segmentColour(i, n)));
        p.strokePath(slice, QPen(QColor(255, 255, 255, 38), 2));
    }
    const QFont font = robotoFont(11, QFont::Bold);
    const double lineHeight = QFontMetricsF(font).lineSpacing();
    p.setPen(Qt::white);
    for (int i = 0; i < n; ++i) {
        const double m = i * s + s / 2 - kPi / 2;
        // The label runs along the tangent at 0.63 r: it may be as wide as
        // the slice is at the label's inner edge, so labels never overlap.
        int maxLines = 2;
        double width = 0.45 * r;
        if (n > 1) {
            const double halfChord = std::sin(std::min(s, kPi) / 2);
            for (; maxLines >= 1; --maxLines) {
                const double inner = 0.63 * r - maxLines * lineHeight / 2;
                width = std::min(0.45 * r, 2 * inner * halfChord - 4);
                if (width >= 2 * lineHeight) break;
            }
            if (maxLines < 1) continue;  // too narrow for any text
        }
        const TextBlock block = layoutTextBlock(options[i], labelFont(options[i], font, width), width, maxLines);
        p.save();
        p.translate(c + QPointF(std::cos(m), std::sin(m)) * 0.63 * r);
        p.rotate(degrees(m + kPi / 2));
        paintTextBlock(p, block, QPointF(-width / 2, -block.height() / 2), width, Qt::AlignHCenter);
        p.restore();
    }
    p.setPen(QPen(QColor(255, 255, 255, 46), 2));
    p.setBrush(QColor(0x0A, 0x0A, 0x16));
    p.drawEllipse(c, 0.18 * r, 0.18 * r);
}

QFont WheelScenePainter::labelFont(const QString& label, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    double longest = 0;
    for (const QString& word : label.split(u' ', Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    QFont result = font;
    if (longest > width && longest > 0)
        result.setPixelSize(std::max(8, int(std::floor(font.pixelSize() * width / longest))));
    return result;
}

const QImage& WheelScenePainter::wheelImage(double scale, qreal dpr) {
    if (wheel_.isNull() || wheelScale_ != scale || wheelDpr_ != dpr) {
        const double side = kWheel * scale;
        wheel_ = blankSprite(side, dpr);
        QPainter p(&wheel_);
        p.scale(scale, scale);
        paintWheel(p, options_, kWheel);
        wheelScale_ = scale;
        wheelDpr_ = dpr;
        ++wheelBuilds_;
    }
    return wheel_;
}

void WheelScenePainter::prepare(double scale, qreal dpr, const Frame& f) {
    const Prepared wanted{scale, dpr, f.spinning, f.capture, paintsFloatingGlow_};
    if (wanted == prepared_) {
        wheelImage(scale, dpr);
        return;
    }
    // The pictures do not depend on each other: they are made at once on
    // the pool's threads, where Qt runs every fill inline, while the wheel
    // and its labels are laid out here (text is drawn on this thread only).
    QList<QFuture<void>> builds;
    const auto build = [&](auto make) { builds << QtConcurrent::run(QThreadPool::globalInstance(), make); };
    build([=, this] {
        for (int ring = 0; ring < 2; ++ring) ringSprite(ring, f.spinning, scale, dpr);
    });
    build([=, this] { frame_.scaledFor(QSizeF(kStage * scale, kStage * scale), dpr); });
    if (!f.capture) {
        if (paintsFloatingGlow_) build([=, this] { floatingGlowSprite(f.spinning, scale, dpr); });
        build([=, this] {
            auraSprite(f.spinning, scale, dpr);
            baseGlowSprite(f.spinning, scale, dpr);
        });
    }
    wheelImage(scale, dpr);
    for (QFuture<void>& done : builds) done.waitForFinished();
    prepared_ = wanted;
}

WheelScenePainter::Hidden WheelScenePainter::hiddenArea(double dpr, double grow, double frameHalf) const {
    if (!skipsHidden_) return {};
    // The frame is resampled (a device pixel or two of smoothing), and its
    // corner is rounded to a whole pixel.
    const double pixel = 1 / (dpr * grow);
    return {kFrameOpaqueFrom * frameHalf + 0.5 + 3 * pixel, kFrameOpaqueTo * frameHalf - 0.5 - 3 * pixel};
}

void WheelScenePainter::paint(QPainter& p, QPointF centre, double scale, const Frame& f) {
    const qreal dpr = paint::spriteDpr(p);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double w = std::sin(kTwoPi * f.floatClock);
    const double bob = (f.spinning ? 2.0 : 7.0) * w * scale;
    const double grow = 1 + (f.spinning ? 0.01 : 0.025) * w;
    const double stage = kStage * scale;
    const QImage& frame = frame_.scaledFor(QSizeF(stage, stage), dpr);
    const QSizeF frameSize = frame.deviceIndependentSize();
    const double frameHalf = std::min(frameSize.width(), frameSize.height()) / 2;
    // The rings are not painted where the frame's opaque ring covers them.
    const Hidden hidden = hiddenArea(dpr, grow, frameHalf);

    if (!f.capture && paintsFloatingGlow_) paintFloatingGlows(p, centre, scale, f);
    p.translate(centre + QPointF(0, bob));
    p.scale(grow, grow);
    paintPortal(p, scale, f, hidden);

    const QImage& wheel = wheelImage(scale, dpr);
    p.save();
    p.translate(0, -kWheelLift * scale);
    p.rotate(degrees(f.angle));
    // The wheel is a disc: its picture's corners are not drawn. The picture
    // has whole pixels; it is fitted to the wheel's exact size.
    const double side = kWheel * scale;
    const double fit = side / wheel.deviceIndependentSize().width();
    p.scale(fit, fit);
    const double half = side / 2 / fit;
    paint::drawSpriteWithin(p, wheel, QPointF(-half, -half), paint::ringArea(QPointF(0, 0), 0, half + 3));
    p.restore();

    // The frame picture is empty in the middle, where the wheel shows, and
    // in its corners: only the ring between is drawn.
    paint::drawSpriteWithin(p, frame, QPointF(std::round(-frameSize.width() / 2), std::round(-frameSize.height() / 2)),
                            paint::ringArea(QPointF(0, 0), kFrameHole * frameHalf, kFrameRim * frameHalf));
    if (f.burst > 0) paintParticles(p, QPointF(0, 0), scale, f.burst);
    p.restore();
}

QImage WheelScenePainter::floatingGlow(double scale, qreal ratio, const Frame& f) {
    return f.capture ? QImage() : floatingGlowSprite(f.spinning, scale, ratio);
}

void WheelScenePainter::paintFloatingGlows(QPainter& p, QPointF centre, double scale, const Frame& f) {
    drawCentred(p, floatingGlowSprite(f.spinning, scale, paint::spriteDpr(p)), centre);
}

// The three wide glows of the 245 px circle, blurred and laid over each
// other at a reduced size and enlarged once per state: one blit per frame
// instead of three screen-sized ones.
const QImage& WheelScenePainter::floatingGlowSprite(bool spinning, double scale, qreal dpr) {
    Sprite& s = floating_[spinning];
    if (s.stale(scale, dpr)) {
        const bool on = spinning;
        const struct {
            QRgb colour;
            double blur, spread, opacity;
        } glows[3] = {{palette::brandPink, on ? 90.0 : 65.0, on ? 22.0 : 12.0, on ? 0.34 : 0.22},
                      {palette::cyan, on ? 110.0 : 80.0, on ? 24.0 : 14.0, on ? 0.30 : 0.20},
                      {palette::violet, on ? 120.0 : 90.0, on ? 18.0 : 8.0, on ? 0.24 : 0.14}};
        const double d = 245 * scale;
        // Blurs this wide (sigmas of 40 to 150 pixels) are smooth at any
        // sampling finer than a quarter of a sigma: the layers are blurred
        // with sigmas of about four of their own pixels.
        double outset = 0;
        double sigma = 1e9;
        for (const auto& g : glows) {
            outset = std::max(outset, paint::GlowCache::glowOutset(g.blur * scale, g.spread * scale));
            sigma = std::min(sigma, paint::sigmaForBlurRadius(g.blur * scale) * dpr);
        }
        const int shrink = std::max(1, int(sigma / 4));
        const double side = d + 2 * outset;
        const int full = qMax(1, int(std::ceil(side * dpr)));
        const int small = qMax(1, int(std::ceil(double(full) / shrink)));
        const double toSmall = double(small) / side;
        QImage sum(small, small, QImage::Format_ARGB32_Premultiplied);
        sum.fill(Qt::transparent);
        QPainter sp(&sum);
        for (const auto& g : glows) {
            QImage layer(small, small, QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
            {
                QPainter lp(&layer);
                lp.setRenderHint(QPainter::Antialiasing);
                lp.scale(toSmall, toSmall);
                lp.setPen(Qt::NoPen);
                lp.setBrush(palette::color(g.colour));
                const double r = d / 2 + g.spread * scale;
                lp.drawEllipse(QPointF(side / 2, side / 2), r, r);
            }
            paint::blurInPlace(layer, paint::sigmaForBlurRadius(g.blur * scale) * dpr * small / full);
            sp.setOpacity(g.opacity);
            sp.drawImage(0, 0, layer);
        }
        sp.end();
        s.image = paint::resizedSmooth(sum, QSize(full, full));
        s.image.setDevicePixelRatio(dpr);
        s.builtFor(scale, dpr);
    }
    return s.image;
}

const QImage& WheelScenePainter::auraSprite(bool spinning, double scale, qreal dpr) {
    Sprite& s = aura_[spinning];
    if (s.stale(scale, dpr)) {
        const double R = kPortal * scale, k1 = spinning ? 1.35 : 1.0;
        const double sigma = 24 * scale;
        const double side = 2 * (0.6 * R + 3 * sigma);
        s.image = softSprite(side, sigma, dpr, 1, [&](QPainter& p) {
            const QPointF c(side / 2, side / 2);
            QRadialGradient g(c, 0.6 * R);
            g.setColorAt(0, withAlpha(palette::brandPink, 0.2 * k1));
            g.setColorAt(0.5, withAlpha(palette::cyan, 0.14 * k1));
            g.setColorAt(1, Qt::transparent);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c, 0.56 * R, 0.56 * R);
        });
        s.builtFor(scale, dpr);
    }
    return s.image;
}

const QImage& WheelScenePainter::ringSprite(int ring, bool spinning, double scale, qreal dpr) {
    Sprite& s = rings_[ring][spinning];
    if (s.stale(scale, dpr)) {
        const double k1 = spinning ? 1.35 : 1.0;
        const RingShape shape = ringShape(ring, spinning, scale);
        const auto [radius, stroke, sigma, circle, circleReach] = shape;
        const double side = 2 * shape.outer();
        // The ring is soft already: painted at half size (a quarter of the
        // pixels) on large stages, where its stroke stays several pixels wide.
        s.image = softSprite(side, sigma, dpr, stroke * dpr >= 6 ? 2 : 1, [&](QPainter& p) {
            const QPointF c(side / 2, side / 2);
            // The sweep runs clockwise from 3 o'clock; Qt's conical gradient
            // runs counter-clockwise, so the stops are mirrored.
            QConicalGradient g(c, 0);
            const QRgb colour = ring == 0 ? palette::brandPink : palette::cyan;
            const double stops[6] = {0, ring == 0 ? 0.18 : 0.22, ring == 0 ? 0.34 : 0.42, ring == 0 ? 0.38 : 0.46,
                                     ring == 0 ? 0.46 : 0.55, 1};
            const QColor colours[6] = {Qt::transparent,
                                       withAlpha(colour, (ring == 0 ? 0.08 : 0.1) * k1),
                                       withAlpha(colour, (ring == 0 ? 0.85 : 0.8) * k1),
                                       withAlpha(0xFFFFFFFF, (ring == 0 ? 0.5 : 0.45) * k1),
                                       withAlpha(colour, (ring == 0 ? 0.35 : 0.32) * k1),
                                       Qt::transparent};
            for (int i = 0; i < 6; ++i) g.setColorAt(1.0 - stops[i], colours[i]);
            p.setPen(QPen(QBrush(g), stroke, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, radius, radius);
        });
        // The thin circle stays sharp: it is drawn over the softened ring.
        QPainter p(&s.image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(0xFFFFFFFF, spinning ? 0.16 : 0.10), 1.1 * scale));
        p.drawEllipse(QPointF(side / 2, side / 2), circle, circle);
        p.end();
        s.visible = paint::visibleAnnulus(s.image);
        s.builtFor(scale, dpr);
    }
    return s.image;
}

const QImage& WheelScenePainter::baseGlowSprite(bool spinning, double scale, qreal dpr) {
    Sprite& s = baseGlow_[spinning];
    if (s.stale(scale, dpr)) {
        const double R = kPortal * scale, k2 = spinning ? 1.45 : 1.0;
        const double sigma = 18 * scale;
        const double w = 0.16 * R, h = 0.72 * R;
        const double side = h + 6 * sigma;
        s.image = softSprite(side, sigma, dpr, 1, [&](QPainter& p) {
            const QPointF c(side / 2, side / 2);
            QRadialGradient g(c, 0.5);
            g.setCoordinateMode(QGradient::ObjectMode);
            g.setCenter(0.5, 0.5);
            g.setFocalPoint(0.5, 0.5);
            g.setColorAt(0, withAlpha(0xFFFFFFFF, 0.2 * k2));
            g.setColorAt(0.33, withAlpha(palette::brandPink, 0.28 * k2));
            g.setColorAt(0.66, withAlpha(palette::cyan, 0.14 * k2));
            g.setColorAt(1, Qt::transparent);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c, w / 2, h / 2);
        });
        s.builtFor(scale, dpr);
    }
    return s.image;
}

void WheelScenePainter::paintPortal(QPainter& p, double scale, const Frame& f, const Hidden& hidden) {
    const qreal dpr = paint::spriteDpr(p);
    const QPointF c(0, 0);
    const double R = kPortal * scale;
    const double v = f.portalClock;
    const bool on = f.spinning;
    const double k2 = on ? 1.45 : 1.0;
    const double wave = std::sin(kTwoPi * v);

    // The wide soft glows are copied at their size; their centres still
    // move with the stack.
    const auto unscaled = [&](const QImage& sprite, QPointF at, double opacity) {
        withoutGrowth(p, [&](double grown) { drawCentred(p, sprite, at * grown, opacity); });
    };
    if (!f.capture) unscaled(auraSprite(on, scale, dpr), c, 0.5 + 0.25 * (wave + 1));
    // The rings (each with its thin circle) are narrow: only the band where
    // each one shows is drawn, not the whole turning square around it, and
    // not what the frame hides of it.
    for (int ring = 0; ring < 2; ++ring) {
        const QImage& sprite = ringSprite(ring, on, scale, dpr);
        double inner = rings_[ring][on].visible.inner, outer = rings_[ring][on].visible.outer;
        hidden.trim(inner, outer);
        const double half = sprite.width() / sprite.devicePixelRatio() / 2;
        p.save();
        p.translate(c);
        p.rotate(degrees((ring == 0 ? 1 : -1) * kTwoPi * v));
        paint::drawSpriteWithin(p, sprite, QPointF(-half, -half), paint::ringArea(QPointF(0, 0), inner, outer));
        p.restore();
    }
    const int count = on ? 22 : 14;
    const double maxG = 2.8 * scale;
    // How far a dot's glow reaches, with room for the stack's growth.
    const double dotReach = 1.05 * (2.8 * maxG + paint::blurMargin(6 * scale)) + 2;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double cycle = double(i) / count + v;
        const double w = std::sin(kTwoPi * cycle);
        const double angle = kTwoPi * cycle;
        const double distance = (0.4 + 0.035 * w) * R;
        const double g = std::abs(2 + 0.8 * w) * scale;
        const QPointF at = c + QPointF(std::cos(angle), std::sin(angle)) * distance;
        if (!reaches(p, at, dotReach)) continue;
        // A dot's glow grows with the dot, in steps of a sixteenth of the
        // largest size, each a sprite of its own copied as it is.
        const double step = std::max(1.0, std::round(16 * g / maxG)) / 16;
        const QColor colour = palette::color(i % 2 == 0 ? palette::brandPink : palette::cyan);
        const QImage glow = glows_.blurredDisc(2.8 * maxG * step, colour, 6 * scale * step, dpr);
        withoutGrowth(p, [&](double grown) { drawCentred(p, glow, at * grown, std::min(1.0, 0.32 * k2)); });
        p.setBrush(withAlpha(0xFFFFFFFF, std::min(1.0, 0.8 * k2)));
        p.drawEllipse(at, g, g);
    }
    if (!f.capture) unscaled(baseGlowSprite(on, scale, dpr), c + QPointF(0, 0.42 * R), 0.6 + 0.2 * (wave + 1));
}

void WheelScenePainter::paintParticles(QPainter& p, QPointF c, double scale, double progress) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < kParticles; ++i) {
        const double delay = 0.035 * (i % 7);
        const double local = std::clamp(progress - delay, 0.0, 1.0);
        if (local <= 0) continue;
        const double angle = i * kTwoPi / kParticles;
        const double distance = (70 + 18 * (i % 5)) * scale;
        const double radius = ((i % 4) + 2.5) * scale;
        const QRgb colour = i % 5 == 0 ? 0xFFFFFFFF : i % 3 == 0 ? palette::cyan
                                                  : i % 2 == 1 ? palette::brandPink
                                                               : palette::violet;
        const double travel = live::easeOutCubic(local);
        const double fade = 1 - local;
        const QPointF at = c + QPointF(std::cos(angle), std::sin(angle)) * distance * travel;
        if (!reaches(p, at, 1.05 * (2.5 * radius + paint::blurMargin(7 * scale)) + 2)) continue;
        withoutGrowth(p, [&](double grown) {
            glows_.drawBlurredDisc(p, at * grown, 2.5 * radius, palette::color(colour), 7 * scale, 0.32 * fade);
        });
        p.setBrush(palette::color(colour, fade));
        p.drawEllipse(at, radius, radius);
    }
}

}  // namespace vorela
