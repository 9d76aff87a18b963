#include "ui/decor/neon_scene_painter.h"

#include "core/theme/palette.h"
#include "ui/decor/spark_particle.h"
#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/image_fit.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <numbers>

namespace vorela {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
const QColor kNight = QColor::fromRgba(palette::night);
const QColor kPink = QColor::fromRgba(palette::brandPink);
const QColor kCyan = QColor::fromRgba(palette::cyan);
const QColor kViolet = QColor::fromRgba(palette::violet);

constexpr double kNebulaSigma = 22.0;
constexpr double kBeamSigma = 5.0;
constexpr double kBeamSwing = 40.0;
constexpr double kSparkGlowSigma = 5.0;
constexpr double kTrailWidth = 2.4;
constexpr double kTrailSigma = 3.0;
constexpr double kHeadGlowRadius = 7.0;
constexpr double kHeadGlowSigma = 8.0;
constexpr double kHeadCoreRadius = 2.8;

struct Beam {
    QColor colour;
    double peak;   // opacity in the middle of the area
    double width;
    QPointF from;  // fractions of the area
    QPointF to;
};
// The three drifting nebula discs: colour, opacity and radius (a fraction of
// the area's width).
struct Nebula {
    QColor colour;
    double opacity;
    double radius;
};
const Nebula kNebulae[3] = {{kPink, 0.16, 0.45}, {kCyan, 0.14, 0.48}, {kViolet, 0.13, 0.42}};

const Beam kPinkBeam{kPink, 0.18, 2.2, {-0.1, 0.25}, {1.1, 0.02}};
const Beam kCyanBeam{kCyan, 0.16, 2.0, {-0.15, 0.78}, {1.2, 0.55}};

// A strip as wide as the area holding one blurred beam at its resting
// height; `top` receives the strip's offset from the area's top.
QImage beamStrip(const Beam& beam, QSize area, qreal dpr, double& top) {
    const double w = area.width(), h = area.height();
    const QPointF a(beam.from.x() * w, beam.from.y() * h), b(beam.to.x() * w, beam.to.y() * h);
    const double margin = beam.width / 2 + paint::blurMargin(kBeamSigma);
    top = std::floor(std::min(a.y(), b.y()) - margin);
    const double height = std::ceil(std::abs(a.y() - b.y()) + 2 * margin) + 1;
    // The strip is drawn and blurred at half resolution and enlarged once:
    // a 5-pixel blur hides the difference.
    const QSize full = QSize(area.width(), static_cast<int>(height)) * dpr;
    const qreal scale = dpr / 2.0;
    QImage strip((QSizeF(full) / 2.0).toSize(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    {
        QPainter p(&strip);
        p.scale(scale, scale);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient shade(0, 0, w, 0);  // shaded across the whole area
        shade.setColorAt(0.0, palette::withAlpha(beam.colour, 0.0));
        shade.setColorAt(0.5, palette::withAlpha(beam.colour, beam.peak));
        shade.setColorAt(1.0, palette::withAlpha(beam.colour, 0.0));
        p.setPen(QPen(QBrush(shade), beam.width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a - QPointF(0, top), b - QPointF(0, top));
    }
    paint::blurInPlace(strip, kBeamSigma * scale);
    QImage result = paint::resizedSmooth(strip, full);
    result.setDevicePixelRatio(dpr);
    return result;
}

}  // namespace

NeonScenePainter::NeonScenePainter(double overlayOpacity)
    : overlayOpacity_(overlayOpacity), sprites_(32) {}

void NeonScenePainter::ensureLayers(QSize area, qreal dpr) {
    if (area == layerSize_ && dpr == layerDpr_ && !backdrop_.isNull()) return;
    layerSize_ = area;
    layerDpr_ = dpr;
    ++layerBuilds_;
    sprites_.clear();
    ground_ = QImage();
    next_ = QImage();
    nextRows_ = 0;
    if (picture_.isNull()) picture_ = QImage(QStringLiteral(":/assets/images/fondo.png"));

    backdrop_ = QImage(area * dpr, QImage::Format_ARGB32_Premultiplied);
    backdrop_.setDevicePixelRatio(dpr);
    backdrop_.fill(kNight);
    {
        QPainter p(&backdrop_);
        const QRectF target(QPointF(0, 0), QSizeF(area));
        if (!picture_.isNull()) {
            const QRectF placed = paint::coverRect(picture_.size(), QRectF(QPointF(0, 0), QSizeF(area * dpr)));
            QImage cover = paint::resizedSmooth(picture_, placed.size().toSize());
            cover.setDevicePixelRatio(dpr);
            p.drawImage(placed.topLeft() / dpr, cover);
        }
        p.fillRect(target, palette::withAlpha(kNight, overlayOpacity_));
    }
    // Opaque, so each frame copies it instead of blending it.
    backdrop_ = backdrop_.convertToFormat(QImage::Format_RGB32);
    nebula_ = QImage((QSizeF(area) * dpr / 2.0).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    nebula_.setDevicePixelRatio(dpr / 2.0);
    pinkBeam_ = beamStrip(kPinkBeam, area, dpr, pinkBeamTop_);
    cyanBeam_ = beamStrip(kCyanBeam, area, dpr, cyanBeamTop_);
}

void NeonScenePainter::paint(QPainter& painter, QSize area, double t) {
    if (area.isEmpty()) return;
    ensureLayers(area, paint::spriteDpr(painter));
    // Painted without prepare() at this clock value: the ground is brought
    // to it at once.
    if (t != preparedAt_ || ground_.isNull()) refreshGround(t, true);
    painter.save();
    paint::blitImage(painter, QPointF(0, 0), ground_);
    paintBeams(painter, t);
    paintSparks(painter, t);
    for (const ShootingStar& star : kShootingStars)
        paintShootingStar(painter, shootingStarAt(star, t, QSizeF(area)));
    painter.restore();
}

void NeonScenePainter::prepare(QSize area, qreal dpr, double t) {
    if (area.isEmpty()) return;
    ensureLayers(area, dpr);
    refreshGround(t, groundAtOnce_);
    groundAtOnce_ = false;
    preparedAt_ = t;
}

QList<QPointF> NeonScenePainter::nebulaCorners(double t) const {
    const double w = layerSize_.width(), h = layerSize_.height();
    const double s = std::sin(kTau * t), c = std::cos(kTau * t);
    const QPointF centres[] = {{(0.15 + 0.04 * s) * w, (0.22 + 0.03 * c) * h},
                               {(0.88 + 0.04 * c) * w, (0.38 + 0.03 * s) * h},
                               {(0.5 + 0.03 * s) * w, (0.82 + 0.02 * c) * h}};
    // Whole layer pixels keep the sprites on the fast blit path.
    const qreal dpr = nebula_.devicePixelRatio();
    QList<QPointF> corners;
    for (int i = 0; i < 3; ++i) {
        const QPointF centre(std::round(centres[i].x() / kNebulaStep) * kNebulaStep,
                             std::round(centres[i].y() / kNebulaStep) * kNebulaStep);
        const double extent = std::round(kNebulae[i].radius * w) + paint::blurMargin(kNebulaSigma);
        corners << QPointF(std::round((centre.x() - extent) * dpr) / dpr, std::round((centre.y() - extent) * dpr) / dpr);
    }
    return corners;
}

void NeonScenePainter::makeGroundRows(QImage& target, const QList<QPointF>& corners, const Halo& halo, int from,
                                      int to) {
    if (to <= from) return;
    // The nebula's layer rows these rows are enlarged from, with a margin
    // for the smoothing; the discs are so soft that half resolution looks
    // the same.
    const int layerFrom = std::max(0, int(std::floor(double(from) * nebula_.height() / target.height())) - 2);
    const int layerTo = std::min(nebula_.height(), int(std::ceil(double(to) * nebula_.height() / target.height())) + 2);
    const qreal layerDpr = nebula_.devicePixelRatio();
    {
        QPainter layer(&nebula_);
        // Qt paints a picture of a ratio under 1 at the scale of its pixels
        // (it never scales a device down): the layer's logical coordinates
        // are scaled here, so the discs and the halo land where they belong
        // and are copied pixel for pixel.
        layer.scale(layerDpr / std::max<qreal>(1, layerDpr), layerDpr / std::max<qreal>(1, layerDpr));
        layer.setClipRect(QRectF(0, layerFrom / layerDpr, nebula_.width() / layerDpr, (layerTo - layerFrom) / layerDpr));
        layer.setCompositionMode(QPainter::CompositionMode_Source);
        layer.fillRect(QRectF(QPointF(0, 0), nebula_.deviceIndependentSize()), Qt::transparent);
        layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const double w = layerSize_.width();
        for (int i = 0; i < 3; ++i) {
            const QColor colour = kNebulae[i].colour;
            const QImage sprite = sprites_.radialGlow(std::round(kNebulae[i].radius * w), colour, kNebulaSigma, layerDpr);
            layer.setOpacity(kNebulae[i].opacity);
            layer.drawImage(corners[i], sprite);
        }
        if (!halo.isNull()) {
            layer.setOpacity(1);
            layer.setRenderHint(QPainter::SmoothPixmapTransform);
            paint::blitImage(layer, halo.topLeft, halo.picture);
        }
    }
    // The backdrop's rows, and the nebula enlarged over them.
    for (int y = from; y < to; ++y)
        std::memcpy(target.scanLine(y), backdrop_.constScanLine(y), size_t(backdrop_.bytesPerLine()));
    QImage rows(target.bits() + from * target.bytesPerLine(), target.width(), to - from, target.bytesPerLine(),
                target.format());
    const qreal dpr = target.devicePixelRatio();
    rows.setDevicePixelRatio(dpr);
    QPainter g(&rows);
    g.translate(0, -from / dpr);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRectF(QPointF(0, 0), QSizeF(layerSize_)), nebula_);
}

void NeonScenePainter::refreshGround(double t, bool atOnce) {
    const QList<QPointF> wanted = nebulaCorners(t);
    // A halo that appears or goes would otherwise be missing, or shown where
    // it no longer belongs, until the new ground is whole.
    if (atOnce || ground_.isNull() || groundHalo_.isNull() != halo_.isNull()) {
        if (!ground_.isNull() && wanted == groundCorners_ && groundHalo_ == halo_) return;
        if (ground_.isNull()) {
            ground_ = QImage(backdrop_.size(), backdrop_.format());
            ground_.setDevicePixelRatio(backdrop_.devicePixelRatio());
            // The picture the next ground is made in, filled now: a fresh
            // screen-sized picture costs its first writer a page fault per
            // page, and that writer would be a frame.
            next_ = QImage(backdrop_.size(), backdrop_.format());
            next_.setDevicePixelRatio(backdrop_.devicePixelRatio());
            next_.fill(Qt::black);
        }
        nextRows_ = 0;  // a ground in the making shares the nebula's layer
        makeGroundRows(ground_, wanted, halo_, 0, ground_.height());
        groundCorners_ = wanted;
        groundHalo_ = halo_;
        ++groundBuilds_;
        return;
    }
    // A ground in the making for another halo is started again.
    if (nextRows_ > 0 && !(nextHalo_ == halo_)) nextRows_ = 0;
    if (nextRows_ == 0) {
        if (wanted == groundCorners_ && groundHalo_ == halo_) return;
        nextCorners_ = wanted;
        nextHalo_ = halo_;
        if (next_.size() != ground_.size()) {
            next_ = QImage(ground_.size(), ground_.format());
            next_.setDevicePixelRatio(ground_.devicePixelRatio());
        }
    }
    const int to = std::min(next_.height(), nextRows_ + kGroundRowsPerFrame);
    makeGroundRows(next_, nextCorners_, nextHalo_, nextRows_, to);
    nextRows_ = to;
    if (nextRows_ < next_.height()) return;
    std::swap(ground_, next_);
    groundCorners_ = nextCorners_;
    groundHalo_ = nextHalo_;
    nextRows_ = 0;
    ++groundBuilds_;
}

void NeonScenePainter::paintBeams(QPainter& painter, double t) {
    const double d = std::round(kBeamSwing * std::sin(kTau * t));
    paint::blitImage(painter, QPointF(0, pinkBeamTop_ + d), pinkBeam_);
    paint::blitImage(painter, QPointF(0, cyanBeamTop_ - d), cyanBeam_);
}

void NeonScenePainter::paintSparks(QPainter& painter, double t) {
    const double w = layerSize_.width(), h = layerSize_.height();
    for (const SparkParticle& spark : kSparkParticles) {
        const double a = kTau * std::fmod(spark.phase + t, 1.0);
        const QPointF at(spark.x * w, spark.y * h + 18.0 * std::sin(spark.frequency * a));
        const double b = 0.45 + 0.28 * (std::sin(a) + 1.0);
        sprites_.drawBlurredDisc(painter, at, 3.2 * spark.radius, Qt::white, kSparkGlowSigma, 0.18 * b);
        sprites_.drawBlurredDisc(painter, at, spark.radius, Qt::white, 0.0, 0.75 * b);
    }
}

void NeonScenePainter::paintShootingStar(QPainter& painter, const ShootingStarFrame& star) {
    if (star.strength <= 0.0) return;
    const QGradientStops trail = {
        {0.0, palette::withAlpha(kCyan, 0.0)},
        {1.0 / 3.0, palette::withAlpha(kCyan, 0.68)},
        {2.0 / 3.0, palette::withAlpha(kPink, 0.28)},
        {1.0, palette::withAlpha(kPink, 0.0)},
    };
    sprites_.drawBlurredLine(painter, star.tail, star.head, kTrailWidth, trail, kTrailSigma, star.strength);
    sprites_.drawBlurredDisc(painter, star.head, kHeadGlowRadius, Qt::white, kHeadGlowSigma, 0.55 * star.strength);
    sprites_.drawBlurredDisc(painter, star.head, kHeadCoreRadius, Qt::white, 0.0, star.strength);
}

}  // namespace vorela
