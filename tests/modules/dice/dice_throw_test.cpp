/*
 * Pins the numbers that turn a fling or a shake into a throw, and a throw into dice on a table.
 * Each fling row runs throwFromFling and hands the resulting power to rollDurationMs, so it covers
 * both steps. The placement tests take a table from diceTableRect and pass it to placeDice, whose
 * last two arguments are the roll's progress and whether a roll is running.
 */
#include "modules/dice/dice_throw.h"

#include <gtest/gtest.h>

#include <QTransform>

#include "modules/dice/dice_placement.h"

namespace vorela {
namespace {

struct FlingCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // differ in each row.
    const char* name;
    double vx, vy;
    double power, throwX, throwY;
    int durationMs;
};

class DiceFlingTable : public ::testing::TestWithParam<FlingCase> {};

TEST_P(DiceFlingTable, PowerDirectionAndDuration) {
    const FlingCase& c = GetParam();
    const DiceThrow t = throwFromFling(c.vx, c.vy);
    EXPECT_NEAR(t.power, c.power, 1e-9);
    EXPECT_NEAR(t.throwX, c.throwX, 1e-9);
    EXPECT_NEAR(t.throwY, c.throwY, 1e-9);
    // The durations in the table fit 980 + 470 × power, rounded: 0.85 gives 1379.5, so 1380, and
    // 2.8 gives 2296.
    EXPECT_EQ(rollDurationMs(t.power), c.durationMs);
}

// The offsets are a tenth of the velocity, held within 170 across and 205 down; power is speed /
// 900, held within 0.85 to 2.8. The gentle row has speed 500, so its 0.56 is raised to 0.85 while
// the offsets stay 30 and -40.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiceFlingTable,
    ::testing::Values(
        // A click (no speed) is the gentlest throw.
        FlingCase{"click", 0, 0, 0.85, 0, 0, 1380},
        FlingCase{"gentle", 300, -400, 0.85, 30, -40, 1380},
        // 1500 px/s: power 1500/900, not clamped.
        FlingCase{"medium", 900, 1200, 1500.0 / 900.0, 90, 120, 1763},
        // Very fast: power capped at 2.8 and the direction clamped per axis.
        FlingCase{"fastRight", 9000, 0, 2.8, 170, 0, 2296},
        FlingCase{"fastUpLeft", -4000, -6000, 2.8, -170, -205, 2296}),
    [](const auto& info) { return std::string(info.param.name); });

// A vertical reading of -4 gives -72, which is 18 for each unit, so -50 would give -900 and is
// held at -175.
TEST(DiceShake, ThrowIsClampedWithFixedPower) {
    const DiceThrow t = throwFromShake(30, -4);
    EXPECT_DOUBLE_EQ(t.throwX, 150);
    EXPECT_DOUBLE_EQ(t.throwY, -72);
    EXPECT_DOUBLE_EQ(t.power, 1.9);
    EXPECT_EQ(rollDurationMs(t.power), 1873);
    EXPECT_DOUBLE_EQ(throwFromShake(0, -50).throwY, -175);
}

TEST(DicePlacement, TableIsCappedAndCentred) {
    const QRectF table = diceTableRect(QRectF(10, 20, 1000, 1000));
    EXPECT_DOUBLE_EQ(table.width(), 390);
    EXPECT_DOUBLE_EQ(table.height(), 390 * 1.38);
    // Only the horizontal position is centred: 10 + 1000 / 2 = 510. The top sits a quarter of the
    // area's height down, at 270, where centring would give 250.9.
    EXPECT_DOUBLE_EQ(table.center().x(), 510);
    EXPECT_DOUBLE_EQ(table.top(), 20 + 250);
    // A short area limits the height to 66 % of it.
    EXPECT_DOUBLE_EQ(diceTableRect(QRectF(0, 0, 1000, 400)).height(), 264);
    EXPECT_DOUBLE_EQ(diceTableRect(QRectF(0, 0, 300, 800)).width(), 276);
}

// The limit of 12 applies to each axis on its own: 11.9 and -11.9 together are 16.8 long and still
// leave the dice straight. Power plays no part, as the throw with 2.8 shows.
TEST(DicePlacement, ShortThrowsRestUnrotatedLongOnesTurned) {
    const QRectF table = diceTableRect(QRectF(0, 0, 800, 700));
    for (const DiceThrow& t : {DiceThrow{11.9, -11.9, 0.85}, DiceThrow{0, 0, 1}, DiceThrow{-5, 3, 2.8}}) {
        for (int count : {1, 2}) {
            for (const PositionedDie& die : placeDice(count, t, table, 1.0, false)) {
                EXPECT_DOUBLE_EQ(die.rotation, 0.0) << t.throwX << "," << t.throwY;
                EXPECT_DOUBLE_EQ(die.squash, 0.0);
            }
        }
    }
    // An offset of exactly 12 already turns the dice. The second turns the other way and slightly
    // less: -0.0361 radians against 0.0384.
    const DiceThrow turned{12, 0, 1};
    const auto two = placeDice(2, turned, table, 1.0, false);
    EXPECT_DOUBLE_EQ(two[0].rotation, 0.0032 * 12);
    EXPECT_DOUBLE_EQ(two[1].rotation, -0.94 * 0.0032 * 12);
}

