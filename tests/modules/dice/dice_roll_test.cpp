#include "modules/dice/dice_roll.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "modules/dice/shake_detector.h"
#include "support/fakes/fake_monotonic_clock.h"

namespace vorela {
namespace {

TEST(DiceFaces, EveryFaceOccursWithFairFrequency) {
    // 60 000 seeded throws: each face expected 10 000 times. A face that
    // can never come up, or a bias of a few percent, fails the chi-square
    // bound (5 degrees of freedom, p = 0.001 → 20.5).
    live::RandomSource random(20240517);
    std::array<int, 7> counts{};
    constexpr int kThrows = 60000;
    for (int i = 0; i < kThrows; ++i) {
        const int face = drawDieFace(random);
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        ++counts[size_t(face)];
    }
    double chi2 = 0;
    for (int face = 1; face <= 6; ++face) {
        EXPECT_GT(counts[size_t(face)], 0) << "face " << face;
        const double d = counts[size_t(face)] - kThrows / 6.0;
        chi2 += d * d / (kThrows / 6.0);
    }
    EXPECT_LT(chi2, 20.5);
}

TEST(DiceFaces, ThrowsReplayedFromLoggedSeedsAreFairAndIndependent) {
    // The faces of a logged throw come from its seed alone. Over 36 000
    // consecutive seeds (as a screen's source would not give them, the worst
    // case for a weak mix) each of the 36 pairs of two dice is expected 1000
    // times; chi-square bound for 35 degrees of freedom, p = 0.001 → 66.6.
    std::array<int, 36> pairs{};
    constexpr int kThrows = 36000;
    for (quint64 seed = 0; seed < quint64(kThrows); ++seed) {
        const auto faces = diceFromSeed(seed, 2);
        ASSERT_EQ(faces, diceFromSeed(seed, 2));
        ASSERT_TRUE(faces[0] >= 1 && faces[0] <= 6 && faces[1] >= 1 && faces[1] <= 6);
        ++pairs[size_t((faces[0] - 1) * 6 + faces[1] - 1)];
    }
    double chi2 = 0;
    for (int count : pairs) chi2 += (count - 1000.0) * (count - 1000.0) / 1000.0;
    EXPECT_LT(chi2, 66.6);
    // One die is the first of two.
    EXPECT_EQ(diceFromSeed(77, 1)[0], diceFromSeed(77, 2)[0]);
}

TEST(DiceRoll, RollsFlickersAndSettlesOnTheDrawnValues) {
    live::RandomSource random(7);
    DiceRoll roll(2, random);
    EXPECT_EQ(roll.values(), (std::array<int, 2>{1, 1}));
    EXPECT_FALSE(roll.hasRolled());
    ASSERT_TRUE(roll.begin(DiceThrow{40, 50, 1.2}));
    const auto drawn = roll.values();
    EXPECT_TRUE(roll.isRolling());
    EXPECT_FALSE(roll.showResult());
    // A throw during the roll is ignored and changes nothing.
    EXPECT_FALSE(roll.begin(DiceThrow{-100, 0, 2.8}));
    EXPECT_EQ(roll.currentThrow(), (DiceThrow{40, 50, 1.2}));
    for (int i = 0; i < 200; ++i) {
        roll.flicker();
        for (int face : roll.faces()) {
            EXPECT_GE(face, 1);
            EXPECT_LE(face, 6);
        }
    }
    EXPECT_EQ(roll.values(), drawn);
    roll.finish();
    EXPECT_FALSE(roll.isRolling());
    EXPECT_TRUE(roll.showResult());
    EXPECT_EQ(roll.faces(), drawn);
    // A new throw after the result starts at once.
    EXPECT_TRUE(roll.begin(DiceThrow{}));
    EXPECT_FALSE(roll.showResult());
}

TEST(DiceRoll, ResultText) {
    live::RandomSource random(3);
    DiceRoll one(1, random);
    DiceRoll two(2, random);
    for (int i = 0; i < 50; ++i) {
        one.begin({});
        one.finish();
        EXPECT_EQ(one.resultText(), QString::number(one.values()[0]));
        EXPECT_EQ(one.sum(), one.values()[0]);
        two.begin({});
        two.finish();
        const auto v = two.values();
        EXPECT_EQ(two.resultText(), QStringLiteral("%1 + %2 = %3").arg(v[0]).arg(v[1]).arg(v[0] + v[1]));
    }
}

TEST(ShakeDetector, ThresholdAndDebounceOnTheMonotonicClock) {
    test::FakeMonotonicClock clock;
    ShakeDetector shakes(clock);
    // 19 m/s² exactly is not a shake; just above is.
    EXPECT_FALSE(shakes.onReading(19, 0, 0, false));
    EXPECT_FALSE(shakes.onReading(0, 0, 9.81, false));
    const auto first = shakes.onReading(12, -8, 13, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, throwFromShake(12, -8));
    // Closer than 1200 ms to the accepted one: one roll only.
    clock.advanceMs(600);
    EXPECT_FALSE(shakes.onReading(30, 0, 0, false));
    clock.advanceMs(600);
    EXPECT_FALSE(shakes.onReading(30, 0, 0, false));
    clock.advanceMs(1);
    EXPECT_TRUE(shakes.onReading(30, 0, 0, false));
    // While rolling nothing is accepted, and the refusal does not restart
    // the debounce.
    clock.advanceMs(5000);
    EXPECT_FALSE(shakes.onReading(30, 0, 0, true));
    EXPECT_TRUE(shakes.onReading(30, 0, 0, false));
    clock.advanceMs(5000);
    EXPECT_FALSE(shakes.onReading(std::nan(""), 40, 0, false));
}

}  // namespace
}  // namespace vorela
