#pragma once

#include <QList>
#include <QPoint>

namespace vorela {

// The pips of a face as cells of a 3 × 3 grid, x and y in -1..1 (0 is the
// centre): 1 the centre; 2 top-left and bottom-right; 3 that diagonal; 4 the
// corners; 5 the corners and the centre; 6 the left and right columns.
// Values outside 1…6 are clamped.
QList<QPoint> diePips(int value);

}  // namespace vorela
