#include "modules/timer/screens/timer_painters.h"

#include <gtest/gtest.h>

#include <QConicalGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/theme/palette.h"
#include "ui/paint/blur.h"
#include "ui/paint/glow_cache.h"

namespace vorela {
namespace {

constexpr double kPi = std::numbers::pi;

// The ring as drawn with no kept pictures: every part painted under the
// beat's exact scale (the glow ring blurred afresh).
void paintReferenceRing(QPainter& p, const QRectF& square, double scale, double progress, double pulse, bool alarm) {
    const double R = 0.42 * std::min(square.width(), square.height());
    const QPointF c = square.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    p.scale(scale, scale);
    p.translate(-c);
    const double dpr = p.device()->devicePixelRatio();
    const double half = R + 10 + 36;
    QImage glow(int(std::ceil(2 * half * dpr)), int(std::ceil(2 * half * dpr)), QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    {
        QPainter g(&glow);
        g.setRenderHint(QPainter::Antialiasing);
        g.scale(dpr, dpr);
        g.setPen(QPen(palette::color(alarm ? palette::brightRed : palette::cyan), 20, Qt::SolidLine, Qt::RoundCap));
        g.drawEllipse(QPointF(half, half), R, R);
    }
    paint::blurInPlace(glow, 12 * dpr);
    glow.setDevicePixelRatio(dpr);
    p.setOpacity(std::clamp(0.16 + 0.08 * std::sin(kPi * pulse), 0.0, 1.0));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(c - QPointF(half, half), glow);
    p.setOpacity(1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::color(palette::surfaceNavy, 0.7), 16));
    p.drawEllipse(c, R, R);
    QConicalGradient sweep(c, 90);
    const QColor ends = palette::color(alarm ? palette::brightRed : palette::cyan);
    sweep.setColorAt(0, ends);
    sweep.setColorAt(0.5, alarm ? QColor(0xFF, 0xC1, 0xE9) : palette::color(palette::brandPink));
    sweep.setColorAt(1, ends);
    p.setPen(QPen(QBrush(sweep), 16, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), 90 * 16, -int(std::round(progress * 360 * 16)));
    QRadialGradient disc(c, 0.74 * R);
    disc.setColorAt(0, palette::color(palette::surfaceNavy, 0.58));
    disc.setColorAt(1, palette::color(palette::night, 0.86));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, 0.74 * R, 0.74 * R);
    p.restore();
}

QImage canvas(qreal dpr) {
    // A bright key colour behind: the ring's edges show most on it.
    QImage image(QSize(340, 340) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(0, 0, 255));
    return image;
}

struct Difference {
    int largest = 0;
    int marked = 0;  // pixels off by more than a few levels
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int worst = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, worst);
            if (worst > 6) ++d.marked;
        }
    return d;
}

// The ring from kept pictures looks like the ring painted afresh at the
// exact scale: at rest, through a warning beat and the end's bounce, in
// both colours, wherever its centre falls within a device pixel, at device
// pixel ratios 1 and 1.5. Only the rims move, by a fraction of a pixel.
TEST(TimerRingPainter, KeptPicturesLookLikeTheRingPaintedAfresh) {
    struct Case {
        double scale;
        bool alarm;
        QPointF centre;
    };
    const Case cases[] = {
        {1.0, false, {170, 170}},
        {1.0, true, {170.5, 169.5}},
        {1.0113, true, {170, 170.5}},
        {1.0348, true, {170.5, 170}},
        {1.0271, false, {170, 170}},
    };
    for (const qreal dpr : {1.0, 1.5}) {
        TimerRingPainter ring;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "dpr " << dpr << " scale " << c.scale << " alarm " << c.alarm);
            const QRectF square(c.centre - QPointF(143, 143), QSizeF(286, 286));
            QImage expected = canvas(dpr);
            {
                QPainter p(&expected);
                paintReferenceRing(p, square, c.scale, 0.62, 0.3, c.alarm);
            }
            QImage drawn = canvas(dpr);
            {
                QPainter p(&drawn);
                ring.paint(p, square, c.scale, 0.62, 0.3, c.alarm, false);
            }
            const Difference d = compare(expected, drawn);
            // A rim a tenth of a pixel off shows as a few levels along it, a
            // ring a pixel off as far more than that.
            EXPECT_LE(d.largest, 24);
            // No more than a pixel along each of the three rims (the track's
            // two and the disc's), each some 2 pi 125 dpr pixels long.
            EXPECT_LE(d.marked, int(3 * 2 * kPi * 125 * dpr)) << d.marked;
        }
    }
}

TEST(TimerRingPainter, KeepsOnePictureForNearlyEqualScales) {
    EXPECT_EQ(TimerRingPainter::spriteScale(1.0), 1.0);
    EXPECT_EQ(TimerRingPainter::spriteScale(1.0004), 1.0);
    EXPECT_NE(TimerRingPainter::spriteScale(1.0113), 1.0);
    EXPECT_NEAR(TimerRingPainter::spriteScale(1.0113), 1.0113, 1.0 / 1024);
}

}  // namespace
}  // namespace vorela
