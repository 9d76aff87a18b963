/*
 * Checks that glow and blurred disc sprites are reused for equal parameters and dropped beyond the
 * cache's capacity, and that the blur spreads alpha without losing much of it. Reuse is judged by
 * image cache keys and the sprite count, the look of a sprite by sampling alpha at chosen pixels.
 */
#include "ui/paint/blur.h"
#include "ui/paint/glow_cache.h"

#include <gtest/gtest.h>

#include <QPainter>

using vorela::paint::GlowCache;

namespace {

double alphaSum(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qAlpha(image.pixel(x, y));
    return sum;
}

}  // namespace

TEST(GlowCache, SameParametersReuseTheSprite) {
    GlowCache cache;
    const QImage a = cache.roundedRectGlow(QSizeF(120, 80), 20, QColor(0xFF2FAF), 34, 1.8);
    const QImage b = cache.roundedRectGlow(QSizeF(120, 80), 20, QColor(0xFF2FAF), 34, 1.8);
    const QImage c = cache.roundedRectGlow(QSizeF(120, 80), 20, QColor(0x00C8FF), 34, 1.8);
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    EXPECT_NE(a.cacheKey(), c.cacheKey());
    EXPECT_EQ(cache.spriteCount(), 2);
}

TEST(GlowCache, DrawingAtAnotherOpacityBuildsNoNewSprite) {
    GlowCache cache;
    QImage target(300, 300, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter p(&target);
    for (double opacity : {0.28, 0.5, 0.68}) {
        cache.drawRoundedRectGlow(p, QRectF(80, 80, 140, 140), 24, Qt::magenta, 34, 1.8, opacity);
        cache.drawBlurredDisc(p, QPointF(150, 150), 7, Qt::white, 8, opacity);
    }
    // Three opacities and two shapes still make two sprites, so opacity has to be applied while
    // drawing and stay out of what identifies a sprite.
    EXPECT_EQ(cache.spriteCount(), 2);
}

TEST(GlowCache, OldestSpritesAreForgottenBeyondCapacity) {
    GlowCache cache(2);
    const QImage first = cache.blurredDisc(4, Qt::white, 2);
    cache.blurredDisc(5, Qt::white, 2);
    cache.blurredDisc(6, Qt::white, 2);
    EXPECT_EQ(cache.spriteCount(), 2);
    // Radius 4 was pushed out by radius 6, so it is built anew and gets another key. Holding
    // `first` keeps the old image alive for the comparison.
    EXPECT_NE(cache.blurredDisc(4, Qt::white, 2).cacheKey(), first.cacheKey());
}

TEST(GlowCache, GlowSpriteReachesPastTheShapeAndFadesToTransparentEdges) {
    GlowCache cache;
    const qreal outset = GlowCache::glowOutset(34, 1.8);
    const QImage sprite = cache.roundedRectGlow(QSizeF(100, 60), 16, Qt::white, 34, 1.8);
    EXPECT_EQ(sprite.width(), qCeil(100 + 2 * outset));
    EXPECT_EQ(sprite.height(), qCeil(60 + 2 * outset));
    // The centre is solid, the corners have faded out, and light spills past the shape.
    EXPECT_GT(qAlpha(sprite.pixel(sprite.width() / 2, sprite.height() / 2)), 200);
    EXPECT_LT(qAlpha(sprite.pixel(0, 0)), 3);
    // The shape's top edge lies `outset` rows down, so this samples the light 8 rows above it.
    EXPECT_GT(qAlpha(sprite.pixel(sprite.width() / 2, qRound(outset) - 8)), 20);
}

TEST(GlowCache, BlurSpreadsLightWithoutLosingIt) {
    // A table of sigmas covering the direct path and the reduced-copy path.
    for (double sigma : {2.0, 5.0, 12.0, 22.0}) {
        QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is blurred.
            QPainter p(&image);
            p.fillRect(QRect(100, 100, 40, 40), Qt::white);
        }
        const QImage blurred = vorela::paint::gaussianBlurred(image, sigma);
        ASSERT_EQ(blurred.size(), image.size());
        // The square keeps 100 pixels of margin on every side, over four times the largest sigma,
        // so hardly any light can fall off the image. The tolerance of 0.06 covers rounding and
        // approximation.
        EXPECT_NEAR(alphaSum(blurred) / alphaSum(image), 1.0, 0.06) << sigma;
        // The square starts at column 100: column 95 was empty before the blur, and column 100 was
        // fully opaque.
        EXPECT_GT(qAlpha(blurred.pixel(95, 120)), 0) << sigma;
        EXPECT_LT(qAlpha(blurred.pixel(100, 120)), 200) << sigma;  // the hard edge softened
    }
}
