/*
 * Compares the label's opacity curve with an independently computed easing, then checks the pixels
 * it draws and when its clock runs. setClockValue() picks a moment of the cycle without waiting
 * for real time.
 */
#include "ui/decor/fading_brand_text.h"

#include "ui/decor/decor_test_support.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

using vorela::FadingBrandText;

namespace {

// cubic-bezier(0.42, 0, 0.58, 1), solved independently by Newton steps.
double referenceEaseInOut(double t) {
    // One coordinate of a Bezier curve from 0 to 1 with control values a and b; slope is its
    // derivative by s.
    auto coord = [](double a, double b, double s) {
        return 3 * (1 - s) * (1 - s) * s * a + 3 * (1 - s) * s * s * b + s * s * s;
    };
    auto slope = [](double a, double b, double s) {
        return 3 * (1 - s) * (1 - s) * a + 6 * (1 - s) * s * (b - a) + 3 * s * s * (1 - b);
    };
    // The curve gives both x and y by a parameter s, so s is first solved from x(s) = t and then
    // put into y. For t = 0.5 the starting s = 0.5 already fits, and the result is 0.5.
    double s = t;
    for (int i = 0; i < 40; ++i) {
        const double d = slope(0.42, 0.58, s);
        // Dividing by a slope near zero would throw the next step far off.
        if (std::abs(d) < 1e-12) break;
        s -= (coord(0.42, 0.58, s) - t) / d;
        s = std::clamp(s, 0.0, 1.0);
    }
    return coord(0.0, 1.0, s);
}

}  // namespace

TEST(FadingBrandText, OpacityFollowsTheEasedWeightedSequence) {
    struct Case {
        double t;
        double expected;
    };
    const double e01 = referenceEaseInOut(0.1);
    const double e06 = referenceEaseInOut(0.6);
    // The formulas in the table hold only on their own stretch of eased time: fading in below 0.2,
    // fading out from 0.6 to 0.8. At t = 0.1 the eased time is about 0.02, which gives an opacity
    // of 0.02 / 0.2 = 0.1.
    ASSERT_LT(e01, 0.2);
    ASSERT_GT(e06, 0.6);
    ASSERT_LT(e06, 0.8);
    const Case cases[] = {
        {0.0, 0.0},                          // start of the fade in
        {0.1, e01 / 0.2},                    // fading in
        {0.3, std::min(1.0, referenceEaseInOut(0.3) / 0.2)},
        {0.5, 1.0},                          // holding
        {0.6, 1.0 - (e06 - 0.6) / 0.2},      // fading out
        {0.7, std::max(0.0, 1.0 - (referenceEaseInOut(0.7) - 0.6) / 0.2)},
        {0.9, 0.0},                          // hidden
        {1.0, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(FadingBrandText::opacityAt(c.t), c.expected, 1e-4) << c.t;
    EXPECT_GT(FadingBrandText::opacityAt(0.1), 0.05);
    EXPECT_LT(FadingBrandText::opacityAt(0.1), 0.15);
    EXPECT_GT(FadingBrandText::opacityAt(0.6), 0.2);
    EXPECT_LT(FadingBrandText::opacityAt(0.6), 0.8);
}

TEST(FadingBrandText, HiddenPhaseDrawsNothingAndHoldDrawsTheLabel) {
    FadingBrandText label;
    label.resize(label.sizeHint());
    label.setClockValue(0.9);
    EXPECT_EQ(vorela::test::opaquePixels(vorela::test::renderTransparent(label)), 0);
    label.setClockValue(0.45);
    const QImage shown = vorela::test::renderTransparent(label);
    EXPECT_GT(vorela::test::opaquePixels(shown), 1000);
    // The glows reach past the pill, and the label is centred.
    EXPECT_GT(qAlpha(shown.pixel(shown.width() / 2, 8)), 0);
}

TEST(FadingBrandText, ClockRunsOnlyWhileShown) {
    FadingBrandText label;
    EXPECT_FALSE(label.clock()->isRunning());
    label.show();
    EXPECT_TRUE(label.clock()->isRunning());
    label.hide();
    EXPECT_FALSE(label.clock()->isRunning());
}
