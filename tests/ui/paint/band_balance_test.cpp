#include "ui/paint/band_balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace vorela {
namespace {

// A frame whose rows cost `rowCost(y)` each, and whose band `b` starts
// `late[b]` after the bands are handed out: when each band finishes.
std::vector<double> finishTimes(const std::vector<int>& edges, const std::function<double(int)>& rowCost,
                                const std::vector<double>& late) {
    std::vector<double> times;
    for (std::size_t b = 0; b + 1 < edges.size(); ++b) {
        double t = late[b];
        for (int y = edges[b]; y < edges[b + 1]; ++y) t += rowCost(y);
        times.push_back(t);
    }
    return times;
}

double spread(const std::vector<double>& times) {
    const auto [low, high] = std::minmax_element(times.begin(), times.end());
    return (*high - *low) / *high;
}

// The time of the slowest band: when the frame is done.
double frameTime(const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); }

// A stage that costs more below a point above the middle, a second thread
// that starts late, a light at the top: frame after frame the bands come to
// finish together, the frame never slower than cut evenly (with two bands,
// no slower than the frame before: no swinging past), and then they stay
// where they are.
TEST(BandBalance, BandsComeToFinishTogether) {
    const struct {
        const char* name;
        int rows;
        std::function<double(int)> rowCost;
        std::vector<double> late;
    } stages[] = {
        {"heavy below a point", 1620, [](int y) { return y < 700 ? 2.0 : 3.4; }, {0, 0}},
        {"second band late", 1080, [](int) { return 1.0; }, {0, 300}},
        {"wheel and wake-up", 1620, [](int y) { return 1.5 + 2.0 * (y > 400 && y < 1300); }, {0, 250}},
        {"light at the top, four bands", 1000, [](int y) { return y < 200 ? 6.0 : 1.0; }, {0, 40, 80, 120}},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(s.name);
        paint::BandBalance balance;
        const int bands = int(s.late.size());
        const auto costs = [&](const std::vector<int>& edges) {
            return finishTimes(edges, [&](int y) { return s.rowCost(y - 30); }, s.late);
        };
        std::vector<double> times = costs(balance.edges(bands, 30, s.rows));
        const double even = frameTime(times);
        EXPECT_GT(spread(times), 0.15);
        std::vector<int> edges;
        for (int frame = 0; frame < 60; ++frame) {
            balance.finished(times);
            edges = balance.edges(bands, 30, s.rows);
            const std::vector<double> next = costs(edges);
            EXPECT_LE(frameTime(next), even) << "frame " << frame;
            // Rounding to whole rows may add a row's cost.
            if (bands == 2) {
                EXPECT_LE(frameTime(next), frameTime(times) + 3.5) << "frame " << frame;
            }
            times = next;
        }
        EXPECT_LT(spread(times), 0.03);
        // Settled: another frame with the same costs keeps the rows.
        balance.finished(times);
        const std::vector<int> again = balance.edges(bands, 30, s.rows);
        for (std::size_t k = 0; k < edges.size(); ++k) EXPECT_LE(std::abs(again[k] - edges[k]), 1);
    }
}

// Bands that finish together keep their edges exactly.
TEST(BandBalance, BalancedBandsStayPut) {
    const std::vector<double> edges{0, 310.5, 700, 1000};
    EXPECT_EQ(paint::balancedEdges(edges, {4.2, 4.2, 4.2}, 16), edges);
}

// Whatever the times, even absurd or broken ones, the edges run from the
// first row to the last, each band keeping at least the least rows.
TEST(BandBalance, EdgesStayInOrderWithinTheRows) {
    const struct {
        std::vector<double> edges;
        std::vector<double> times;
        double least;
    } cases[] = {
        {{0, 500, 1000}, {1, 1e9}, 16},
        {{0, 500, 1000}, {1e9, 1}, 16},
        {{0, 20, 40, 60, 1000}, {1e6, 1e6, 1e6, 1}, 16},
        {{0, 16, 32, 984, 1000}, {1, 1, 1e6, 1}, 16},
        {{0, 3, 6, 9}, {1, 50, 1}, 3},
        {{0, 100, 200}, {0, 5}, 16},
        {{0, 100, 200}, {-1, 5}, 16},
        {{0, 100, 200}, {std::nan(""), 5}, 16},
        {{0, 10, 20}, {1, 1e9}, 16},  // fewer rows than the least for each
    };
    for (const auto& c : cases) {
        std::vector<double> edges = c.edges;
        for (int frame = 0; frame < 30; ++frame) {
            edges = paint::balancedEdges(edges, c.times, c.least);
            ASSERT_EQ(edges.size(), c.edges.size());
            EXPECT_EQ(edges.front(), 0);
            EXPECT_EQ(edges.back(), c.edges.back());
            const double least = std::min(c.least, c.edges.back() / double(c.times.size()));
            for (std::size_t k = 1; k < edges.size(); ++k) EXPECT_GE(edges[k] - edges[k - 1], least - 1e-9);
        }
    }
}

// The edges start even, and even again when the frame is cut into another
// number of bands or its rows change; times for another number of bands
// than the last edges' are ignored.
TEST(BandBalance, StartsEvenAgainWhenTheBandsOrRowsChange) {
    const struct {
        const char* name;
        std::function<std::vector<int>(paint::BandBalance&)> next;
        std::vector<int> expected;  // none: the moved edges kept
    } cases[] = {
        {"same bands and rows", [](paint::BandBalance& b) { return b.edges(2, 100, 1080); }, {}},
        {"three bands", [](paint::BandBalance& b) { return b.edges(3, 100, 1080); }, {100, 460, 820, 1180}},
        {"more rows", [](paint::BandBalance& b) { return b.edges(2, 100, 1081); }, {100, 640, 1181}},
        {"rows moved", [](paint::BandBalance& b) { return b.edges(2, 101, 1080); }, {101, 641, 1181}},
        {"times for three bands",
         [](paint::BandBalance& b) {
             b.finished({1, 2, 3});
             return b.edges(2, 100, 1080);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        paint::BandBalance balance;
        EXPECT_EQ(balance.edges(2, 100, 1080), std::vector<int>({100, 640, 1180}));
        balance.finished({1.0, 3.0});
        const std::vector<int> moved = balance.edges(2, 100, 1080);
        EXPECT_GT(moved[1], 640);
        EXPECT_EQ(c.next(balance), c.expected.empty() ? moved : c.expected);
    }
}

}  // namespace
}  // namespace vorela
