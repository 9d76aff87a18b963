#pragma once

#include <vector>

#include <QPointF>
#include <QRectF>

#include "modules/dice/dice_throw.h"

namespace vorela {

// One die as it is drawn: centre, edge length, perspective factor, turn
// (radians) and squash o (scaled by 1 + o across and 1 - o down).
struct PositionedDie {
    QPointF centre;
    double size = 0.0;
    double sizeFactor = 1.0;
    double rotation = 0.0;
    double squash = 0.0;
};

// The table inside the dice area: at most 390 px wide and 1.38 times as
// tall as wide (at most 66 % of the area's height), centred, its top at a
// quarter of the area's height.
QRectF diceTableRect(const QRectF& area);

// Where the dice are at roll progress p (0..1) of a roll, or at rest when
// rolling is false, on `table`.
std::vector<PositionedDie> placeDice(int count, const DiceThrow& diceThrow, const QRectF& table, double p,
                                     bool rolling);

}  // namespace vorela
