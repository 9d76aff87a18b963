#include "ui/paint/blur.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRadialGradient>

namespace vorela::paint {
namespace {

// A small blurred disc (or ring) of light, the kind of picture the stages
// enlarge into their glows.
QImage smallGlow(int side, bool ring) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(side / 2.0, side / 2.0);
    if (ring) {
        p.setPen(QPen(QColor(0, 220, 255, 200), side / 12.0));
        p.drawEllipse(c, side / 4.0, side / 4.0);
    } else {
        QRadialGradient g(c, side * 0.3);
        g.setColorAt(0, QColor(255, 60, 160, 120));
        g.setColorAt(0.5, QColor(0, 220, 255, 80));
        g.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, side * 0.3, side * 0.3);
    }
    p.end();
    blurInPlace(image, side / 16.0);
    return image;
}

// Enlarging by the radial profile gives what enlarging the whole picture
// gives, for even and odd sizes and several factors.
TEST(RadialEnlarged, MatchesAnOrdinaryEnlargement) {
    const struct {
        int small, side;
        bool ring;
    } cases[] = {{64, 256, false}, {65, 390, false}, {48, 700, false}, {80, 320, true}, {81, 243, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.small << " to " << c.side << (c.ring ? " ring" : " disc"));
        const QImage small = smallGlow(c.small, c.ring);
        const QImage radial = radialEnlarged(small, c.side);
        const QImage plain = resizedSmooth(small, QSize(c.side, c.side));
        ASSERT_EQ(radial.size(), plain.size());
        int worst = 0;
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x) {
                const QRgb p = radial.pixel(x, y), q = plain.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            }
        // A small ring on the pixel grid is not quite the same in every
        // direction; its enlarged profile is.
        EXPECT_LE(worst, c.ring ? 6 : 3);
    }
}

}  // namespace
}  // namespace vorela::paint
