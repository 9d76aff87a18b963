#include "ui/paint/sprite_within.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "support/image_difference.h"

namespace vorela::paint {
namespace {

// A soft ring of `radius` in a square sprite of `side` logical pixels, with
// a bright spot on one side so that a turn shows.
QImage ringSprite(double side, double radius, qreal ratio) {
    QImage sprite(QSize(int(side * ratio), int(side * ratio)), QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(ratio);
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 60, 160, 200), 6));
    p.drawEllipse(QPointF(side / 2, side / 2), radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 230), 4));
    p.drawArc(QRectF(side / 2 - radius, side / 2 - radius, 2 * radius, 2 * radius), 0, 40 * 16);
    return sprite;
}

// A ring drawn through its annulus is the ring drawn whole, however
// the painter is turned, grown or moved, at every device pixel ratio.
TEST(SpriteWithin, MatchesTheWholeSpriteDrawnUnderAnyTransform) {
    struct Case {
        qreal ratio;
        double degrees, grow;
        QPointF centre;
    };
    const Case cases[] = {{1.0, 0, 1, {60, 60}},    {1.0, 33, 1, {61.3, 58.7}}, {1.5, 33, 1.02, {60, 60}},
                          {1.5, -171, 1, {58, 62}}, {2.0, 90, 0.97, {60, 60}},  {1.25, 12.5, 1.01, {59.5, 60.2}}};
    const QSize logical(120, 120);
    const double side = 100, radius = 38;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", " << c.degrees << " degrees, grown " << c.grow);
        const QImage sprite = ringSprite(side, radius, c.ratio);
        const auto render = [&](bool within) {
            QImage image = test::canvas(logical, c.ratio);
            QPainter p(&image);
            p.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
            p.translate(c.centre);
            p.rotate(c.degrees);
            p.scale(c.grow, c.grow);
            const QPointF corner(-side / 2, -side / 2);
            if (within)
                drawSpriteWithin(p, sprite, corner, ringArea(QPointF(0, 0), radius - 8, radius + 8));
            else
                p.drawImage(QRectF(corner, QSizeF(side, side)), sprite);
            return image;
        };
        // Qt steps its filtered fetch along each span in fixed point, so a
        // span that starts at the clip's edge rounds a few pixels of the
        // ring's hard edge differently.
        const QImage within = render(true), whole = render(false);
        EXPECT_LE(test::largestChannelDifference(within, whole), 12);
        EXPECT_LE(test::differingPixels(within, whole), 200);
    }
}

// Pixels outside the area are left as they were, even where the sprite has
// colour.
TEST(SpriteWithin, LeavesEverythingOutsideTheAreaAlone) {
    QImage sprite(QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    sprite.fill(qRgba(200, 0, 0, 255));
    QImage image = test::canvas(QSize(60, 60), 1.0);
    const QImage before = image;
    QPainter p(&image);
    QPainterPath area;
    area.addRect(QRectF(20, 20, 10, 10));
    drawSpriteWithin(p, sprite, QPointF(10, 10), area);
    p.end();
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= 20 && x < 30 && y >= 20 && y < 30;
            EXPECT_EQ(image.pixel(x, y), inside ? qRgba(200, 0, 0, 255) : before.pixel(x, y)) << x << "," << y;
        }
}

// The visible annulus holds every pixel that is not transparent, and is
// hardly wider: a soft ring, a ring beside a thin circle, a ring off the
// centre, at ratios 1 and 1.5; an empty picture has none.
TEST(SpriteWithin, VisibleAnnulusHoldsEveryVisiblePixel) {
    struct Case {
        const char* name;
        qreal ratio;
        QPointF offset;
        bool circle;
    };
    const Case cases[] = {{"ring", 1.0, {0, 0}, false},
                          {"ring and circle at 1.5", 1.5, {0, 0}, true},
                          {"ring off the centre", 1.0, {7, -4}, false},
                          {"empty", 1.5, {0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool empty = QString(c.name) == QStringLiteral("empty");
        QImage sprite = ringSprite(100, 30, c.ratio);
        if (empty) sprite.fill(Qt::transparent);
        if (c.circle || !c.offset.isNull()) {
            sprite.fill(Qt::transparent);
            QPainter p(&sprite);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(255, 60, 160, 200), 6));
            p.drawEllipse(QPointF(50, 50) + c.offset, 30, 30);
            if (c.circle) {
                p.setPen(QPen(QColor(255, 255, 255, 40), 1.2));
                p.drawEllipse(QPointF(50, 50), 18, 18);
            }
        }
        const Annulus annulus = visibleAnnulus(sprite);
        if (empty) {
            EXPECT_GE(annulus.inner, annulus.outer);
            continue;
        }
        const QPointF centre(sprite.width() / 2.0, sprite.height() / 2.0);
        double nearest = 1e9, farthest = 0;
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < sprite.width(); ++x) {
                if (qAlpha(sprite.pixel(x, y)) == 0) continue;
                const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                nearest = std::min(nearest, r);
                farthest = std::max(farthest, r);
            }
        // Every visible pixel's centre lies inside, with room for the pixel.
        EXPECT_LE(annulus.inner * c.ratio, nearest - 0.7);
        EXPECT_GE(annulus.outer * c.ratio, farthest + 0.7);
        EXPECT_GE(annulus.inner * c.ratio, nearest - 2.5);
        EXPECT_LE(annulus.outer * c.ratio, farthest + 2.5);
    }
}

}  // namespace
}  // namespace vorela::paint
