#include "ui/decor/animated_neon_background.h"
#include "ui/decor/neon_scene_painter.h"
#include "ui/decor/shooting_star.h"

#include "ui/decor/decor_test_support.h"
#include "support/image_difference.h"

#include <gtest/gtest.h>

#include <QPainter>

using vorela::AnimatedNeonBackground;
using vorela::kShootingStars;
using vorela::NeonScenePainter;
using vorela::ShootingStarFrame;

TEST(ShootingStar, StrengthFadesInAndOutOverTwelvePercent) {
    const vorela::ShootingStar& star = kShootingStars[0];  // strength 0.8
    struct Case {
        double progress, strength;
    };
    const Case cases[] = {{0.0, 0.0}, {0.06, 0.4}, {0.12, 0.8}, {0.5, 0.8}, {0.94, 0.4}, {0.9999, 0.8 * 0.0001 / 0.12}};
    for (const Case& c : cases)
        EXPECT_NEAR(vorela::shootingStarStrength(star, c.progress), c.strength, 1e-9) << c.progress;
}

TEST(ShootingStar, HeadAndTailFollowTheClock) {
    const QSizeF area(1000, 500);
    // Second star: p2 = (0.72 (t + 0.52)) mod 1; at t = 0.1 that is 0.4464.
    const ShootingStarFrame frame = vorela::shootingStarAt(kShootingStars[1], 0.1, area);
    const double p = 0.72 * 0.62;
    EXPECT_NEAR(frame.head.x(), 1000 * (1.25 - 1.65 * p), 1e-9);
    EXPECT_NEAR(frame.head.y(), 500 * (0.88 + (0.62 - 0.88) * p), 1e-9);
    EXPECT_NEAR(frame.tail.x() - frame.head.x(), 140, 1e-9);
    EXPECT_NEAR(frame.tail.y() - frame.head.y(), -0.44 * 140, 1e-9);
    EXPECT_NEAR(frame.strength, 0.55, 1e-9);
}

TEST(ShootingStar, ZeroStrengthDrawsNothing) {
    NeonScenePainter scene;
    auto drawn = [&](const ShootingStarFrame& star) {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        scene.paintShootingStar(p, star);
        p.end();
        return vorela::test::opaquePixels(image);
    };
    ShootingStarFrame star;
    star.head = QPointF(150, 150);
    star.tail = QPointF(290, 88);
    star.strength = 0.0;
    EXPECT_EQ(drawn(star), 0);
    // The first star starts its run at t = 0 at zero strength.
    EXPECT_EQ(vorela::shootingStarAt(kShootingStars[0], 0.0, QSizeF(400, 300)).strength, 0.0);
    star.strength = 0.5;
    EXPECT_GT(drawn(star), 50);
}

