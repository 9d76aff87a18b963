#include "modules/dice/dice_pips.h"

#include <gtest/gtest.h>

#include <QSet>

namespace vorela {
namespace {

TEST(DicePips, EachFaceShowsItsValueSymmetricallyAndClamps) {
    for (int value = 1; value <= 6; ++value) {
        const QList<QPoint> pips = diePips(value);
        EXPECT_EQ(pips.size(), value);
        EXPECT_EQ(QSet<QPoint>(pips.begin(), pips.end()).size(), value) << "a pip drawn twice";
        // Every face reads the same turned half way round.
        for (const QPoint& pip : pips) EXPECT_TRUE(pips.contains(-pip)) << value;
        // Odd faces have the centre pip, even ones do not.
        EXPECT_EQ(pips.contains(QPoint(0, 0)), value % 2 == 1);
    }
    EXPECT_EQ(diePips(0), diePips(1));
    EXPECT_EQ(diePips(9), diePips(6));
}

}  // namespace
}  // namespace vorela
