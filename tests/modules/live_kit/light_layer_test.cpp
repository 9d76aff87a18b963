#include "modules/live_kit/widgets/light_layer.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRadialGradient>

#include "modules/live_kit/widgets/paint_snapshot.h"
#include "support/image_difference.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/radial_light.h"

namespace vorela::live {
namespace {

// A soft light the way the stages paint theirs.
void paintLight(QPainter& p, QPointF centre, double radius) {
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient g(centre, radius);
    g.setColorAt(0, QColor(0, 200, 255, 60));
    g.setColorAt(0.4, QColor(255, 47, 175, 20));
    g.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// The reduced light matches the light painted at full size (within a few
// levels), at both device pixel ratios, and follows its parameters: a moved
// light is painted again, an unchanged one is only copied.
TEST(LightLayer, MatchesTheFullSizeLightAndFollowsItsParameters) {
    for (const qreal dpr : {1.0, 1.5}) {
        const QSizeF area(480, 270);
        LightLayer layer;
        for (const double x : {150.0, 330.0}) {
            QImage direct = test::canvas(area.toSize(), dpr, QColor(7, 7, 26));
            {
                QPainter p(&direct);
                p.setRenderHint(QPainter::Antialiasing);
                paintLight(p, QPointF(x, 120), 140);
            }
            QImage reduced = test::canvas(area.toSize(), dpr, QColor(7, 7, 26));
            {
                QPainter p(&reduced);
                layer.paint(p, area, {x}, [&](QPainter& lp) { paintLight(lp, QPointF(x, 120), 140); });
            }
            EXPECT_LE(test::largestChannelDifference(direct, reduced), 4) << "dpr " << dpr << " x " << x;
        }
        EXPECT_EQ(layer.builds(), 2);
        QImage again = test::canvas(area.toSize(), dpr, QColor(7, 7, 26));
        QPainter p(&again);
        layer.paint(p, area, {330.0}, [](QPainter&) { ADD_FAILURE() << "an unchanged light is not painted again"; });
        EXPECT_EQ(layer.builds(), 2);
    }
}

// The additive pass goes band by band over the lit part only; what it adds
// is exactly the whole layer added in one pass, wherever the stage sits on
// the device and whatever part of it is lit.
TEST(LightLayer, BandedPassAddsExactlyTheWholeLayer) {
    const struct {
        qreal dpr;
        QPointF offset;  // where the stage sits in the window
        QPointF light;
    } cases[] = {
        {1.0, {0, 0}, {150, 120}},
        {1.5, {0, 0}, {330, 60}},
        {1.5, {13, 77}, {60, 230}},  // odd offset: half device pixels
        {2.0, {7, 5}, {400, 250}},
    };
    const QSizeF area(480, 270);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dpr " << c.dpr << " light " << c.light.x() << "," << c.light.y());
        LightLayer layer;
        const auto draw = [&](QPainter& lp) { paintLight(lp, c.light, 90); };
        QImage banded = test::canvas(QSize(520, 360), c.dpr, QColor(7, 7, 26));
        {
            QPainter p(&banded);
            p.translate(c.offset);
            layer.paint(p, area, {1}, draw);
        }
        QImage whole = test::canvas(QSize(520, 360), c.dpr, QColor(7, 7, 26));
        {
            QPainter p(&whole);
            p.translate(c.offset);
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            paint::blitImage(p, QPointF(0, 0), layer.layer(p, area, {1}, draw));
        }
        EXPECT_EQ(layer.builds(), 1);
        EXPECT_EQ(test::largestChannelDifference(banded, whole), 0);
    }
}

TEST(LightLayer, LitBandsBoundWhatIsNotBlack) {
    QImage image(40, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(5, 1, qRgba(3, 0, 0, 0));  // additive light: colour without alpha counts
    image.setPixel(30, 3, qRgba(0, 0, 9, 9));
    image.setPixel(12, 9, qRgba(1, 1, 1, 1));
    const std::vector<QRect> bands = litBands(image, 4);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0], QRect(5, 0, 26, 4));
    EXPECT_TRUE(bands[1].isEmpty());
    EXPECT_EQ(bands[2], QRect(12, 8, 1, 2));
}

// A light painted once at its size and copied looks like the small sprite
// stretched on every frame: moved by fractions of a pixel, only partly
// kept, faded, at both device pixel ratios. The picture is reused while the
// light only moves.
TEST(SizedLights, MatchTheStretchedSpriteAndAreOnlyMovedWhileTheirSizeStays) {
    const QGradientStops stops = paint::softLightStops(QColor(0, 200, 255, 90), 0.42, 0.3);
    struct Case {
        QRectF rect;
        qreal opacity;
        QRectF bound;  // in the light's own coordinates
    };
    const Case cases[] = {
        {{-40.3, 20.6, 300, 300}, 1.0, {}},
        {{130.7, -60.2, 300, 300}, 1.0, {}},
        {{200.25, 40.5, 90, 260}, 0.6, {}},
        {{100.3, 20.7, 150.3, 121.9}, 1.0, {}},  // a part of a device pixel at the far edges
        {{-300, -400, 1100, 1100}, 0.35, {300, 400, 480, 270}},  // only the stage's part kept
    };
    for (const qreal dpr : {1.0, 1.5}) {
        SizedLights lights(4);
        paint::RadialLights reference;
        for (const Case& c : cases) {
            QImage expected = test::canvas(QSize(480, 270), dpr, QColor(7, 7, 26));
            {
                QPainter p(&expected);
                if (!c.bound.isNull()) p.setClipRect(c.bound.translated(c.rect.topLeft()));
                reference.draw(p, c.rect, stops, c.opacity);
            }
            QImage drawn = test::canvas(QSize(480, 270), dpr, QColor(7, 7, 26));
            {
                QPainter p(&drawn);
                lights.draw(p, c.rect, stops, c.opacity, c.bound);
            }
            EXPECT_LE(test::largestChannelDifference(expected, drawn), 3) << "dpr " << dpr << " x " << c.rect.x();
        }
        EXPECT_EQ(lights.builds(), 4);  // the first two differ only by their place
    }
}

TEST(PaintSnapshot, PaintsAgainOnlyWhenItsStateChanges) {
    PaintSnapshot snapshot;
    QImage target = test::canvas(QSize(60, 40), 1.0, QColor(7, 7, 26));
    int painted = 0;
    const auto draw = [&](QColor colour) {
        QPainter p(&target);
        snapshot.paint(p, QSize(60, 40), {double(colour.rgba())}, [&](QPainter& sp) {
            ++painted;
            sp.fillRect(QRect(10, 10, 20, 20), colour);
        });
    };
    draw(Qt::red);
    draw(Qt::red);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::red));
    draw(Qt::green);
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::green));
}

}  // namespace
}  // namespace vorela::live