TEST(NeonScenePainter, BuildsItsLayersOncePerSize) {
    NeonScenePainter scene;
    QImage image(640, 360, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    for (double t : {0.0, 0.2, 0.55, 0.9}) scene.paint(p, QSize(640, 360), t);
    EXPECT_EQ(scene.layerBuilds(), 1);
    scene.paint(p, QSize(500, 360), 0.3);
    EXPECT_EQ(scene.layerBuilds(), 2);
}

TEST(NeonScenePainter, FramesDifferAlongTheClockAndCoverTheArea) {
    NeonScenePainter scene;
    auto frame = [&](double t) {
        QImage image(480, 270, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        scene.paint(p, image.size(), t);
        return image;
    };
    const QImage a = frame(0.1), b = frame(0.35);
    EXPECT_EQ(vorela::test::opaquePixels(a), 480 * 270);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, frame(0.1));
}

TEST(AnimatedNeonBackground, ClocksStopWhenHidden) {
    AnimatedNeonBackground background;
    background.resize(800, 500);
    EXPECT_DOUBLE_EQ(background.overlayOpacity(), 0.74);
    background.show();
    vorela::test::spinEvents(60);
    EXPECT_TRUE(background.clock()->isRunning());
    EXPECT_TRUE(background.diamondField()->diamonds().first()->clock()->isRunning());  // no delay
    background.hide();
    EXPECT_FALSE(background.clock()->isRunning());
    for (vorela::FloatingDiamond* gem : background.diamondField()->diamonds())
        EXPECT_FALSE(gem->clock()->isRunning());
}

TEST(AnimatedNeonBackground, FixedClockValueFreezesTheScene) {
    AnimatedNeonBackground background;
    background.resize(480, 270);
    background.setClockValue(0.42);
    background.show();
    vorela::test::spinEvents(50);
    EXPECT_FALSE(background.clock()->isRunning());
    EXPECT_DOUBLE_EQ(background.clock()->value(), 0.42);
    const QImage first = vorela::test::renderTransparent(background);
    vorela::test::spinEvents(50);
    EXPECT_EQ(first, vorela::test::renderTransparent(background));
}

TEST(AnimatedNeonBackground, RebuildsItsSceneOnlyOnceResizingSettles) {
    AnimatedNeonBackground background;
    background.resize(400, 300);
    background.setClockValue(0.2);
    background.show();
    EXPECT_EQ(background.sceneSize(), QSize(400, 300));
    for (int w : {420, 460, 500}) {
        background.resize(w, 300);
        vorela::test::spinEvents(20);
    }
    EXPECT_EQ(background.sceneSize(), QSize(400, 300));
    // Meanwhile the old scene is stretched over the whole widget.
    EXPECT_EQ(vorela::test::opaquePixels(vorela::test::renderTransparent(background)), 500 * 300);
    vorela::test::spinEvents(AnimatedNeonBackground::kSettleMs + 100);
    EXPECT_EQ(background.sceneSize(), QSize(500, 300));
}

// Frames drawn along the clock by one painter (reusing the composed
// backdrop and nebula between small steps) equal what a fresh painter draws
// at the same clock value, at ratios 1 and 1.5.
TEST(NeonScenePainter, ReusedGroundMatchesAFreshFrame) {
    for (const qreal ratio : {1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        const QSize area(320, 180);
        const auto canvas = [&] {
            QImage image(area * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::black);
            return image;
        };
        NeonScenePainter running;
        NeonScenePainter fresh;  // made afresh for every frame by a size change
        QImage scratch(8, 8, QImage::Format_ARGB32_Premultiplied);
        int checked = 0;
        for (double t = 0.10; t < 0.1004; t += 0.0001) {
            QImage reused = canvas();
            {
                QPainter p(&reused);
                running.paint(p, area, t);
            }
            {
                QPainter p(&scratch);
                fresh.paint(p, QSize(8, 8), t);
            }
            QImage expected = canvas();
            {
                QPainter p(&expected);
                fresh.paint(p, area, t);
            }
            EXPECT_EQ(reused, expected) << "t " << t;
            ++checked;
        }
        EXPECT_EQ(checked, 4);
        // Tiny steps mostly reuse the ground; a step across the orbit remakes it.
        EXPECT_LT(running.groundBuilds(), checked);
        const int before = running.groundBuilds();
        QImage image = canvas();
        QPainter p(&image);
        running.paint(p, area, 0.6);
        EXPECT_EQ(running.groundBuilds(), before + 1);
    }
}

// When the nebula moves to a new step, prepare() makes the new ground a band
// of rows per call while the old one is shown, then shows it whole: the same
// picture a fresh painter makes at once.
TEST(NeonScenePainter, MakesANewGroundABandOfRowsPerPrepare) {
    const QSize area(400, 600);
    const qreal ratio = 1.5;
    const auto canvas = [&] { return vorela::test::canvas(area, ratio, Qt::black); };
    NeonScenePainter running;
    running.prepare(area, ratio, 0.1);
    ASSERT_EQ(running.groundBuilds(), 1);
    running.prepare(area, ratio, 0.1);
    EXPECT_EQ(running.groundBuilds(), 1) << "the same step keeps its ground";
    const double later = 0.35;
    int prepares = 0;
    while (running.groundBuilds() == 1 && prepares < 50) {
        running.prepare(area, ratio, later);
        ++prepares;
    }
    const int rows = int(area.height() * ratio);
    EXPECT_EQ(prepares, (rows + NeonScenePainter::kGroundRowsPerFrame - 1) / NeonScenePainter::kGroundRowsPerFrame);
    QImage shown = canvas();
    {
        QPainter p(&shown);
        running.paint(p, area, later);
    }
    NeonScenePainter fresh;
    QImage expected = canvas();
    {
        QPainter p(&expected);
        fresh.paint(p, area, later);
    }
    EXPECT_EQ(fresh.groundBuilds(), 1);
    EXPECT_LE(vorela::test::largestChannelDifference(shown, expected), 1);
}

// The nebula's discs are drawn into a layer of half the device's ratio,
// which Qt paints unscaled when the ratio is under 1: they must still lie
// where the scene puts them, the same at every ratio. Block by block, a
// frame at ratio 1.5 brought down to ratio 1 matches the frame at ratio 1
// (the thin lights aside, which resampling spreads).
TEST(NeonScenePainter, NebulaLiesAlikeAtEveryRatio) {
    const QSize area(320, 240);
    const auto frameAt = [&](qreal ratio) {
        NeonScenePainter painter;
        QImage image = vorela::test::canvas(area, ratio, Qt::black);
        QPainter p(&image);
        painter.paint(p, area, 0.3);
        p.end();
        image.setDevicePixelRatio(1);
        return image.scaled(area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage one = frameAt(1.0), oneAndAHalf = frameAt(1.5);
    const int block = 16;
    int worst = 0;
    for (int by = 0; by < area.height(); by += block)
        for (int bx = 0; bx < area.width(); bx += block) {
            double sum[2][3] = {};
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x)
                    for (int k = 0; k < 2; ++k) {
                        const QRgb c = (k == 0 ? one : oneAndAHalf).pixel(x, y);
                        sum[k][0] += qRed(c);
                        sum[k][1] += qGreen(c);
                        sum[k][2] += qBlue(c);
                    }
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, int(std::abs(sum[0][c] - sum[1][c]) / (block * block) + 0.5));
        }
    EXPECT_LE(worst, 4);
}

// A screen's still glow (a halo) is made part of the ground, under the
// moving lights. A halo that appears is shown from the next frame. A
// changed halo is made a band of rows per prepare() while the old one stays
// whole on screen (no frame shows part of each), and is then shown whole:
// each frame is the picture a fresh painter makes at once for the halo it
// shows.
TEST(NeonScenePainter, LaysAHaloIntoItsGroundAndChangesItWhole) {
    const QSize area(400, 600);
    const qreal ratio = 1.5;
    const double t = 0.2;
    // Opaque squares across many bands of rows: a seam would show.
    const qreal haloRatio = NeonScenePainter::haloRatio(ratio);
    const auto square = [&](QColor colour) {
        QImage picture(QSize(200, 500) * haloRatio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(haloRatio);
        picture.fill(colour);
        return NeonScenePainter::Halo{picture, QPointF(100, 50)};
    };
    const NeonScenePainter::Halo red = square(QColor(200, 20, 40)), blue = square(QColor(20, 40, 200));
    const auto frame = [&](NeonScenePainter& painter) {
        QImage image = vorela::test::canvas(area, ratio, Qt::black);
        QPainter p(&image);
        painter.paint(p, area, t);
        return image;
    };
    const auto freshWith = [&](const NeonScenePainter::Halo& halo) {
        NeonScenePainter fresh;
        fresh.setHalo(halo);
        return frame(fresh);
    };
    const QImage plain = freshWith({}), withRed = freshWith(red), withBlue = freshWith(blue);
    // The halo lies where it was put, under the lights: most of its square
    // shows its colour, and nothing changes beyond the few pixels its
    // enlargement from the half-resolution layer smooths.
    const QRect inside = QRectF(QPointF(100, 50) * ratio, QSizeF(200, 500) * ratio).toAlignedRect().adjusted(2, 2, -2, -2);
    int red_ = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) red_ += withRed.pixel(x, y) == qRgb(200, 20, 40);
    EXPECT_GT(red_, inside.width() * inside.height() * 8 / 10);
    EXPECT_LT(red_, inside.width() * inside.height()) << "the lights are drawn over the halo";
    QImage outsidePlain = plain, outsideRed = withRed;
    for (QImage* image : {&outsidePlain, &outsideRed}) {
        QPainter p(image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRectF(QPointF(98, 48), QSizeF(204, 504)), Qt::black);
    }
    EXPECT_EQ(outsidePlain, outsideRed);

    NeonScenePainter running;
    running.prepare(area, ratio, t);
    ASSERT_EQ(frame(running), plain);
    running.setHalo(red);
    running.prepare(area, ratio, t);
    EXPECT_EQ(frame(running), withRed) << "a halo that appears is made at once";
    const int rows = int(area.height() * ratio);
    const int prepares = (rows + NeonScenePainter::kGroundRowsPerFrame - 1) / NeonScenePainter::kGroundRowsPerFrame;
    ASSERT_GT(prepares, 2);
    // Changed and changed back before the new ground is whole: the ground
    // in the making is dropped, and the shown one kept.
    running.setHalo(blue);
    running.prepare(area, ratio, t);
    EXPECT_EQ(frame(running), withRed);
    running.setHalo(red);
    running.prepare(area, ratio, t);
    EXPECT_EQ(frame(running), withRed);
    running.setHalo(blue);
    for (int i = 1; i <= prepares; ++i) {
        running.prepare(area, ratio, t);
        EXPECT_EQ(frame(running), i < prepares ? withRed : withBlue) << "after prepare " << i;
    }
    running.setHalo({});
    running.prepare(area, ratio, t);
    EXPECT_EQ(frame(running), plain) << "a halo that goes is taken out at once";
}

// The backdrop paints itself in bands of rows on several threads at once;
// the window shows what the scene painted in place gives, with no seam where
// bands meet, at ratios 1 and 1.5.
TEST(AnimatedNeonBackground, PaintedInBandsLooksAsPaintedInPlace) {
    const QSize size(480, 270);
    const struct {
        qreal ratio;
        double t;
    } cases[] = {{1.0, 0.08}, {1.5, 0.53}};
    for (const auto [ratio, t] : cases) {
        {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << " t " << t);
            AnimatedNeonBackground background;
            background.resize(size);
            background.setClockValue(t);
            QImage window(size * ratio, QImage::Format_ARGB32_Premultiplied);
            window.setDevicePixelRatio(ratio);
            window.fill(Qt::black);
            background.render(&window, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            NeonScenePainter scene(background.overlayOpacity());
            QImage inPlace(size * ratio, QImage::Format_ARGB32_Premultiplied);
            inPlace.setDevicePixelRatio(ratio);
            inPlace.fill(Qt::black);
            {
                QPainter p(&inPlace);
                scene.paint(p, size, t);
            }
            // The floating gems are the widget's own children, drawn over the
            // scene: they are left out of the comparison by painting them on
            // both.
            for (QWidget* gems : background.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (gems->isVisibleTo(&background))
                    gems->render(&inPlace, gems->pos(), QRegion(), QWidget::RenderFlags());
            EXPECT_LE(vorela::test::largestChannelDifference(window, inPlace), 2);
        }
    }
}