TEST(DicePlacement, RollEndsWhereTheDiceRest) {
    const QRectF table = diceTableRect(QRectF(0, 0, 800, 700));
    const DiceThrow t{-120, 150, 2.2};
    for (int count : {1, 2}) {
        const auto rolled = placeDice(count, t, table, 1.0, true);
        // With no roll running, progress 0 must still give the final place; otherwise the dice
        // would jump when the roll ends.
        const auto rest = placeDice(count, t, table, 0.0, false);
        ASSERT_EQ(rolled.size(), size_t(count));
        for (size_t i = 0; i < rolled.size(); ++i) {
            EXPECT_NEAR(rolled[i].centre.x(), rest[i].centre.x(), 1e-9);
            EXPECT_NEAR(rolled[i].centre.y(), rest[i].centre.y(), 1e-9);
            EXPECT_NEAR(rolled[i].size, rest[i].size, 1e-9);
            EXPECT_NEAR(rolled[i].squash, 0.0, 1e-12);
        }
    }
}

TEST(DicePlacement, RestStaysOnTheTable) {
    const QRectF table = diceTableRect(QRectF(0, 0, 800, 700));
    // The strongest throws in every direction.
    for (double x : {-170.0, 170.0})
        for (double y : {-205.0, 205.0})
            for (const PositionedDie& die : placeDice(2, DiceThrow{x, y, 2.8}, table, 1, false)) {
                EXPECT_TRUE(table.contains(die.centre)) << x << "," << y;
                EXPECT_GE(die.sizeFactor, 0.72);
                EXPECT_LE(die.sizeFactor, 1.1);
            }
}

// Every corner of every die at rest, turned as drawn, lies on the felt of
// the table picture (560 x 773, contained in the table, the felt inside a
// rim of 10 % and 6.5 %), for strong throws in all directions, on roomy
// tables and on short ones where the picture is narrower than the table.
TEST(DicePlacement, RestingDiceLieOnTheFelt) {
    for (const QSizeF area : {QSizeF(800, 700), QSizeF(772, 500), QSizeF(1892, 960), QSizeF(1252, 620)}) {
        const QRectF table = diceTableRect(QRectF(QPointF(0, 0), area));
        const QSizeF picture = QSizeF(560, 773).scaled(table.size(), Qt::KeepAspectRatio);
        const QRectF shown(table.center() - QPointF(picture.width() / 2, picture.height() / 2), picture);
        const QRectF felt = shown.adjusted(0.1 * shown.width(), 0.065 * shown.height(), -0.1 * shown.width(),
                                           -0.065 * shown.height());
        for (double x : {-170.0, -60.0, 0.0, 60.0, 170.0})
            for (double y : {-205.0, 0.0, 205.0})
                for (int count : {1, 2})
                    for (const PositionedDie& die : placeDice(count, DiceThrow{x, y, 2.8}, table, 1, false)) {
                        // QTransform applies the step added last first, so the square is turned
                        // about its own centre and then moved. With the calls swapped the die
                        // would swing round the area's origin. mapRect then gives the upright box
                        // that holds all four turned corners.
                        QTransform turn;
                        turn.translate(die.centre.x(), die.centre.y());
                        turn.rotateRadians(die.rotation);
                        const QRectF square(-die.size / 2, -die.size / 2, die.size, die.size);
                        const QRectF bounds = turn.mapRect(square);
                        EXPECT_TRUE(felt.adjusted(-0.01, -0.01, 0.01, 0.01).contains(bounds))
                            << area.width() << "x" << area.height() << " throw " << x << "," << y << " dice "
                            << count << ": " << bounds.left() << ".." << bounds.right() << " / "
                            << bounds.top() << ".." << bounds.bottom();
                    }
    }
}

// The two dice keep apart at rest on a roomy table.
TEST(DicePlacement, TwoDiceRestSideBySide) {
    const QRectF table = diceTableRect(QRectF(0, 0, 800, 700));
    for (double x : {-170.0, 0.0, 170.0}) {
        const auto two = placeDice(2, DiceThrow{x, 0, 2.8}, table, 1, false);
        EXPECT_GE(two[1].centre.x() - two[0].centre.x(), two[0].size) << x;
    }
}

TEST(DicePlacement, FirstRollStartsFromTheOppositeSide) {
    const QRectF table = diceTableRect(QRectF(0, 0, 800, 700));
    // At progress 0 of a running roll the die stands 30 against a throw of 100, and is slightly
    // enlarged.
    const auto start = placeDice(1, DiceThrow{100, 0, 1}, table, 0.0, true);
    // The dice come in from the left when thrown to the right.
    EXPECT_NEAR(start[0].centre.x(), table.center().x() - 30, 1e-9);
    EXPECT_NEAR(start[0].sizeFactor, 1.08, 1e-12);
}

}  // namespace
}  // namespace vorela
