/*
 * Tests a single floating gem and the field that places five of them. blueGem() supplies a
 * configuration in which only the start delay varies. Poses are computed from a clock value alone,
 * without a widget. The delay tests let real time pass through spinEvents(), and the drawing
 * checks look at the alpha of a rendered gem.
 */
#include "ui/decor/diamond_field.h"
#include "ui/decor/floating_diamond.h"

#include "ui/decor/decor_test_support.h"

#include <gtest/gtest.h>

#include <numbers>

using vorela::DiamondField;
using vorela::FloatingDiamond;
using vorela::test::opaquePixels;
using vorela::test::renderTransparent;
using vorela::test::spinEvents;

namespace {

FloatingDiamond::Config blueGem(int delayMs) {
    FloatingDiamond::Config config;
    config.picture = QStringLiteral(":/assets/images/diamond_blue.png");
    config.size = 74;
    config.periodMs = 7000;
    config.delayMs = delayMs;
    config.opacity = 0.72;
    return config;
}

}  // namespace

TEST(FloatingDiamond, PoseFollowsTheSineOfTheClock) {
    struct Case {
        double value, dy, angle, scale;
    };
    // s = sin(pi v): 0 at the ends, 0.5 at v = 1/6, 1 in the middle.
    const Case cases[] = {
        {0.0, -9.0, -0.05, 0.94},
        {1.0 / 6.0, 0.0, 0.0, 0.98},
        {0.5, 9.0, 0.05, 1.02},
        {1.0, -9.0, -0.05, 0.94},
    };
    for (const Case& c : cases) {
        // Each part moves linearly with s: dy = -9 + 18 s, angle = -0.05 + 0.1 s, scale = 0.94 +
        // 0.08 s. At s = 0.5 that gives 0, 0 and 0.98.
        const FloatingDiamond::Pose pose = FloatingDiamond::poseAt(blueGem(0), c.value);
        EXPECT_NEAR(pose.dy, c.dy, 1e-9) << c.value;
        EXPECT_NEAR(pose.angle, c.angle, 1e-9) << c.value;
        EXPECT_NEAR(pose.scale, c.scale, 1e-9) << c.value;
    }
}

TEST(FloatingDiamond, StaysAnEmptyBoxUntilItsDelayHasPassed) {
    FloatingDiamond gem(blueGem(150));
    gem.show();
    // 40 ms is well inside the 150 ms delay; the later 250 ms bring the total to at least 290.
    spinEvents(40);
    EXPECT_FALSE(gem.hasStarted());
    EXPECT_FALSE(gem.clock()->isRunning());
    EXPECT_EQ(gem.gemRect().size(), QSize(74, 74));
    EXPECT_EQ(opaquePixels(renderTransparent(gem)), 0);

    spinEvents(250);
    EXPECT_TRUE(gem.hasStarted());
    EXPECT_TRUE(gem.clock()->isRunning());
    EXPECT_GT(opaquePixels(renderTransparent(gem)), 500);
}

TEST(FloatingDiamond, DelayedStartIsDroppedWhenHiddenDuringTheDelay) {
    FloatingDiamond gem(blueGem(80));
    gem.show();
    gem.hide();
    // Waits twice the 80 ms delay, so a start still pending after hide() would have fired by now.
    spinEvents(160);
    EXPECT_FALSE(gem.hasStarted());
    EXPECT_FALSE(gem.clock()->isRunning());
}

TEST(FloatingDiamond, DrawsAtItsFixedOpacity) {
    FloatingDiamond gem(blueGem(0));
    gem.resize(gem.sizeHint());
    gem.setClockValue(1.0 / 6.0);  // resting pose, scale 0.98
    const QImage image = renderTransparent(gem);
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
    // The strongest alpha comes from a fully opaque spot of the picture: 0.72 * 255 = 183.6,
    // rounded to 184.
    EXPECT_NEAR(strongest, qRound(0.72 * 255), 3);
}

TEST(DiamondField, PlacesEachGemByItsEdgeDistances) {
    DiamondField field;
    field.resize(1000, 700);
    field.show();
    ASSERT_EQ(field.diamonds().size(), 5);
    auto placed = [&](int i) {
        FloatingDiamond* gem = field.diamonds().at(i);
        // gemRect() is relative to the gem's own widget, so adding the position turns it into
        // field coordinates.
        return gem->gemRect().translated(gem->pos());
    };
    EXPECT_EQ(placed(0), QRect(18, 120, 74, 74));                         // blue, left/top
    // Right and bottom distances run to the gem's far edge, so its size is subtracted too: x =
    // 1000 - 24 - 58 = 918.
    EXPECT_EQ(placed(1), QRect(1000 - 24 - 58, 86, 58, 58));              // pink, right/top
    EXPECT_EQ(placed(2), QRect(28, 700 - 150 - 66, 66, 66));              // purple, left/bottom
    EXPECT_EQ(placed(3), QRect(1000 - 32 - 60, 700 - 112 - 60, 60, 60));  // gold, right/bottom
    EXPECT_EQ(placed(4), QRect(150, 700 - 40 - 44, 44, 44));              // white, left/bottom
    EXPECT_TRUE(field.testAttribute(Qt::WA_TransparentForMouseEvents));
}
