#include <gtest/gtest.h>

#include <QSet>
#include <array>

#include "modules/live_kit/random_source.h"

using namespace vorela::live;

namespace {

TEST(RandomSource, SameSeedGivesTheSameNumbersEverywhere) {
    // SplitMix64's published first outputs for seed 0: the draw log relies on
    // seeds replaying identically on every compiler and platform.
    RandomSource source(0);
    EXPECT_EQ(source.nextU64(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(source.nextU64(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(source.nextU64(), 0x06C45D188009454FULL);
}

TEST(RandomSource, BoundedStaysBelowItsBoundEvenForHugeBounds) {
    RandomSource source(7);
    for (const quint64 bound : {1ULL, 2ULL, 3ULL, 1000003ULL, (1ULL << 63) + 1, ~0ULL}) {
        for (int i = 0; i < 200; ++i) EXPECT_LT(source.bounded(bound), bound);
    }
}

TEST(RandomSource, ShuffleKeepsEveryEntryOnce) {
    RandomSource source(99);
    QList<int> list;
    for (int i = 0; i < 50; ++i) list << i;
    QList<int> shuffled = list;
    source.shuffle(shuffled);
    EXPECT_NE(shuffled, list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
}

// Chi-square statistic of the counts against a uniform expectation.
double chiSquare(const std::vector<int>& counts, int draws) {
    const double expected = double(draws) / counts.size();
    double sum = 0;
    for (int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

TEST(FairIndex, EveryOutcomeEquallyLikelyChiSquareAtFixedSeed) {
    // Critical values of chi-square at p = 0.001; the draws come from one
    // fixed seed, so this is exact and never flaky.
    const struct {
        int count;
        double critical;
    } cases[] = {{2, 10.83}, {3, 13.82}, {7, 22.46}, {12, 31.26}, {37, 67.98}};
    RandomSource seeds(20240517);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const int draws = 2000 * c.count;
        std::vector<int> counts(c.count, 0);
        for (int i = 0; i < draws; ++i) {
            const int index = fairIndex(seeds.nextU64(), c.count);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, c.count);
            ++counts[index];
        }
        EXPECT_LT(chiSquare(counts, draws), c.critical);
    }
}

TEST(FairIndex, ReplaysFromTheSeedAlone) {
    RandomSource seeds(5);
    for (int i = 0; i < 100; ++i) {
        const quint64 seed = seeds.nextU64();
        EXPECT_EQ(fairIndex(seed, 37), fairIndex(seed, 37));
    }
    EXPECT_EQ(fairIndex(123, 1), 0);
}

}  // namespace
