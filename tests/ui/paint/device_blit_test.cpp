/*
 * Checks that blitting a sprite copies its pixels unchanged when the painter only translates and
 * the sprite's ratio equals the canvas's, and matches an ordinary draw otherwise. Noise sprites go
 * through the blit and through a reference drawn with plain QPainter calls, and the two images
 * must be exactly equal. The last test takes the same route through a widget's paint event, where
 * the child's position adds to the offset. Both sides start from the same kind of canvas, so a
 * difference can only come from the drawing.
 */
#include "ui/paint/device_blit.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QWidget>

#include "support/image_difference.h"

namespace vorela::paint {
namespace {

// A sprite of noise with varied alpha: any resampling or misplacement
// changes pixels.
QImage noiseSprite(QSize pixels, qreal ratio) {
    QImage sprite(pixels, QImage::Format_ARGB32_Premultiplied);
    // The fixed seed gives the same noise in every run, so a mismatch can be reproduced.
    QRandomGenerator random(11);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            // In a premultiplied format no colour channel may exceed alpha. The upper bound of
            // bounded() is exclusive, so a + 1 gives 0 to a, and a fully transparent pixel gets 0
            // in each channel.
            const int a = random.bounded(256);
            sprite.setPixel(x, y, qRgba(random.bounded(a + 1), random.bounded(a + 1), random.bounded(a + 1), a));
        }
    sprite.setDevicePixelRatio(ratio);
    return sprite;
}

// What a sprite copied one to one at device pixel `at` looks like.
QImage expected(QSize logical, qreal ratio, const QImage& sprite, QPoint at, qreal opacity) {
    QImage image = test::canvas(logical, ratio);
    // With the ratio at 1 on both image and sprite, painter units are device pixels, so `at` is
    // used unscaled and the drawing cannot resample.
    image.setDevicePixelRatio(1);
    QImage plain = sprite;
    plain.setDevicePixelRatio(1);
    QPainter p(&image);
    p.setOpacity(opacity);
    p.drawImage(at, plain);
    p.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

// The expected corner is (move + topLeft) * ratio, rounded per axis. At ratio 1.5, move (4, 2) and
// corner (10, 8) give (21, 15); corner (10.4, 7.1) without a move gives (15.6, 10.65), so (16,
// 11).
struct Case {
    qreal ratio;
    QPointF move;     // painter translation, logical
    QPointF topLeft;  // logical
    qreal opacity;
    QPoint device;    // where the sprite's corner must land
};

TEST(DeviceBlit, CopiesThePicturePixelForPixelWhereTheDeviceScales) {
    const Case cases[] = {
        {1.0, {0, 0}, {10, 7}, 1.0, {10, 7}},
        {1.5, {0, 0}, {10, 8}, 1.0, {15, 12}},
        {1.5, {4, 2}, {10, 8}, 0.5, {21, 15}},
        {1.5, {0, 0}, {10.4, 7.1}, 1.0, {16, 11}},  // rounded to whole device pixels
        {2.0, {3, 0}, {5, 5}, 0.7, {16, 10}},
        {1.25, {0, 0}, {8, 8}, 1.0, {10, 10}},
    };
    const QSize logical(60, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << " at " << c.topLeft.x() << "," << c.topLeft.y());
        const QImage sprite = noiseSprite(QSize(23, 17), c.ratio);
        QImage image = test::canvas(logical, c.ratio);
        QPainter p(&image);
        p.translate(c.move);
        p.setOpacity(c.opacity);
        blitImage(p, c.topLeft, sprite);
        // The painter is left as it was.
        EXPECT_EQ(p.worldTransform(), QTransform::fromTranslate(c.move.x(), c.move.y()));
        p.end();
        EXPECT_EQ(image, expected(logical, c.ratio, sprite, c.device, c.opacity));

        // The pixmap variant is held against the image already compared with the reference, so
        // both entry points must agree to the pixel.
        QImage viaPixmap = test::canvas(logical, c.ratio);
        QPainter q(&viaPixmap);
        q.translate(c.move);
        q.setOpacity(c.opacity);
        blitPixmap(q, c.topLeft, QPixmap::fromImage(sprite));
        q.end();
        EXPECT_EQ(viaPixmap, image);
    }
}

TEST(DeviceBlit, DrawsAsUsualWhenThePainterTurnsOrTheRatiosDiffer) {
    const QSize logical(60, 40);
    struct Fallback {
        qreal canvasRatio, spriteRatio, turn;
    };
    // The first case turns the painter at equal ratios. The other two keep it upright but need
    // scaling: 20 sprite pixels at ratio 1.0 span 30 device pixels on the 1.5 canvas, and at ratio
    // 2.0 they span 10 on the 1.0 canvas.
    for (const Fallback& f : {Fallback{1.5, 1.5, 30}, Fallback{1.5, 1.0, 0}, Fallback{1.0, 2.0, 0}}) {
        const QImage sprite = noiseSprite(QSize(20, 20), f.spriteRatio);
        QImage blitted = test::canvas(logical, f.canvasRatio);
        QImage drawn = test::canvas(logical, f.canvasRatio);
        for (QImage* target : {&blitted, &drawn}) {
            QPainter p(target);
            p.translate(30, 20);
            p.rotate(f.turn);
            if (target == &blitted) blitImage(p, QPointF(-5, -5), sprite);
            else p.drawImage(QPointF(-5, -5), sprite);
        }
        EXPECT_EQ(blitted, drawn);
    }
}

// A widget painting its sprite at (2, 3): rendered inside a parent at 1.5,
// the sprite must land at the child's device position.
class SpriteWidget : public QWidget {
public:
    explicit SpriteWidget(QImage sprite, QWidget* parent) : QWidget(parent), sprite_(std::move(sprite)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        blitImage(p, QPointF(2, 3), sprite_);
    }

private:
    QImage sprite_;
};

TEST(DeviceBlit, LandsWhereTheChildWidgetLiesWhenAWindowIsRendered) {
    const qreal ratio = 1.5;
    const QImage sprite = noiseSprite(QSize(15, 15), ratio);
    QWidget parent;
    parent.resize(60, 40);
    parent.setAutoFillBackground(false);
    parent.setAttribute(Qt::WA_NoSystemBackground);
    // The parent owns the child and deletes it when it leaves scope, so there is no delete here.
    auto* child = new SpriteWidget(sprite, &parent);
    child->setGeometry(10, 6, 30, 20);
    QImage image = test::canvas(QSize(60, 40), ratio);
    // DrawChildren alone leaves out the window background, so the canvas around the sprite stays
    // as the reference has it.
    parent.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The child's position and the sprite's offset add up before scaling: (10 + 2) * 1.5 = 18 and
    // (6 + 3) * 1.5 = 13.5, which must round up to 14.
    EXPECT_EQ(image, expected(QSize(60, 40), ratio, sprite, QPoint(18, 14), 1.0));
}

}  // namespace
}  // namespace vorela::paint
