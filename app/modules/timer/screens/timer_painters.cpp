/*
 * Paints the timer's ring, the lights behind it and the burst at its end, from clock values handed
 * in by the caller. The ring's costly parts, the blurred glow and the track with its disc, are
 * rendered once per look into small caches and then copied, while the arc and the dot are drawn
 * afresh. The cache keys hold the inputs that change the pixels, so a new input to such a picture
 * must join its key too.
 */
#include "modules/timer/screens/timer_painters.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/theme/palette.h"
#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"

namespace vorela {

namespace {
constexpr double kPi = std::numbers::pi;
}

namespace {
constexpr double kTrackWidth = 16;
constexpr double kDiscShare = 0.74;  // of the radius
constexpr int kKeptPictures = 40;    // per kind: every step of a beat and of the end's bounce
}  // namespace

// Rounding to steps of 1/512 lets neighbouring frames of a beat share one picture: 1.03 becomes
// 527/512, about 1.0293.
double TimerRingPainter::spriteScale(double scale) {
    constexpr double kStep = 1.0 / 512;
    return std::round(scale / kStep) * kStep;
}

// The returned reference points into rings_, so it holds only until the next call that inserts or
// clears.
const QImage& TimerRingPainter::glowRing(double radius, double scale, bool alarm, qreal dpr) {
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(radius).arg(scale).arg(alarm).arg(dpr);
    auto it = rings_.find(key);
    if (it != rings_.end()) return *it;
    const double sigma = 12 * scale;
    const double stroke = 20 * scale;
    const double rim = radius * scale;
    // The margin of three sigmas leaves room for the blur to fade out before the picture's edge.
    // Radius 100 at scale 1 gives 100 + 10 + 36 = 146, so the picture is 292 units wide, or 584
    // pixels at a ratio of 2.
    const double half = rim + stroke / 2 + 3 * sigma;
    const int edge = int(std::ceil(2 * half * dpr));
    QImage ring(edge, edge, QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    {
        QPainter p(&ring);
        p.setRenderHint(QPainter::Antialiasing);
        // The image still has a ratio of 1 here, so the painter is scaled by hand. The ratio is
        // set only after the blur, whose sigma is given in device pixels.
        p.scale(dpr, dpr);
        p.setPen(QPen(palette::color(alarm ? palette::brightRed : palette::cyan), stroke, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QPointF(half, half), rim, rim);
    }
    paint::blurInPlace(ring, sigma * dpr);
    ring.setDevicePixelRatio(dpr);
    // Clearing comes before the insertion, so the picture returned is never one of those dropped.
    // The cache grows to 41 pictures and then starts again from one.
    if (rings_.size() > kKeptPictures) rings_.clear();
    return *rings_.insert(key, ring);
}

const QImage& TimerRingPainter::trackAndDisc(double radius, double scale, QPointF phase, qreal dpr) {
    const QString key =
        QStringLiteral("%1/%2/%3/%4/%5").arg(radius).arg(scale).arg(phase.x()).arg(phase.y()).arg(dpr);
    auto it = tracks_.find(key);
    if (it != tracks_.end()) return *it;
    // Whole device pixels around the ring, its centre `phase` device pixels
    // past the corner of the middle one, as on the device.
    const int half = int(std::ceil((radius + kTrackWidth) * scale * dpr)) + 2;
    QImage picture(2 * half, 2 * half, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // The painter's origin becomes the ring's centre, shifted by the fraction of a pixel it
        // has on the device. The spare pixels in `half` leave room for that shift.
        p.translate(QPointF(half, half) + phase);
        p.scale(dpr * scale, dpr * scale);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette::color(palette::surfaceNavy, 0.7), kTrackWidth));
        p.drawEllipse(QPointF(0, 0), radius, radius);
        QRadialGradient disc(QPointF(0, 0), kDiscShare * radius);
        disc.setColorAt(0, palette::color(palette::surfaceNavy, 0.58));
        disc.setColorAt(1, palette::color(palette::night, 0.86));
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(QPointF(0, 0), kDiscShare * radius, kDiscShare * radius);
    }
    picture.setDevicePixelRatio(dpr);
    if (tracks_.size() > kKeptPictures) tracks_.clear();
    return *tracks_.insert(key, picture);
}

void TimerRingPainter::paint(QPainter& p, const QRectF& square, double scale, double progress, double pulse,
                             bool alarm, bool running) {
    const double R = 0.42 * std::min(square.width(), square.height());
    const QPointF c = square.center();
    const double kept = spriteScale(scale);
    const qreal dpr = paint::spriteDpr(p);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // 1. Glow ring.
    const QImage& glow = glowRing(R, kept, alarm, dpr);
    const double half = glow.width() / glow.devicePixelRatio() / 2;
    // The glow breathes between 0.16 at either end of the pulse and 0.24 at its middle.
    p.setOpacity(std::clamp(0.16 + 0.08 * std::sin(kPi * pulse), 0.0, 1.0));
    paint::blitImage(p, c - QPointF(half, half), glow);
    p.setOpacity(1);

    // 2. Track, with the inner disc inside it (the arc never reaches the
    // disc, so it may go over both). Kept with the centre's place within
    // its device pixel, so the arc lies exactly over the track.
    const QTransform device = p.deviceTransform();
    const QPointF centre = device.map(c);
    const QPointF corner(std::floor(centre.x()), std::floor(centre.y()));
    // The place within the pixel is rounded to 1/64, so that tiny differences do not each make a
    // new picture: 0.3 becomes 19/64.
    const QPointF phase(std::round((centre.x() - corner.x()) * 64) / 64, std::round((centre.y() - corner.y()) * 64) / 64);
    const QImage& track = trackAndDisc(R, kept, phase, dpr);
    // This half is in device pixels, unlike the glow's, because it is subtracted from a device
    // corner. The result is mapped back to the painter's coordinates for the copy.
    const double trackHalf = track.width() / 2.0;
    paint::blitImage(p, device.inverted().map(corner - QPointF(trackHalf, trackHalf)), track);

    // 3. Progress arc, clockwise from 12 o'clock, at the exact scale.
    p.translate(c);
    // Scaling between the two translations grows the ring about its centre; without them it would
    // also drift away from the origin.
    p.scale(scale, scale);
    p.translate(-c);
    if (progress > 0) {
        // The sweep starts at 90 degrees, which is 12 o'clock, and has the same colour at both
        // ends, so no seam shows where it closes.
        QConicalGradient sweep(c, 90);
        const QColor ends = palette::color(alarm ? palette::brightRed : palette::cyan);
        sweep.setColorAt(0, ends);
        sweep.setColorAt(0.5, alarm ? QColor(0xFF, 0xC1, 0xE9) : palette::color(palette::brandPink));
        sweep.setColorAt(1, ends);
        p.setPen(QPen(QBrush(sweep), kTrackWidth, Qt::SolidLine, Qt::RoundCap));
        const QRectF box(c.x() - R, c.y() - R, 2 * R, 2 * R);
        // Qt counts arcs in sixteenths of a degree and anticlockwise, hence the minus: progress
        // 0.25 gives a span of -1440, a quarter turn clockwise.
        p.drawArc(box, 90 * 16, -int(std::round(std::clamp(progress, 0.0, 1.0) * 360 * 16)));
    }

    // 4. Running dot.
    if (running) {
        // The painter is still scaled here, so the dot stays on the beating ring. Pulse 0 puts it
        // at 3 o'clock and 0.25 at 6 o'clock, as y grows downwards.
        const double angle = 2 * kPi * pulse;
        glows_.drawBlurredDisc(p, c + QPointF(std::cos(angle), std::sin(angle)) * R, 5.5, QColor(255, 255, 255, 235), 5);
    }
    p.restore();
}

void TimerAmbientPainter::paint(QPainter& p, const QSizeF& size, double v, bool alarm, bool finished) {
    const double W = size.width();
    const double H = size.height();
    const QColor one = palette::color(alarm || finished ? palette::brightRed : palette::cyan, 0.10);
    const QColor two = finished ? QColor(255, 255, 255, 23) : palette::color(palette::brandPink, 0.09);
    auto stops = [](const QColor& colour) {
        QColor mid = colour;
        mid.setAlphaF(0.03f);
        QColor clear = colour;
        clear.setAlpha(0);
        return QGradientStops{{0.0, colour}, {0.4, mid}, {1.0, clear}};
    };
    // Each light drifts by 5 % of the screen about its place: the part of it
    // that can ever be on the screen is kept, not the whole disc.
    const auto reach = [&](double x, double y, double radius) {
        // The rectangle is in the disc's own box, whose corner lies one radius left of and above
        // its centre. For W = 1000, x = 0.18 and radius 420 it starts at 420 - 230 = 190 and is
        // 1100 wide: the screen plus the drift on both sides.
        return QRectF(radius - (x + 0.05) * W, radius - (y + 0.05) * H, 1.1 * W, 1.1 * H);
    };
    lights_.drawCircle(p, {(0.18 + 0.05 * std::sin(2 * kPi * v)) * W, (0.3 + 0.05 * std::cos(1.4 * kPi * v)) * H}, 0.42 * W,
                       stops(one), reach(0.18, 0.3, 0.42 * W));
    lights_.drawCircle(p, {(0.82 + 0.05 * std::cos(1.8 * kPi * v)) * W, (0.68 + 0.05 * std::sin(1.3 * kPi * v)) * H}, 0.46 * W,
                       stops(two), reach(0.82, 0.68, 0.46 * W));
    if (alarm || finished) {
        // The band is 90 high and centred on the scan position, so it enters half hidden above the
        // top. The fraction makes it start over: v = 0.5 puts its middle at 0.7 of the height.
        const double top = H * std::fmod(1.4 * v, 1.0) - 45;
        QLinearGradient band(0, 0, W, 0);
        band.setColorAt(0, Qt::transparent);
        band.setColorAt(0.5, palette::color(palette::brightRed, 0.08));
        band.setColorAt(1, Qt::transparent);
        p.fillRect(QRectF(0, top, W, 90), band);
    }
}

void paintFinishBurst(QPainter& p, const QSizeF& size, double v, bool flash) {
    // Both ends of the clock draw nothing, so a rewound or completed burst leaves no trace.
    if (v <= 0 || v >= 1) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (flash) {
        const double white = 0.18 * std::clamp(std::sin(kPi * v), 0.0, 1.0);
        p.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgbF(1, 1, 1, float(white)));
    }
    const QPointF c(size.width() / 2, size.height() / 2);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 34; ++i) {
        const double angle = i * 2 * kPi / 34;
        // The remainder by 5 staggers the starting distances from 30 to 78, so the dots do not fly
        // as one circle. As v grows they move outwards, shrink from radius 5 to 2.4 and fade out.
        const double dist = 30 + 12 * (i % 5) + 0.56 * size.width() * v;
        const double radius = 2.4 + 2.6 * (1 - v);
        p.setBrush(palette::color(i % 2 == 0 ? palette::cyan : palette::brandPink, 0.52 * (1 - v)));
        p.drawEllipse(c + QPointF(std::cos(angle), std::sin(angle)) * dist, radius, radius);
    }
    p.restore();
}

}  // namespace vorela
