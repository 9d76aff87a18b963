#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include "modules/chest/screens/chest_fog.h"
#include "modules/chest/screens/scaled_sprite.h"
#include "modules/live_kit/widgets/light_layer.h"
#include "support/image_difference.h"
#include "ui/paint/device_blit.h"

namespace vorela {
namespace {

// A stage-like background: dark night to fairly bright colour.
QImage stage(QSize logical, qreal dpr) {
    QImage image(logical * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    QLinearGradient g(0, 0, logical.width(), logical.height());
    g.setColorAt(0, QColor(7, 7, 26));
    g.setColorAt(0.6, QColor(60, 40, 120));
    g.setColorAt(1, QColor(230, 200, 90));
    p.fillRect(QRect(QPoint(), logical), g);
    return image;
}

// A tile-like sprite: a soft edge, a translucent body and sharp detail.
QImage tileSprite(QSize logical, qreal dpr) {
    QImage sprite(logical * dpr, QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(dpr);
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 47, 175, 210), 1.2));
    p.setBrush(QColor(17, 20, 51, 140));
    p.drawRoundedRect(QRectF(8, 8, logical.width() - 16, logical.height() - 16), 10, 10);
    QRandomGenerator random(5);
    for (int i = 0; i < 40; ++i) {
        p.setPen(QColor::fromRgb(random.generate() | 0xFF000000u));
        p.drawLine(QPointF(12 + random.bounded(logical.width() - 24), 12 + random.bounded(logical.height() - 24)),
                   QPointF(12 + random.bounded(logical.width() - 24), 12 + random.bounded(logical.height() - 24)));
    }
    return sprite;
}

// A sprite held at one scale is resampled once and then copied; the copy
// shows what drawing it scaled shows, wherever the stage sits, at both
// device pixel ratios and under the painter's opacity. A sprite whose scale
// changes every frame is drawn scaled each time.
TEST(ScaledSprite, KeptCopyShowsTheScaledDrawing) {
    const struct {
        qreal dpr;
        double scale;
        QPointF centre;
        qreal opacity;
    } cases[] = {
        {1.0, 1.08, {60.3, 50.7}, 1.0},
        {1.5, 1.08, {61.0, 49.5}, 1.0},
        {1.5, 0.975, {58.25, 52.1}, 0.26},
        {1.5, 0.52, {60, 50}, 0.8},
        {1.0, 0.81, {57.5, 48.5}, 0.5},
    };
    const QSize logical(130, 110);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dpr " << c.dpr << " scale " << c.scale);
        const QImage sprite = tileSprite(QSize(70, 60), c.dpr);
        const auto frame = [&](const std::function<void(QPainter&)>& draw) {
            QImage image = stage(logical, c.dpr);
            QPainter p(&image);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.translate(3, 7);  // the stage inside its window
            p.setOpacity(c.opacity);
            draw(p);
            return image;
        };
        const QImage reference = frame([&](QPainter& p) {
            p.translate(c.centre);
            p.scale(c.scale, c.scale);
            p.drawImage(QPointF(-35, -30), sprite);
        });
        ScaledSprite drawer;
        for (int round = 0; round < 3; ++round) {
            const QImage drawn = frame([&](QPainter& p) { drawer.draw(p, sprite, c.centre, c.scale); });
            EXPECT_EQ(drawer.lastDrawCopied(), round > 0) << "round " << round;
            EXPECT_LE(test::largestChannelDifference(drawn, reference), 1) << "round " << round;
        }
    }
    ScaledSprite moving;
    const QImage sprite = tileSprite(QSize(70, 60), 1.5);
    QImage image = stage(logical, 1.5);
    QPainter p(&image);
    for (const double scale : {0.5, 0.6, 0.7}) {
        moving.draw(p, sprite, QPointF(60, 50), scale);
        EXPECT_FALSE(moving.lastDrawCopied());
    }
}

// The fog over its veil as one layer looks like the veil filled and the
// fog added, during the suspense, after the reveal and in between, at both
// ratios.
TEST(ChestFog, VeiledLayerMatchesVeilThenAddedFog) {
    const QSizeF area(480, 220);
    const struct {
        double veil;
        ChestFog fog;
    } cases[] = {
        {0.48, {0.24, 0.08 * 480, 0.92 * 480, 0.18, 0.1, 0.34 * 480}},
        {0.48, {0.24, 0.21 * 480, 0.79 * 480, 0.18, 0.1, 0.44 * 480}},
        {0.18, {0.12, 0.22 * 480, 0.72 * 480, 0.08, 0.04, 0.34 * 480}},
        {0.3, {0.18, 0.15 * 480, 0.8 * 480, 0.13, 0.07, 0.4 * 480}},  // mid-way through the reveal
    };
    for (const qreal dpr : {1.0, 1.5}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "dpr " << dpr << " veil " << c.veil << " glow " << c.fog.glowHalf);
            const auto light = [&](QPainter& p) { paintChestFogLight(p, area, c.fog); };
            QImage twoPasses = stage(area.toSize(), dpr);
            {
                live::LightLayer layer;
                QPainter p(&twoPasses);
                p.fillRect(QRectF(QPointF(), area), QColor(0, 0, 0, int(255 * c.veil)));
                layer.paint(p, area, {1}, light);
            }
            QImage onePass = stage(area.toSize(), dpr);
            {
                live::LightLayer layer;
                QPainter p(&onePass);
                paint::blitImage(p, QPointF(0, 0), layer.layer(p, area, {1}, light, [&](QImage& small) {
                    veilLight(small, int(255 * c.veil));
                }));
            }
            EXPECT_LE(test::largestChannelDifference(twoPasses, onePass), 1);
        }
    }
}

}  // namespace
}  // namespace vorela
